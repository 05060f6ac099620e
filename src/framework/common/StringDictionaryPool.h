#pragma once

// A pool of text-keyed dictionaries of any values, for building short-lived parameter maps (analytics event
// parameters, for example). Rented dictionaries have room for at least 256 entries; returning empties a
// dictionary and keeps it, without limit. Not synchronized: main thread only.

#include "framework/core/Exceptions.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella {

using StringDictionary = std::unordered_map<std::string, std::any>;

template <typename T> class StringDictionaryScope;

class StringDictionaryPool {
public:
    static constexpr std::int32_t MinimumCapacity = 256;

    // An emptied dictionary from the pool, or a new one with room for max(capacity, 256) entries.
    static std::unique_ptr<StringDictionary> Rent(std::int32_t capacity = MinimumCapacity);
    // Empties the dictionary and keeps it for reuse; nothing for null.
    static void Return(std::unique_ptr<StringDictionary> map);

    // A rented dictionary in a scope that gives it back when the scope ends.
    template <typename T> static StringDictionaryScope<T> Get(std::int32_t capacity = MinimumCapacity);

    // Dictionaries currently idle in the pool.
    static std::size_t IdleCount();

private:
    static std::vector<std::unique_ptr<StringDictionary>>& Idle();
};

// A rented dictionary whose values are added as T. Gives the dictionary back when disposed or destroyed;
// move-only, and a moved-from scope gives back nothing.
template <typename T> class StringDictionaryScope {
public:
    explicit StringDictionaryScope(std::unique_ptr<StringDictionary> map) : map_(std::move(map)) {
        if (!map_) {
            throw ArgumentNullException("map");
        }
    }
    StringDictionaryScope(StringDictionaryScope&& other) noexcept = default;
    StringDictionaryScope& operator=(StringDictionaryScope&& other) noexcept {
        if (this != &other) {
            Dispose();
            map_ = std::move(other.map_);
        }
        return *this;
    }
    StringDictionaryScope(const StringDictionaryScope&) = delete;
    StringDictionaryScope& operator=(const StringDictionaryScope&) = delete;
    ~StringDictionaryScope() { Dispose(); }

    // The wrapped dictionary. Fails once it was given back.
    StringDictionary& Dictionary() const {
        if (!map_) {
            throw ObjectDisposedException("StringDictionaryScope");
        }
        return *map_;
    }

    // Adds the value under the key; an existing key fails with an argument error naming "key".
    void Add(std::string key, T value) {
        auto [it, added] = Dictionary().try_emplace(std::move(key));
        if (!added) {
            throw ArgumentException("An item with the same key has already been added. Key: " + it->first, "key");
        }
        it->second = std::move(value);
    }

    bool ContainsKey(std::string_view key) const { return Dictionary().contains(std::string(key)); }

    void Dispose() {
        if (map_) {
            StringDictionaryPool::Return(std::move(map_));
        }
    }

private:
    std::unique_ptr<StringDictionary> map_;
};

template <typename T> StringDictionaryScope<T> StringDictionaryPool::Get(std::int32_t capacity) {
    return StringDictionaryScope<T>(Rent(capacity));
}

} // namespace Corvella
