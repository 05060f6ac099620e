#pragma once

// Where a popup of the level flow was opened from.

#include <cstdint>

namespace Corvella::Tillora {

enum class ScreenSource : std::int32_t { None = 0, Lobby = 1, Game = 2 };

} // namespace Corvella::Tillora
