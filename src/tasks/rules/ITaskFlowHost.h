#pragma once

// What the task rules ask of the farm scene while they repair or move the player's progress: the farm switch
// controller's current farm and its active farm controller. The farm controller implements it; without a
// switch controller or an active farm the rules are given none and skip these calls.

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class TasksInfoData;

class ITaskFlowHost {
public:
    virtual ~ITaskFlowHost() = default;

    // --- the switch controller ---
    virtual std::string CurrentFarmType() const = 0;
    // The active farm's converted task data; null without an active farm or data.
    virtual TasksInfoData* ActiveFarmTaskData() = 0;
    virtual void PushNewFarmStartedEvent() = 0;

    // --- the active farm controller ---
    virtual void CheckForNextTasks(bool first, bool second) = 0;
    virtual void AddTask(const std::string& group, const std::string& task, bool first, bool second) = 0;
    // Reapplies the saved farm-object states to the scene.
    virtual void LoadVistaraState() = 0;
    virtual void CheatTaskChanged(std::int32_t id) = 0;
    virtual void CheatTaskBatchedChanged(std::int32_t maxBatchId, bool isCheat) = 0;
    virtual void ContinueVistara() = 0;
};

} // namespace Corvella::Tillora
