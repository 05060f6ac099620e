#pragma once

// A read-only key-value storage over a map, for the tests that hand the code a configuration or settings of their
// own: `values["key"] = "text"` before (or while) the code reads it.

#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <map>
#include <string>
#include <string_view>

namespace Corvella::Testing {

class MapKeyValueStorage final : public IReadOnlyKeyValueStorage {
public:
    MapKeyValueStorage() = default;
    explicit MapKeyValueStorage(std::map<std::string, std::string> initial) : values(std::move(initial)) {}

    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values.find(std::string(key));
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    std::map<std::string, std::string> values;
};

} // namespace Corvella::Testing
