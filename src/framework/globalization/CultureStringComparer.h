#pragma once

// CultureStringComparer: a culture's text comparison as a value, with adapters for the standard containers.
//
//   auto words = CultureStringComparer(culture, /*ignoreCase*/ true);
//   std::map<std::string, int, CultureStringLess> sorted(words.Less());
//   std::unordered_map<std::string, int, CultureStringHash, CultureStringEqual> byWord(16, words.Hash(),
//                                                                                      words.Equal());
//   Corvella::OrderedMap<std::string, int, CultureStringHash, CultureStringEqual> ordered(words.Hash(),
//                                                                                         words.Equal());
//
// A default-constructed comparer (and adapter) uses the invariant culture, case-sensitive. The adapters are
// transparent (they take std::string_view), so lookups by std::string_view do not copy.

#include "framework/globalization/Culture.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace Corvella::Globalization {

class CultureStringLess;
class CultureStringHash;
class CultureStringEqual;

class CultureStringComparer {
public:
    CultureStringComparer();
    // `culture` must not be null (ArgumentNullException "culture").
    CultureStringComparer(CulturePtr culture, bool ignoreCase);

    int Compare(std::string_view a, std::string_view b) const { return culture_->Compare(a, b, ignoreCase_); }
    bool Equals(std::string_view a, std::string_view b) const { return culture_->Equals(a, b, ignoreCase_); }
    std::size_t GetHashCode(std::string_view text) const { return culture_->GetHashCode(text, ignoreCase_); }

    const CulturePtr& GetCulture() const noexcept { return culture_; }
    bool IgnoreCase() const noexcept { return ignoreCase_; }

    CultureStringLess Less() const;
    CultureStringHash Hash() const;
    CultureStringEqual Equal() const;

private:
    CulturePtr culture_;
    bool ignoreCase_ = false;
};

// Strict weak order for std::map / std::set.
class CultureStringLess {
public:
    using is_transparent = void;
    CultureStringLess() = default;
    explicit CultureStringLess(CultureStringComparer comparer) : comparer_(std::move(comparer)) {}
    bool operator()(std::string_view a, std::string_view b) const { return comparer_.Compare(a, b) < 0; }

private:
    CultureStringComparer comparer_;
};

// Hash for std::unordered_map / OrderedMap, agreeing with CultureStringEqual of the same comparer.
class CultureStringHash {
public:
    using is_transparent = void;
    CultureStringHash() = default;
    explicit CultureStringHash(CultureStringComparer comparer) : comparer_(std::move(comparer)) {}
    std::size_t operator()(std::string_view text) const { return comparer_.GetHashCode(text); }

private:
    CultureStringComparer comparer_;
};

class CultureStringEqual {
public:
    using is_transparent = void;
    CultureStringEqual() = default;
    explicit CultureStringEqual(CultureStringComparer comparer) : comparer_(std::move(comparer)) {}
    bool operator()(std::string_view a, std::string_view b) const { return comparer_.Equals(a, b); }

private:
    CultureStringComparer comparer_;
};

inline CultureStringLess CultureStringComparer::Less() const {
    return CultureStringLess(*this);
}
inline CultureStringHash CultureStringComparer::Hash() const {
    return CultureStringHash(*this);
}
inline CultureStringEqual CultureStringComparer::Equal() const {
    return CultureStringEqual(*this);
}

} // namespace Corvella::Globalization
