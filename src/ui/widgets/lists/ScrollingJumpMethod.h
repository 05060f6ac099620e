#pragma once

#include <cstdint>

namespace Corvella::Widgets {

// How a jump places the target row: only as far as needed to bring it into view, centred in the viewport,
// or at the viewport's leading edge.
enum class ScrollingJumpMethod : std::int32_t { OnScreen = 0, Center = 1, FirstInView = 2 };

const char* ToString(ScrollingJumpMethod method) noexcept;

} // namespace Corvella::Widgets
