#pragma once

// Operations on collections of saved records.

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvella {

struct CollectionExtensions {
    // Reads `src` as a flat sequence key, value, key, value, ... and adds each pair unless its key is already
    // present (an existing key keeps its value). Pairs whose key is empty or missing are skipped whole, and
    // so are pairs whose value is missing; a final key without a value is ignored. The map needs
    // try_emplace(key, value); when it has reserve(n), room for count + src/2 entries is made first.
    template <typename Map, typename Text> static void AddKeyValueRange(Map& map, std::span<const Text> src) {
        if constexpr (requires { map.reserve(std::size_t{}); }) {
            map.reserve(map.size() + src.size() / 2);
        }
        for (std::size_t i = 0; i + 1 < src.size(); i += 2) {
            const std::string* key = TextOf(src[i]);
            const std::string* value = TextOf(src[i + 1]);
            if (key == nullptr || key->empty() || value == nullptr) {
                continue;
            }
            map.try_emplace(*key, *value);
        }
    }

    template <typename Map, typename Text> static void AddKeyValueRange(Map& map, const std::vector<Text>& src) {
        AddKeyValueRange(map, std::span<const Text>(src));
    }

    // A new array of the collection's elements, in the collection's order.
    template <typename Collection> static auto ToArray(const Collection& collection) {
        using Value = std::decay_t<decltype(*std::begin(collection))>;
        return std::vector<Value>(std::begin(collection), std::end(collection));
    }

private:
    static const std::string* TextOf(const std::string& text) { return &text; }
    static const std::string* TextOf(const std::optional<std::string>& text) { return text ? &*text : nullptr; }
};

} // namespace Corvella
