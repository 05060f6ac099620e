/*
 * Indexes the listed languages by code and answers lookups from that index. The constructor only
 * stores the list; OnEnable fills the map, so every lookup before it finds nothing. The list keeps
 * its share of each asset, which is why references handed out stay valid across a rebuild of the
 * map.
 */
#include "backend/localization/LanguageAssetCollection.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Localization {

LanguageAssetCollection::LanguageAssetCollection(std::string defaultLanguage,
                                                 std::vector<std::shared_ptr<const LanguageAsset>> languageAssets)
    : defaultLanguage_(std::move(defaultLanguage)), languageAssets_(std::move(languageAssets)),
      map_(KeyHash(KeyComparer::OrdinalIgnoreCase), KeyEqual(KeyComparer::OrdinalIgnoreCase)) {}

void LanguageAssetCollection::OnEnable() {
    // Enabling again rebuilds from scratch.
    map_.clear();
    for (const auto& asset : languageAssets_) {
        if (asset && !asset->LanguageCode().empty()) {
            // The last duplicate wins, and case is ignored: "en" followed by "EN" leaves one entry
            // holding the second asset.
            map_.InsertOrAssign(asset->LanguageCode(), asset);
        }
    }
}

const LanguageAsset& LanguageAssetCollection::operator[](const std::string& code) const {
    std::shared_ptr<const LanguageAsset> asset;
    if (!TryGetValue(code, asset)) {
        throw KeyNotFoundException("The language '" + code + "' is not listed.");
    }
    return *asset;
}

bool LanguageAssetCollection::TryGetValue(const std::string& code, std::shared_ptr<const LanguageAsset>& asset) const {
    return map_.TryGetValue(code, asset);
}

std::vector<std::string> LanguageAssetCollection::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [code, asset] : map_) {
        keys.push_back(code);
    }
    return keys;
}

std::vector<std::shared_ptr<const LanguageAsset>> LanguageAssetCollection::Values() const {
    std::vector<std::shared_ptr<const LanguageAsset>> values;
    for (const auto& [code, asset] : map_) {
        values.push_back(asset);
    }
    return values;
}

const std::string& LanguageAssetCollection::GetSprite(const std::string& language) const {
    std::shared_ptr<const LanguageAsset> asset;
    // The lookup must precede the sprite test, as it fills the pointer. The returned reference
    // outlives this local pointer because the collection still owns the asset.
    if (!language.empty() && TryGetValue(language, asset) && !asset->Sprite().empty()) {
        return asset->Sprite();
    }
    return defaultLanguage_;
}

} // namespace Corvella::Localization
