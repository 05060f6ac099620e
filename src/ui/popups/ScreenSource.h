#pragma once

// Where a popup was opened from: the lobby or the level screen (the level flow's popups and the store's in-data).

#include <cstdint>

namespace Corvella::Tillora {

enum class ScreenSource : std::int32_t { None = 0, Lobby = 1, Game = 2 };

} // namespace Corvella::Tillora
