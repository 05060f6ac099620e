/*
 * Looks a text up in the shared provider and hands key, default and result to a component, whose
 * own provider is not consulted.
 */
#include "backend/localization/LocalizedTextExtensions.h"

#include "backend/localization/LocalizationExtensions.h"

namespace Corvella::Localization {

void LocalizedTextExtensions::SetLocalizedText(LocalizedText& localizedText, std::string key,
                                               std::string defaultValue) {
    // Must come first: the key and default are moved from below.
    std::string text = LocalizationExtensions::Localized(key, defaultValue);
    localizedText.SetTextId(std::move(key));
    localizedText.SetDefaultText(std::move(defaultValue));
    localizedText.SetText(std::move(text));
}

} // namespace Corvella::Localization
