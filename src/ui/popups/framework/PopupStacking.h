#pragma once

// How a popup shown while others are showing is drawn. A popup's canvas keeps the sorting order its layout gives
// it: the layouts' orders say which popup lies over which, whatever the order they open in. One kind of popup
// stays open under the popups it opens (a store after a purchase or a video: `APopup::opensPopupsOverItself`);
// a popup shown while such a one shows in the same sorting layer at its order or above is drawn one above the
// topmost of them, and counts as one of them for the popups shown over it in turn. The layers made to stay over
// everything (the tutorial and loading popups, at StayOnTopSortingOrder and above) keep their own order and are
// not counted: a popup opened under a tutorial stays under it.

#include <cstdint>
#include <span>
#include <string_view>

namespace Corvella::Popups {

inline constexpr std::int32_t StayOnTopSortingOrder = 900;

// The sorting of a popup canvas already showing; `opensPopupsOverItself`: it stays under the popups shown after
// it (it is such a popup, or was drawn over one).
struct ShownPopupSorting {
    std::string_view layer;
    std::int32_t order = 0;
    bool opensPopupsOverItself = false;
};

// The order a popup canvas of the sorting layer `layer`, whose layout gives it `own`, is drawn at when shown
// over `shown`.
std::int32_t SortingOrderOverShown(std::string_view layer, std::int32_t own, std::span<const ShownPopupSorting> shown);

} // namespace Corvella::Popups
