#pragma once

// Text lookups with a fallback: over a provider the caller hands in, or over the shared provider
// (LocalizationProvider::Shared).
//
//   label->SetText(LocalizationExtensions::Localized("message.popup.sorry", "Sorry!"));

#include "backend/localization/ILocalizationProvider.h"

#include <string>
#include <string_view>

namespace Corvella::Localization {

struct LocalizationExtensions {
    // The provider's text of the key; `defaultValue` for an empty key, no provider, or a key without text.
    static std::string GetString(const ILocalizationProvider* provider, std::string_view key,
                                 std::string_view defaultValue) {
        std::string value;
        if (key.empty() || provider == nullptr || !provider->TryGetString(key, value)) {
            return std::string(defaultValue);
        }
        return value;
    }

    // The same lookup with the key itself as the fallback.
    static std::string Localized(const ILocalizationProvider* provider, std::string_view key) {
        return GetString(provider, key, key);
    }
    static std::string Localized(const ILocalizationProvider* provider, std::string_view key,
                                 std::string_view defaultValue) {
        return GetString(provider, key, defaultValue);
    }

    // Over the shared provider: the key itself (or `defaultValue`) when there is none or it has no text.
    static std::string Localized(std::string_view key);
    static std::string Localized(std::string_view key, std::string_view defaultValue);
};

} // namespace Corvella::Localization
