#pragma once

#include <string>
#include <string_view>

namespace Corvella {

// Read-only text values by key (configuration, stored settings).
class IReadOnlyKeyValueStorage {
public:
    virtual ~IReadOnlyKeyValueStorage() = default;
    // True with the value when the key is present.
    virtual bool TryGetValue(std::string_view key, std::string& value) const = 0;
};

} // namespace Corvella
