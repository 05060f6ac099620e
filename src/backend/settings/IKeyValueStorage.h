#pragma once

#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvella {

// Text values by key that can be changed: settings, the player's variables, feature states.
class IKeyValueStorage : public IReadOnlyKeyValueStorage {
public:
    // Stores or replaces the value; no value (std::nullopt) removes the key.
    virtual void SetValue(std::string_view key, std::optional<std::string> value) = 0;
};

} // namespace Corvella
