#pragma once

// The in-level boosters of the in-game boosters campaign, as its configuration rows name them. On its own so
// that code that only names a booster (the level screen, the campaign's interface) does not read the whole
// configuration schema.

#include <cstdint>

namespace Corvella::Tillora {

enum class InGameBoosterType : std::int32_t {
    Hammer = 0,
    BombH = 1,
    BombV = 2,
    Hose = 3,
    Fireworks = 4,
    MagicWand = 5,
    InGamePecker = 6,
    Bomb = 7,
};

} // namespace Corvella::Tillora
