#pragma once

// A read-only key-value storage over a map, for the tests that hand the code a configuration or settings of their
// own: `values["key"] = "text"` before (or while) the code reads it. `MapKeyValueStorage` serves where the code
// takes any key-value storage, `MapConfiguration` where it takes the game's configuration.

#include "framework/app/IConfiguration.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Corvella::Testing {

template <typename Storage> class MapStorage : public Storage {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    MapStorage() = default;
    explicit MapStorage(Values initial) : values(std::move(initial)) {}

    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values.find(key);
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    Values values;
};

using MapKeyValueStorage = MapStorage<IReadOnlyKeyValueStorage>;
using MapConfiguration = MapStorage<IConfiguration>;

} // namespace Corvella::Testing
