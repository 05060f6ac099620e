#pragma once

// The booster a hint asset stands for, with its shown name and description, their localisation keys and its
// icon: a key that is set is looked up, with the default text as the fallback.

#include "backend/localization/ILocalizationProvider.h"
#include "player/skus/SkuId.h"

#include <string>
#include <utility>

namespace Corvella::Lexiweave {

struct HintData {
    HintData() = default;
    // The booster kind alone, or with its texts.
    explicit HintData(Tillora::SkuId type, std::string icon = {}, std::string name = {}, std::string nameKey = {},
                      std::string description = {}, std::string descriptionKey = {})
        : hintType(type), hintIcon(std::move(icon)), hintName(std::move(name)), hintNameKey(std::move(nameKey)),
          hintDescription(std::move(description)), hintDescriptionKey(std::move(descriptionKey)) {}

    Tillora::SkuId hintType = Tillora::SkuId::None;
    std::string hintIcon;
    std::string hintName;
    std::string hintNameKey;
    std::string hintDescription;
    std::string hintDescriptionKey;

    std::string Name(const Localization::ILocalizationProvider* localization) const {
        return Localized(localization, hintNameKey, hintName);
    }
    std::string Description(const Localization::ILocalizationProvider* localization) const {
        return Localized(localization, hintDescriptionKey, hintDescription);
    }

    static std::string Localized(const Localization::ILocalizationProvider* localization, const std::string& key,
                                 const std::string& fallback) {
        std::string text;
        if (key.empty() || localization == nullptr || !localization->TryGetString(key, text) || text.empty()) {
            return fallback;
        }
        return text;
    }
};

} // namespace Corvella::Lexiweave
