/*
 * Computes a popup's drawing order from the arguments alone, scanning for the highest order it
 * must cover.
 */
#include "ui/popups/framework/PopupStacking.h"

#include <algorithm>
#include <optional>

namespace Corvella::Popups {

std::int32_t SortingOrderOverShown(std::string_view layer, std::int32_t own, std::span<const ShownPopupSorting> shown) {
    if (own >= StayOnTopSortingOrder) {
        return own;
    }
    std::optional<std::int32_t> topmost;
    for (const ShownPopupSorting& other : shown) {
        if (other.opensPopupsOverItself && other.layer == layer && other.order < StayOnTopSortingOrder) {
            topmost = std::max(topmost.value_or(other.order), other.order);
        }
    }
    // An equal order is lifted too: own 10 over 10 gives 11, own 11 stays 11.
    if (!topmost || own > *topmost) {
        return own;
    }
    // Never into the layers that stay on top.
    return std::min(*topmost + 1, StayOnTopSortingOrder - 1);
}

} // namespace Corvella::Popups
