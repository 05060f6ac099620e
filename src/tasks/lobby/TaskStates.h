#pragma once

#include <cstdint>

namespace Corvella::Tillora {

// The lobby task button's state; 0 is "not decided yet" and shows like Normal.
enum class TaskStates : std::int32_t {
    Normal = 1,
    OutOfFarmTasks = 2,
    FarmComplete = 3,
    OutOfFarmAndSeasonalTasks = 4,
    NeedToLoadLocation = 5,
};

} // namespace Corvella::Tillora
