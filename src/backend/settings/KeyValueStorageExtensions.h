#pragma once

// Typed reads and writes over any key-value store (settings, the layered configuration). Numbers are read
// and written in the invariant form ("." as decimal separator, no group separators):
//
// | operation   | accepted text                                                                    |
// | TryGetInt   | [white][sign]digits[white], signed 32-bit                                         |
// | TryGetLong  | the same, signed 64-bit                                                           |
// | TryGetFloat | [white][sign](digits[.digits]|.digits)[(e|E)[sign]digits][white], or NaN/Infinity |
// | TryGetBool  | "True" or "False" in any letter case, with white space around                     |
//
// White space of numbers is U+0009..U+000D and U+0020. An absent key gives the zero value and false; a text
// that does not read gives false. The Get forms return the default instead.

#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella {

class IKeyValueStorage;

struct KeyValueStorageExtensions {
    static std::string GetValue(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                std::string defaultValue);
    static std::string GetString(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                                 std::string defaultValue) {
        return GetValue(storage, key, std::move(defaultValue));
    }
    static bool TryGetString(const IReadOnlyKeyValueStorage& storage, std::string_view key, std::string& value) {
        return storage.TryGetValue(key, value);
    }

    static bool TryGetInt(const IReadOnlyKeyValueStorage& storage, std::string_view key, std::int32_t& value);
    static std::int32_t GetInt(const IReadOnlyKeyValueStorage& storage, std::string_view key,
                               std::int32_t defaultValue);
    static void SetInt(IKeyValueStorage& storage, std::string_view key, std::int32_t value);

    static bool TryGetLong(const IReadOnlyKeyValueStorage& storage, std::string_view key, std::int64_t& value);

    static bool TryGetFloat(const IReadOnlyKeyValueStorage& storage, std::string_view key, float& value);
    static float GetFloat(const IReadOnlyKeyValueStorage& storage, std::string_view key, float defaultValue);

    static bool TryGetBool(const IReadOnlyKeyValueStorage& storage, std::string_view key, bool& value);
    static bool GetBool(const IReadOnlyKeyValueStorage& storage, std::string_view key, bool defaultValue);
    static void SetBool(IKeyValueStorage& storage, std::string_view key, bool value);

    // The parse rules on their own.
    static bool TryParseInt(std::string_view text, std::int32_t& value) noexcept;
    static bool TryParseLong(std::string_view text, std::int64_t& value) noexcept;
    static bool TryParseFloat(std::string_view text, float& value) noexcept;
    static bool TryParseBool(std::string_view text, bool& value) noexcept;
};

} // namespace Corvella
