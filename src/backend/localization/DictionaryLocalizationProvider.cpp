/*
 * Looks up texts in a hash map filled through TryAdd, for a culture that must not be null.
 */
#include "backend/localization/DictionaryLocalizationProvider.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Localization {

DictionaryLocalizationProvider::DictionaryLocalizationProvider(Globalization::CulturePtr culture)
    : DictionaryLocalizationProvider(std::move(culture), 0) {}

DictionaryLocalizationProvider::DictionaryLocalizationProvider(Globalization::CulturePtr culture, std::size_t capacity)
    : culture_(std::move(culture)) {
    if (!culture_) {
        throw ArgumentNullException("culture");
    }
    // Only sets room aside; more texts than this still fit.
    texts_.reserve(capacity);
}

bool DictionaryLocalizationProvider::TryGetString(std::string_view key, std::string& value) const {
    // The transparent hash and comparison let the view be searched without building a std::string.
    const auto it = texts_.find(key);
    if (it == texts_.end()) {
        return false;
    }
    value = it->second;
    return true;
}

} // namespace Corvella::Localization
