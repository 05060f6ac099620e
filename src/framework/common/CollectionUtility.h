#pragma once

// Reordering of lists.

#include "framework/core/Random.h"

#include <cstdint>
#include <utility>

namespace Corvella {

struct CollectionUtility {
    // Uniform in-place shuffle (Fisher-Yates from the end) drawing from `random`; lists of 0 or 1 elements
    // are left untouched and draw nothing. Works on any list with size() and operator[].
    template <typename List> static void Shuffle(List& list, IRandom& random) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = random.Next(n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace Corvella
