#pragma once

// The row views of a sticky-row list (ranking rows of players or teams).

#include <cstdint>

namespace Corvella::Widgets {

class IStickyScrollItem {
public:
    virtual ~IStickyScrollItem() = default;
    // The 1-based rank the row shows now.
    virtual std::int32_t Rank() const = 0;
    virtual void SetRankText(std::int32_t rank) = 0;
    // Shows or hides the row's visible content; the row object itself stays active.
    virtual void SetContainerActive(bool active) = 0;
};

} // namespace Corvella::Widgets
