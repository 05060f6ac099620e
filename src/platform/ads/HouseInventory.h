#pragma once

// The house inventory the ad SDK stand-in fills its loads from: per format a few creatives of our own, each
// with what the SDK reports of a loaded ad (title, network, revenue and its precision, latency), how long it
// stays ready, how long it plays and, for banners, how often it refreshes. The game ships one built-in file,
// resources/ads/inventory.json:
//
//   {"interstitial": [{"title": "Harvest Fair", "revenue": 0.012, "precision": "exact", "latencyMs": 140,
//                      "lifetimeSeconds": 3600, "lengthSeconds": 3}],
//    "rewarded": [...], "banner": [{"title": "Farm News", ..., "refreshSeconds": 30}]}
//
// Unknown members are ignored; a missing member takes its default. A creative without a title, or with a
// negative number, is refused with the whole file (InvalidDataException naming it).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine {

enum class SdkAdFormat : std::int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

// The SDK's name of the format ("INTER", "REWARDED", "BANNER").
const char* ToSdkLabel(SdkAdFormat format);

struct HouseCreative {
    std::string Title;
    std::string Network = "House";
    std::string NetworkPlacement;
    std::string CreativeId;
    std::string DspName = "House DSP";
    std::string WaterfallName = "House";
    double Revenue = 0;
    std::string Precision = "exact";
    std::chrono::milliseconds Latency{100};
    // How long a loaded ad stays ready.
    std::chrono::seconds Lifetime{3600};
    // How long a full-screen ad plays (its countdown).
    std::chrono::seconds Length{5};
    // How often a banner loads its next creative; 0: never.
    std::chrono::seconds Refresh{30};
};

class HouseInventory {
public:
    static constexpr const char* FileName = "inventory.json";

    // InvalidDataException for a text that is not such a file.
    static HouseInventory Parse(std::string_view json);
    // The file, or an empty inventory when it is missing or refused (`error` then says why).
    static HouseInventory Load(const std::filesystem::path& file, std::string& error);

    const std::vector<HouseCreative>& Creatives(SdkAdFormat format) const;
    bool Empty() const noexcept { return interstitials_.empty() && rewarded_.empty() && banners_.empty(); }

    void Add(SdkAdFormat format, HouseCreative creative);

private:
    std::vector<HouseCreative> interstitials_;
    std::vector<HouseCreative> rewarded_;
    std::vector<HouseCreative> banners_;
};

} // namespace Corvella::Engine
