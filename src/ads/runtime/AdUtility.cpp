/*
 * Builds the settings key of an ad unit list and parses the stored text, or the built-in one.
 */
#include "ads/runtime/AdUtility.h"

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/AsciiText.h"

namespace Corvella::Ads {

std::string AdUtility::GetStorageKey(std::string_view providerId, std::string_view adUnitName, std::string_view key,
                                     std::string_view platform) {
    std::string text;
    // The extra 2 is for the two colons: p, Interstitial, AdUnits and Android give
    // p:Interstitial:AdUnitsAndroid, 27 + 2 = 29 characters.
    text.reserve(providerId.size() + adUnitName.size() + key.size() + platform.size() + 2);
    text.append(providerId).append(":").append(adUnitName).append(":").append(key).append(platform);
    return text;
}

std::vector<AdUnitDefinition> AdUtility::DeserializeAdUnits(const IReadOnlyKeyValueStorage* storage,
                                                            std::string_view providerId, std::string_view adUnitName,
                                                            std::string_view platform, std::string_view defaultCsv) {
    std::string stored;
    // Trimming serves only the blank test; the text is parsed as stored. A stored list that fails
    // to parse raises its error and does not fall back to defaultCsv.
    if (storage && storage->TryGetValue(GetStorageKey(providerId, adUnitName, "AdUnits", platform), stored) &&
        !AsciiText::Trim(stored).empty()) {
        return AdUnitDefinition::FromCsv(stored);
    }
    return AdUnitDefinition::FromCsv(defaultCsv);
}

} // namespace Corvella::Ads
