#pragma once

#include <cstdint>

namespace Corvella::Tillora {

// The screen mode a level was started from.
enum class GameMode : std::int32_t {
    None = 0,
    Vistara = 1,
    Word = 2,
    Bonus = 4,
    Pvp = 8,
    SeasonRoom = 16,
};

} // namespace Corvella::Tillora
