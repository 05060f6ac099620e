#include "framework/device/KeychainUtility.h"

#include "platform/engine/PlayerPrefs.h"

namespace Corvella {

std::optional<std::string> KeychainUtility::GetString(std::string_view key, std::optional<std::string> defaultValue) {
    if (key.empty()) {
        return defaultValue;
    }
    // The preferences answer their default for a missing string; two different defaults tell a stored value
    // (whatever it is, the empty text included) from none.
    constexpr std::string_view First = "\x01";
    constexpr std::string_view Second = "\x02";
    std::string value = Engine::PlayerPrefs::GetString(key, First);
    if (value != First) {
        return value;
    }
    value = Engine::PlayerPrefs::GetString(key, Second);
    return value == Second ? std::move(defaultValue) : std::optional<std::string>(std::move(value));
}

void KeychainUtility::SetString(std::string_view key, std::string_view value) {
    if (key.empty()) {
        return;
    }
    Engine::PlayerPrefs::SetString(key, value);
}

} // namespace Corvella
