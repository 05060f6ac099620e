#pragma once

// How a popup shown while others are showing is drawn: over the topmost of them. A popup's canvas keeps the
// sorting order its layout gives it unless a popup already shown in the same sorting layer draws at that
// order or above; then it is drawn one above the topmost of those. The layers made to stay over everything
// (the tutorial and loading popups, at StayOnTopSortingOrder and above) keep their own order and are not
// counted: a popup opened under a tutorial stays under it.

#include <cstdint>
#include <span>
#include <string_view>

namespace Corvella::Popups {

inline constexpr std::int32_t StayOnTopSortingOrder = 900;

// The sorting of a popup canvas already showing.
struct ShownPopupSorting {
    std::string_view layer;
    std::int32_t order = 0;
};

// The order a popup canvas of the sorting layer `layer`, whose layout gives it `own`, is drawn at when shown
// over `shown`.
std::int32_t SortingOrderOverShown(std::string_view layer, std::int32_t own, std::span<const ShownPopupSorting> shown);

} // namespace Corvella::Popups
