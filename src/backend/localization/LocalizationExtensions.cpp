/*
 * Looks a key up in the shared provider, held by a local pointer for the length of the call; the
 * short form passes the key as its own default.
 */
#include "backend/localization/LocalizationExtensions.h"

#include "backend/localization/LocalizationProvider.h"

namespace Corvella::Localization {

std::string LocalizationExtensions::Localized(std::string_view key) {
    const auto shared = LocalizationProvider::Shared();
    return GetString(shared.get(), key, key);
}

std::string LocalizationExtensions::Localized(std::string_view key, std::string_view defaultValue) {
    const auto shared = LocalizationProvider::Shared();
    return GetString(shared.get(), key, defaultValue);
}

} // namespace Corvella::Localization
