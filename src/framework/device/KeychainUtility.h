#pragma once

// A small persistent string store over the engine's stored preferences (written to disk when the engine
// saves them; nothing here forces it). Main thread.

#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

struct KeychainUtility {
    // The default for an empty key (the store is not touched) and when the key holds no string.
    static std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue);
    // Nothing for an empty key.
    static void SetString(std::string_view key, std::string_view value);
};

} // namespace Corvella
