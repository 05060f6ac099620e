#pragma once

// How a store compares its keys: exactly (ordinal), or ordinal ignoring letter case (each code point taken
// in its simple upper-case form, as the invariant culture maps it). Bytes that are not UTF-8 compare as they
// are. The hash and equality adapters are transparent, so lookups by std::string_view do not copy.
//
//   std::unordered_map<std::string, std::string, KeyHash, KeyEqual> map(0, KeyHash(comparer), KeyEqual(comparer));

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Corvella {

enum class KeyComparer : std::int32_t { Ordinal = 0, OrdinalIgnoreCase = 1 };

struct KeyComparerUtility {
    static bool Equals(KeyComparer comparer, std::string_view a, std::string_view b) noexcept;
    static std::size_t GetHashCode(KeyComparer comparer, std::string_view text) noexcept;
};

class KeyHash {
public:
    using is_transparent = void;
    explicit KeyHash(KeyComparer comparer = KeyComparer::Ordinal) noexcept : comparer_(comparer) {}
    std::size_t operator()(std::string_view text) const noexcept {
        return KeyComparerUtility::GetHashCode(comparer_, text);
    }

private:
    KeyComparer comparer_;
};

class KeyEqual {
public:
    using is_transparent = void;
    explicit KeyEqual(KeyComparer comparer = KeyComparer::Ordinal) noexcept : comparer_(comparer) {}
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return KeyComparerUtility::Equals(comparer_, a, b);
    }

private:
    KeyComparer comparer_;
};

} // namespace Corvella
