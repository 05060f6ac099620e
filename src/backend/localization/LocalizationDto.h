#pragma once

// The texts of one language as they travel: {"l": "<two-letter code>", "lt": [key, text, key, text, ...]}.

#include "backend/localization/DictionaryLocalizationProvider.h"
#include "framework/globalization/Culture.h"
#include "framework/json/JsonFields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Localization {

struct LocalizationDto {
    std::optional<std::string> l;
    std::optional<std::vector<std::optional<std::string>>> lt;

    // `lt`, or empty without one.
    const std::vector<std::optional<std::string>>& LocalizationTable() const;

    // The texts as a provider. Without `expectedCulture` its culture is the one named by `l` (the invariant one
    // when `l` is empty); with it, `l` must be its two-letter code (ignoring case), else InvalidOperationException
    // "Invalid language '<l>' ('<code>' expected).". The table is read in order: with no key pending a non-empty
    // entry becomes the key (empty and null entries are skipped); with a key pending the entry is its text and
    // the pair is added unless the key is already there. A key left pending at the end is dropped; a null
    // text is InvalidDataException.
    std::shared_ptr<DictionaryLocalizationProvider>
    ToDictionary(const Globalization::CulturePtr& expectedCulture) const;
};
CORVELLA_JSON_FIELDS(LocalizationDto, l, lt)

} // namespace Corvella::Localization
