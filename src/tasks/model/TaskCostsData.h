#pragma once

// The index of the remote task cost table ("costs_tasks_v2"): farm id → location id → task id → the table's
// record. Text keys compare exactly.

#include "features/config/schema/RewardsSchema.h"

#include <string>
#include <unordered_map>

namespace Corvella::Tillora {

struct TaskCostsTaskData {
    TasksCostOverrideData costData;
};

struct TaskCostsLocationData {
    std::string locationsName;
    std::unordered_map<std::string, TaskCostsTaskData> tasks;
};

struct TaskCostsFarmData {
    std::string farmName;
    std::unordered_map<std::string, TaskCostsLocationData> locations;
};

struct TaskCostsData {
    std::unordered_map<std::string, TaskCostsFarmData> farms;

    // The record of the task; null when the index lacks the farm, the location or the task.
    const TasksCostOverrideData* Find(const std::string& farm, const std::string& location,
                                      const std::string& task) const {
        const auto f = farms.find(farm);
        if (f == farms.end()) {
            return nullptr;
        }
        const auto l = f->second.locations.find(location);
        if (l == f->second.locations.end()) {
            return nullptr;
        }
        const auto t = l->second.tasks.find(task);
        return t == l->second.tasks.end() ? nullptr : &t->second.costData;
    }
};

} // namespace Corvella::Tillora
