#pragma once

// The selectable languages with their display names and icons (sprite names), as an engine data asset: a
// read-only map from language code (ignoring case) to its LanguageAsset, built when the asset is enabled.

#include "backend/settings/KeyComparer.h"
#include "framework/core/OrderedMap.h"
#include "platform/engine/ScriptableObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Localization {

class LanguageAsset {
public:
    LanguageAsset(std::string languageCode, std::string languageName, std::string sprite)
        : languageCode_(std::move(languageCode)), languageName_(std::move(languageName)), sprite_(std::move(sprite)) {}
    const std::string& LanguageCode() const noexcept { return languageCode_; }
    const std::string& LanguageName() const noexcept { return languageName_; }
    // The icon's sprite name; empty for none.
    const std::string& Sprite() const noexcept { return sprite_; }

private:
    std::string languageCode_;
    std::string languageName_;
    std::string sprite_;
};

class LanguageAssetCollection final : public Engine::ScriptableObject {
public:
    using Map = OrderedMap<std::string, std::shared_ptr<const LanguageAsset>, KeyHash, KeyEqual>;

    // `defaultLanguage` is the icon of languages without one.
    LanguageAssetCollection(std::string defaultLanguage,
                            std::vector<std::shared_ptr<const LanguageAsset>> languageAssets);

    // KeyNotFoundException for a code that is not listed.
    const LanguageAsset& operator[](const std::string& code) const;
    bool TryGetValue(const std::string& code, std::shared_ptr<const LanguageAsset>& asset) const;
    bool ContainsKey(const std::string& code) const { return map_.contains(code); }
    std::size_t Count() const noexcept { return map_.size(); }
    std::vector<std::string> Keys() const;
    std::vector<std::shared_ptr<const LanguageAsset>> Values() const;
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }

    // The language's icon, or the default one for an empty or unlisted language or one without icon.
    const std::string& GetSprite(const std::string& language) const;

protected:
    void OnEnable() override;

private:
    std::string defaultLanguage_;
    std::vector<std::shared_ptr<const LanguageAsset>> languageAssets_;
    Map map_;
};

} // namespace Corvella::Localization
