#pragma once

// The ad unit lists a format reads from a key-value store (the game configuration), under
// "<provider>:<format>:AdUnits" followed by the platform's name, with a built-in list when none is stored.
//
//   auto units = AdUtility::DeserializeAdUnits(config, "AppLovin", "Interstitial", AdUtility::GetPlatformName(),
//                                              "0123456789abcdef");

#include "ads/core/AdUnitDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvella {
class IReadOnlyKeyValueStorage;
}

namespace Corvella::Ads {

struct AdUtility {
    // "Android".
    static const char* GetPlatformName() noexcept { return "Android"; }
    // providerId + ":" + adUnitName + ":" + key, then the platform without a separator.
    static std::string GetStorageKey(std::string_view providerId, std::string_view adUnitName, std::string_view key,
                                     std::string_view platform);
    // The stored list, or defaultCsv when none is stored (absent, empty or white space), through
    // AdUnitDefinition::FromCsv (its InvalidDataException for a list with a blank id). A null storage reads as
    // empty.
    static std::vector<AdUnitDefinition> DeserializeAdUnits(const IReadOnlyKeyValueStorage* storage,
                                                            std::string_view providerId, std::string_view adUnitName,
                                                            std::string_view platform, std::string_view defaultCsv);
};

} // namespace Corvella::Ads
