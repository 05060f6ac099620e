#pragma once

// A player's save tree as the benchmarks of saving and packing build it: the level, coins and name, task
// statuses and farm-object states. Header-only; the benchmark links the player tools already.

#include "player/record/TaskStatus.h"
#include "player/tools/AppTools.h"
#include "player/tools/StateData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Bench {

inline Tillora::JsonTreeMap PlayerTree(int taskStatuses, int objectStates) {
    Tillora::JsonTreeMap player;
    player["level"] = 412;
    player["coins"] = std::int64_t{125'340};
    player["name"] = std::string("Player");
    std::vector<Tillora::TaskStatus> statuses;
    for (int i = 0; i < taskStatuses; ++i) {
        Tillora::TaskStatus status("location_" + std::to_string(i / 12), "task_" + std::to_string(i), i % 5,
                                   "farm_" + std::to_string(i / 120));
        status.isAvailable = i % 3 == 0;
        status.isCompleted = i % 2 == 0;
        status.isCollected = i % 4 == 0;
        statuses.push_back(std::move(status));
    }
    player["taskStatuses"] = std::move(statuses);
    std::vector<TilloraShared::Objects::StateData> states;
    for (int i = 0; i < objectStates; ++i) {
        states.emplace_back("object_" + std::to_string(i * 7919 % 10007), i % 4);
    }
    player["states"] = std::move(states);
    return player;
}

} // namespace Corvella::Bench
