#pragma once

// How a virtualised list brings its generated rows [first, last] to the rows now in view: when the two
// ranges do not overlap it regenerates everything; otherwise it drops the rows that left at the front (in
// increasing order) and at the back (from the last upward), then adds the rows that entered at the front
// (from the nearest one outward) and at the back (upward). Shared by the pooled lists.

#include <algorithm>
#include <cstdint>

namespace Corvella::Widgets {

struct VisibleRange {
    template <typename DropFront, typename DropBack, typename AddFront, typename AddBack, typename Regenerate>
    static void Update(std::int32_t& first, std::int32_t& last, std::int32_t newFirst, std::int32_t newLast,
                       DropFront dropFront, DropBack dropBack, AddFront addFront, AddBack addBack,
                       Regenerate regenerate) {
        if (last < newFirst || newLast < first) {
            regenerate();
            return;
        }
        for (std::int32_t row = first; row < newFirst; ++row) {
            dropFront(row);
        }
        first = std::max(first, newFirst);
        for (std::int32_t row = last; row > newLast; --row) {
            dropBack(row);
        }
        last = std::min(last, newLast);
        for (std::int32_t row = first - 1; row >= newFirst; --row) {
            addFront(row);
        }
        first = newFirst;
        for (std::int32_t row = last + 1; row <= newLast; ++row) {
            addBack(row);
        }
        last = newLast;
    }
};

} // namespace Corvella::Widgets
