/*
 * Numbers the animations of task objects and turns such a number into its spelling, as a view of a
 * string literal that stays valid for the whole run.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Corvella::Tillora {

// The animation a task object plays when its task is done.
enum class VistaraAnimation : std::int32_t {
    // The values are written out, so moving an entry does not renumber the others; a new kind
    // needs a number of its own and a case in ToString.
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

// The kind's name as written above; "" for a number outside the list.
constexpr std::string_view ToString(VistaraAnimation kind) noexcept {
    // There is no default case, which lets a compiler warn when a new kind has no name here.
    switch (kind) {
    case VistaraAnimation::None:
        return "None";
    case VistaraAnimation::Axe:
        return "Axe";
    case VistaraAnimation::Clean:
        return "Clean";
    case VistaraAnimation::Collect:
        return "Collect";
    case VistaraAnimation::Custom:
        return "Custom";
    case VistaraAnimation::Fix:
        return "Fix";
    case VistaraAnimation::Paint:
        return "Paint";
    case VistaraAnimation::CarRepair:
        return "CarRepair";
    case VistaraAnimation::Finding:
        return "Finding";
    case VistaraAnimation::Remove:
        return "Remove";
    case VistaraAnimation::Dig:
        return "Dig";
    case VistaraAnimation::DigBack:
        return "DigBack";
    case VistaraAnimation::Spray:
        return "Spray";
    case VistaraAnimation::Irrigation:
        return "Irrigation";
    case VistaraAnimation::Bulldozer:
        return "Bulldozer";
    case VistaraAnimation::Lawn_Mower:
        return "Lawn_Mower";
    case VistaraAnimation::Polishing:
        return "Polishing";
    }
    // Reached by a number cast to the enum without being listed, such as 17.
    return "";
}

} // namespace Corvella::Tillora
