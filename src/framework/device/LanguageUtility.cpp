/*
 * Turns the engine's language number into a two-letter code by table lookup, so the table's order
 * is the whole mapping.
 */
#include "framework/device/LanguageUtility.h"

#include <array>
#include <cstdint>

namespace Corvella {

namespace {

// By the engine's language number, Afrikaans (0) to Chinese Traditional (41).
constexpr std::array<const char*, 42> IsoCodes{
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh",
};

} // namespace

std::string LanguageUtility::GetIsoCode(Engine::SystemLanguage language) {
    // A negative number wraps to a huge unsigned one (-1 becomes 4294967295), so one comparison
    // covers both ends.
    const auto index = static_cast<std::uint32_t>(static_cast<std::int32_t>(language));
    return index < IsoCodes.size() ? IsoCodes[index] : "en";
}

} // namespace Corvella
