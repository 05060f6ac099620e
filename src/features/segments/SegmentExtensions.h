#pragma once

// Tests of segment-id lists against a query, and the choice of segment-tagged items.
//
// | operation                   | result                                                                   |
// | ContainsAll(query, ids)     | every id is a member (empty list: true); stops at the first miss          |
// | ContainsAny(query, ids)     | some id is a member (empty list: false); stops at the first hit           |
// | ContainsOne(query, ids)     | exactly one id is a member (empty list: false)                            |
// | Contains(query, ids, gate)  | And, Or, Xor as the three above; Nand, Nor, Xnor their negations; other gates false |
//
// The forms with `top` also report the highest-ranked member segment they found (see each one). Because the
// negated gates only negate, a true answer under Nand, Nor or Xnor never carries a segment. The reported
// pointer is valid as long as the query.
//
// FilterOne / FilterMany pick the items that apply to the player: an item matches when the optional filter
// accepts it and Contains(query, item.Segments(), item.SegmentsGate(), top) holds; matched items are ordered
// by SegmentFilterableComparer (higher-ranked matching segment first, items without one after, then the
// items' own order).
//
//   const auto* best = SegmentExtensions::FilterOne(std::span(campaigns), *segments->Query());
//   auto offers = SegmentExtensions::FilterMany(std::span(offers), *query, [](const auto& o) { return o->on; });

#include "features/segments/ISegmentFilterable.h"
#include "features/segments/ISegmentQuery.h"
#include "features/segments/SegmentFilterableComparer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Corvella::Segments {

struct SegmentExtensions {
    using Ids = std::span<const std::int32_t>;

    // The member segments, highest priority first (the query's AsSpan).
    static std::span<const std::shared_ptr<const Segment>> GetEnumerator(const ISegmentQuery& query) {
        return query.AsSpan();
    }

    static bool ContainsAll(const ISegmentQuery& query, Ids ids);
    static bool ContainsAny(const ISegmentQuery& query, Ids ids);
    static bool ContainsOne(const ISegmentQuery& query, Ids ids);
    static bool Contains(const ISegmentQuery& query, Ids ids, LogicGate gate);
    static bool Contains(const ISegmentQuery& query, const ISegmentFilterable& filterable) {
        return Contains(query, filterable.Segments(), filterable.SegmentsGate());
    }

    // On success the highest-ranked member among the ids (null for an empty list); on the first miss it stops
    // and reports null.
    static bool ContainsAll(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment);
    // Tests every id and reports the highest-ranked member (null when none).
    static bool ContainsAny(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment);
    // Reports the member when exactly one id is a member, else null.
    static bool ContainsOne(const ISegmentQuery& query, Ids ids, const Segment*& topPrioritySegment);
    // The gate mapping above; the negated gates report what their inner test reported; other gates report null
    // and give false.
    static bool Contains(const ISegmentQuery& query, Ids ids, LogicGate gate, const Segment*& topPrioritySegment);

    template <typename T> using Filter = std::function<bool(const T&)>;

    // The single best item, or null. Among complete ties the earlier item wins.
    template <typename T>
    static const T* FilterOne(std::span<const T> items, const ISegmentQuery& query, const Filter<T>& filter = {}) {
        const T* best = nullptr;
        const Segment* bestSegment = nullptr;
        for (const T& item : items) {
            const Segment* top = nullptr;
            if (!Matches(item, query, filter, top)) {
                continue;
            }
            if (best == nullptr || SegmentFilterableComparer<T>::Compare(*best, bestSegment, item, top) > 0) {
                best = &item;
                bestSegment = top;
            }
        }
        return best;
    }
    template <typename T>
    static const T* FilterOne(const std::vector<T>& items, const ISegmentQuery& query, const Filter<T>& filter = {}) {
        return FilterOne(std::span<const T>(items), query, filter);
    }

    // Every matching item, best first. An item that occurs twice (the same object, or an equal value) fails
    // with ArgumentException. Each item is sorted together with the segment it matched through, so that values,
    // which the sort copies and moves, keep theirs.
    template <typename T>
    static std::vector<T> FilterMany(std::span<const T> items, const ISegmentQuery& query,
                                     const Filter<T>& filter = {}) {
        SegmentFilterableComparer<T> comparer;
        std::vector<std::pair<T, const Segment*>> matched;
        for (const T& item : items) {
            const Segment* top = nullptr;
            if (Matches(item, query, filter, top)) {
                comparer.Add(item, top);
                matched.emplace_back(item, top);
            }
        }
        std::stable_sort(matched.begin(), matched.end(), [](const auto& x, const auto& y) {
            return SegmentFilterableComparer<T>::Compare(x.first, x.second, y.first, y.second) < 0;
        });
        std::vector<T> result;
        result.reserve(matched.size());
        for (auto& entry : matched) {
            result.push_back(std::move(entry.first));
        }
        return result;
    }
    template <typename T>
    static std::vector<T> FilterMany(const std::vector<T>& items, const ISegmentQuery& query,
                                     const Filter<T>& filter = {}) {
        return FilterMany(std::span<const T>(items), query, filter);
    }

    // Every matching item, in input order.
    template <typename T>
    static std::vector<T> FilterManyUnordered(std::span<const T> items, const ISegmentQuery& query,
                                              const Filter<T>& filter = {}) {
        std::vector<T> result;
        for (const T& item : items) {
            if ((!filter || filter(item)) && Contains(query, SegmentFilterableDetail::Filterable(item))) {
                result.push_back(item);
            }
        }
        return result;
    }
    template <typename T>
    static std::vector<T> FilterManyUnordered(const std::vector<T>& items, const ISegmentQuery& query,
                                              const Filter<T>& filter = {}) {
        return FilterManyUnordered(std::span<const T>(items), query, filter);
    }

private:
    template <typename T>
    static bool Matches(const T& item, const ISegmentQuery& query, const Filter<T>& filter, const Segment*& top) {
        if (filter && !filter(item)) {
            return false;
        }
        const ISegmentFilterable& filterable = SegmentFilterableDetail::Filterable(item);
        return Contains(query, filterable.Segments(), filterable.SegmentsGate(), top);
    }
};

} // namespace Corvella::Segments
