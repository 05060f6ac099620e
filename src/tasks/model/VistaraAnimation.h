#pragma once

#include <cstdint>

namespace Corvella::Tillora {

// The animation a task object plays when its task is done.
enum class VistaraAnimation : std::int32_t {
    None = 0,
    Axe = 1,
    Clean = 2,
    Collect = 3,
    Custom = 4,
    Fix = 5,
    Paint = 6,
    CarRepair = 7,
    Finding = 8,
    Remove = 9,
    Dig = 10,
    DigBack = 11,
    Spray = 12,
    Irrigation = 13,
    Bulldozer = 14,
    Lawn_Mower = 15,
    Polishing = 16,
};

} // namespace Corvella::Tillora
