/*
 * Turns a flat list of alternating keys and texts into a dictionary provider, after settling which
 * culture the texts belong to.
 */
#include "backend/localization/LocalizationDto.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Localization {

const std::vector<std::optional<std::string>>& LocalizationDto::LocalizationTable() const {
    // Static so that the returned reference stays valid after the call.
    static const std::vector<std::optional<std::string>> empty;
    return lt ? *lt : empty;
}

std::shared_ptr<DictionaryLocalizationProvider>
LocalizationDto::ToDictionary(const Globalization::CulturePtr& expectedCulture) const {
    const std::string language = l.value_or(std::string());
    Globalization::CulturePtr culture;
    if (!expectedCulture) {
        culture = language.empty() ? Globalization::Culture::Invariant() : Globalization::Culture::Get(language);
    } else {
        const std::string& code = expectedCulture->TwoLetterISOLanguageName();
        // A missing code counts as empty here, so it fails against a two-letter one.
        if (!AsciiText::EqualsIgnoreCase(language, code)) {
            throw InvalidOperationException("Invalid language '" + language + "' ('" + code + "' expected).");
        }
        culture = expectedCulture;
    }
    if (!lt) {
        return std::make_shared<DictionaryLocalizationProvider>(culture);
    }
    auto provider = std::make_shared<DictionaryLocalizationProvider>(culture, lt->size() / 2);
    std::optional<std::string> pending;
    // Example: ["a", "1", "", "b", "2", "a", "3", "c"] gives a=1 and b=2; the empty entry is
    // skipped, the second "a" is ignored and "c" is dropped. An empty text after a key is kept.
    for (const auto& entry : *lt) {
        if (!pending) {
            if (entry && !entry->empty()) {
                pending = *entry;
            }
            continue;
        }
        if (!entry) {
            throw InvalidDataException("The text of '" + *pending + "' in the '" + language + "' table is null.");
        }
        provider->TryAdd(std::move(*pending), *entry);
        // Moving the string out leaves the optional engaged, so without this reset the next key
        // would be taken as a text.
        pending.reset();
    }
    return provider;
}

} // namespace Corvella::Localization
