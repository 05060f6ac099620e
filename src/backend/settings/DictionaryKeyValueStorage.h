/*
 * Keeps string pairs in a hash map whose comparer decides which keys are the same; nothing is
 * written to disk.
 */
#pragma once

// A plain map of texts as a key-value store, for small per-feature data. Not thread-safe: one owner thread.

#include "backend/settings/IKeyValueStorage.h"
#include "backend/settings/KeyComparer.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Corvella {

class DictionaryKeyValueStorage final : public IKeyValueStorage {
public:
    DictionaryKeyValueStorage() : DictionaryKeyValueStorage(0, KeyComparer::Ordinal) {}
    explicit DictionaryKeyValueStorage(KeyComparer comparer) : DictionaryKeyValueStorage(0, comparer) {}
    // Hash and equality get the same comparer, because keys that compare equal must also hash
    // alike. The capacity is the initial bucket count, not a limit.
    DictionaryKeyValueStorage(std::size_t capacity, KeyComparer comparer)
        : values_(capacity, KeyHash(comparer), KeyEqual(comparer)) {}

    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            // On a miss the caller's value is left untouched.
            return false;
        }
        value = found->second;
        return true;
    }

    // No value removes the key, and removing an absent key does nothing. An empty string is a
    // value and is stored.
    void SetValue(std::string_view key, std::optional<std::string> value) override {
        if (!value) {
            if (const auto found = values_.find(key); found != values_.end()) {
                values_.erase(found);
            }
            return;
        }
        if (const auto found = values_.find(key); found != values_.end()) {
            // Only the value changes, so the key keeps the spelling it was first stored with.
            found->second = std::move(*value);
        } else {
            values_.emplace(std::string(key), std::move(*value));
        }
    }

    std::size_t Count() const noexcept { return values_.size(); }

private:
    std::unordered_map<std::string, std::string, KeyHash, KeyEqual> values_;
};

} // namespace Corvella
