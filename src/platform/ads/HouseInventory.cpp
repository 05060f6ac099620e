/*
 * Turns the JSON text of the house inventory into one list of creatives per format. Load reads the
 * file and hands its text to Parse, which walks the format keys and has ReadCreative build each
 * entry through the two readers. Bad data ends the whole parse in Refuse, so no partly filled
 * inventory comes out. Parse lets that exception through, while Load turns it into an error text
 * and an empty inventory.
 */
#include "platform/ads/HouseInventory.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Corvella::Engine {
namespace {

using Json = nlohmann::json;

// Never returns, and the readers rely on that: they use the value right after their check, without
// another branch.
[[noreturn]] void Refuse(const std::string& what) {
    throw InvalidDataException("The house inventory is refused: " + what);
}

// A missing or null member gives the fallback; a member of another type is refused, not converted,
// so 5 is not read as "5".
std::string ReadText(const Json& creative, const char* key, std::string fallback, const std::string& where) {
    const auto it = creative.find(key);
    if (it == creative.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_string()) {
        Refuse(where + "." + key + " is not a text");
    }
    return it->get<std::string>();
}

// Missing and null are treated as in ReadText. The range check covers numbers from the file, not
// the fallback; 0 and 1e9 themselves pass.
double ReadNumber(const Json& creative, const char* key, double fallback, const std::string& where) {
    const auto it = creative.find(key);
    if (it == creative.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_number()) {
        Refuse(where + "." + key + " is not a number");
    }
    const double value = it->get<double>();
    // Durations are kept in whole milliseconds or seconds: a bound of 1e9 keeps them far from overflowing.
    if (!std::isfinite(value) || value < 0 || value > 1e9) {
        Refuse(where + "." + key + " is out of range");
    }
    return value;
}

HouseCreative ReadCreative(const Json& item, const std::string& where, std::size_t index) {
    if (!item.is_object()) {
        Refuse(where + " is not an object");
    }
    HouseCreative creative;
    creative.Title = ReadText(item, "title", {}, where);
    // One test catches a title that is missing, null or empty, since the fallback is empty too.
    if (creative.Title.empty()) {
        Refuse(where + " has no title");
    }
    creative.Network = ReadText(item, "network", creative.Network, where);
    // The default comes from the list key and the index: "rewarded[2]" gives "house-rewarded-2".
    // It must be set before CreativeId, whose default builds on it: "house-rewarded-2-creative".
    creative.NetworkPlacement =
        ReadText(item, "placement", "house-" + where.substr(0, where.find('[')) + "-" + std::to_string(index), where);
    creative.CreativeId = ReadText(item, "creativeId", creative.NetworkPlacement + "-creative", where);
    creative.DspName = ReadText(item, "dsp", creative.DspName, where);
    creative.WaterfallName = ReadText(item, "waterfall", creative.WaterfallName, where);
    creative.Revenue = ReadNumber(item, "revenue", 0, where);
    creative.Precision = ReadText(item, "precision", creative.Precision, where);
    // The cast drops the fraction, so 140.9 becomes 140 ms; the durations below lose theirs the
    // same way, and 0.5 seconds becomes 0.
    creative.Latency = std::chrono::milliseconds(
        static_cast<std::int64_t>(ReadNumber(item, "latencyMs", static_cast<double>(creative.Latency.count()), where)));
    creative.Lifetime = std::chrono::seconds(static_cast<std::int64_t>(
        ReadNumber(item, "lifetimeSeconds", static_cast<double>(creative.Lifetime.count()), where)));
    creative.Length = std::chrono::seconds(static_cast<std::int64_t>(
        ReadNumber(item, "lengthSeconds", static_cast<double>(creative.Length.count()), where)));
    creative.Refresh = std::chrono::seconds(static_cast<std::int64_t>(
        ReadNumber(item, "refreshSeconds", static_cast<double>(creative.Refresh.count()), where)));
    return creative;
}

} // namespace

const char* ToSdkLabel(SdkAdFormat format) {
    switch (format) {
    case SdkAdFormat::Interstitial:
        return "INTER";
    case SdkAdFormat::Rewarded:
        return "REWARDED";
    case SdkAdFormat::Banner:
        return "BANNER";
    }
    return "UNKNOWN";
}

HouseInventory HouseInventory::Parse(std::string_view json) {
    // With exceptions switched off, malformed text gives a discarded value, so it can be refused
    // with the same exception type as other bad input.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        Refuse("it is not JSON");
    }
    if (!root.is_object()) {
        Refuse("it is not an object");
    }
    HouseInventory inventory;
    const std::pair<const char*, SdkAdFormat> formats[] = {
        {"interstitial", SdkAdFormat::Interstitial},
        {"rewarded", SdkAdFormat::Rewarded},
        {"banner", SdkAdFormat::Banner},
    };
    for (const auto& [key, format] : formats) {
        const auto it = root.find(key);
        if (it == root.end() || it->is_null()) {
            continue;
        }
        if (!it->is_array()) {
            Refuse(std::string(key) + " is not a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            inventory.Add(format, ReadCreative((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", i));
        }
    }
    return inventory;
}

HouseInventory HouseInventory::Load(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "The house inventory " + file.string() + " cannot be read";
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Parse(text.str());
    } catch (const Exception& refused) {
        error = std::string(refused.what()) + " (" + file.string() + ")";
        return {};
    }
}

const std::vector<HouseCreative>& HouseInventory::Creatives(SdkAdFormat format) const {
    switch (format) {
    case SdkAdFormat::Interstitial:
        return interstitials_;
    case SdkAdFormat::Rewarded:
        return rewarded_;
    case SdkAdFormat::Banner:
        break;
    }
    // Banner breaks out to here, so a value outside the enum also gets the banner list, whereas
    // Add stores nothing for one.
    return banners_;
}

// Appends without checks; the title and range rules are applied in ReadCreative. Appending may
// move the list's storage, so references to single creatives taken earlier do not survive it.
void HouseInventory::Add(SdkAdFormat format, HouseCreative creative) {
    switch (format) {
    case SdkAdFormat::Interstitial:
        interstitials_.push_back(std::move(creative));
        return;
    case SdkAdFormat::Rewarded:
        rewarded_.push_back(std::move(creative));
        return;
    case SdkAdFormat::Banner:
        banners_.push_back(std::move(creative));
        return;
    }
}

} // namespace Corvella::Engine
