#pragma once

// The order of segment-filterable items that matched a query: an item that matched through a segment comes
// before one that matched without one; two items with segments go by their segments, higher-ranked first;
// everything else (neither has a segment, or the segments rank the same) falls back to the items' own order,
// ascending.
//
// Items are values deriving from ISegmentFilterable or pointer-like handles to such values (raw pointers,
// std::shared_ptr). Their own order is CompareTo (taking the other item, or a pointer to it) when they have
// one, else operator<=> or operator<. The comparer records, per item, the segment it matched through: a
// pointer-like item is the object it points to, a value stands for every equal value (operator==; for a value
// type without one, no two entries are the same item and SegmentOf finds nothing).

#include "features/segments/ISegmentFilterable.h"
#include "features/segments/Segment.h"

#include "framework/core/Exceptions.h"

#include <compare>
#include <concepts>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Segments {

namespace SegmentFilterableDetail {

template <typename T>
concept PointerLike = requires(const T& item) {
    *item;
    std::to_address(item);
}
&&!std::is_base_of_v<ISegmentFilterable, T>;

template <typename T> const auto& Deref(const T& item) {
    if constexpr (PointerLike<T>) {
        return *item;
    } else {
        return item;
    }
}

template <typename T> const ISegmentFilterable& Filterable(const T& item) {
    return Deref(item);
}

template <typename T> const void* Identity(const T& item) {
    return static_cast<const void*>(std::to_address(item));
}

// Whether two items are one item: pointer-like items pointing to one object, values that compare equal.
template <typename T> bool SameItem(const T& a, const T& b) {
    if constexpr (PointerLike<T>) {
        return std::to_address(a) == std::to_address(b);
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

// -1, 0 or 1 by the items' own order.
template <typename T> int NaturalCompare(const T& a, const T& b) {
    const auto& x = Deref(a);
    const auto& y = Deref(b);
    if constexpr (requires { x.CompareTo(&y); }) {
        const auto c = x.CompareTo(&y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if constexpr (requires { x.CompareTo(y); }) {
        const auto c = x.CompareTo(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if constexpr (std::three_way_comparable<std::remove_cvref_t<decltype(x)>>) {
        const auto c = x <=> y;
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return x < y ? -1 : (y < x ? 1 : 0);
    }
}

} // namespace SegmentFilterableDetail

template <typename T> class SegmentFilterableComparer {
public:
    // Records the segment the item matched through (null: it matched without one). A second entry for the
    // same item is an ArgumentException.
    void Add(const T& item, const Segment* segment) {
        if constexpr (SegmentFilterableDetail::PointerLike<T>) {
            if (!segments_.emplace(SegmentFilterableDetail::Identity(item), segment).second) {
                ThrowDuplicate();
            }
        } else {
            for (const auto& [value, recorded] : values_) {
                if (SegmentFilterableDetail::SameItem(value, item)) {
                    ThrowDuplicate();
                }
            }
            values_.emplace_back(item, segment);
        }
    }

    // The segment recorded for the item, or null.
    const Segment* SegmentOf(const T& item) const {
        if constexpr (SegmentFilterableDetail::PointerLike<T>) {
            const auto found = segments_.find(SegmentFilterableDetail::Identity(item));
            return found == segments_.end() ? nullptr : found->second;
        } else {
            for (const auto& [value, recorded] : values_) {
                if (SegmentFilterableDetail::SameItem(value, item)) {
                    return recorded;
                }
            }
            return nullptr;
        }
    }

    // The order of two matched items with the segments they matched through.
    static int Compare(const T& x, const Segment* sx, const T& y, const Segment* sy) {
        if (sx != nullptr && sy != nullptr) {
            if (const int c = sy->CompareTo(sx); c != 0) {
                return c;
            }
        } else if (sx != nullptr) {
            return -1;
        } else if (sy != nullptr) {
            return 1;
        }
        return SegmentFilterableDetail::NaturalCompare(x, y);
    }

    int Compare(const T& x, const T& y) const { return Compare(x, SegmentOf(x), y, SegmentOf(y)); }
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

    void Reserve(std::size_t count) {
        if constexpr (SegmentFilterableDetail::PointerLike<T>) {
            segments_.reserve(count);
        } else {
            values_.reserve(count);
        }
    }

private:
    [[noreturn]] static void ThrowDuplicate() {
        throw ArgumentException("An item with the same key has already been added.", "item");
    }

    // Pointer-like items by the object they point to; values as copies, found by equality.
    std::unordered_map<const void*, const Segment*> segments_;
    std::vector<std::pair<T, const Segment*>> values_;
};

} // namespace Corvella::Segments
