#pragma once

// A text key-value store of the player (variables, feature states): read and write by key (no value removes
// the key), the number of pairs and the pairs themselves. The typed readers and writers of
// KeyValueStorageExtensions work on it.

#include "backend/settings/IKeyValueStorage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

class IPlayerKeyValueStorage : public IKeyValueStorage {
public:
    virtual std::int32_t Count() const = 0;
    // The pairs in the store's order.
    virtual std::vector<std::pair<std::string, std::string>> Items() const = 0;
};

} // namespace Corvella::Tillora
