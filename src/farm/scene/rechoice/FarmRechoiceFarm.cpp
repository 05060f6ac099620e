/*
 * Answers the re-choice's questions about the farm by passing them to the farm controller and the
 * task rules. The controller is fetched anew on each call, and when it is gone the call gives
 * null, false or 0, or does nothing. Task lookups also need the controller's task data and give
 * the same empty results without it.
 */
#include "farm/scene/rechoice/FarmRechoiceFarm.h"

#include "farm/scene/controller/FarmController.h"
#include "tasks/rules/TaskRules.h"

namespace Corvella::Tillora::Rechoice {

// Only the address of the rules is kept and it is used without a check, so they must outlive this
// object.
FarmRechoiceFarm::FarmRechoiceFarm(FarmController& farm, TaskRules& rules) : farm_(&farm), rules_(&rules) {}

std::shared_ptr<FarmCameraSettings> FarmRechoiceFarm::CameraSettings() const {
    const FarmController* farm = farm_.Get();
    return farm ? farm->FarmCameraSettings() : nullptr;
}

bool FarmRechoiceFarm::TryGetLocationNameForTask(const std::string& taskId, std::string& location) {
    FarmController* farm = farm_.Get();
    TasksInfoData* data = farm ? farm->TaskGroupsC() : nullptr;
    // Non-null data implies a non-null farm, which makes the CurrentFarmType call valid here.
    return data != nullptr && rules_->TryGetLocationNameForTask(farm->CurrentFarmType(), *data, taskId, location);
}

IRechoiceFarm::TaskPtr FarmRechoiceFarm::GetTask(const std::string& location, const std::string& taskId) {
    FarmController* farm = farm_.Get();
    TasksInfoData* data = farm ? farm->TaskGroupsC() : nullptr;
    TaskPtr task;
    TasksInfoData::GroupPtr group;
    // The rules fill both task and group; the group is dropped, and a failed lookup gives null
    // whatever was written to task.
    return data != nullptr && rules_->GetTask(location, taskId, task, group, *data) ? task : nullptr;
}

std::int32_t FarmRechoiceFarm::GetRelatedChoiceId(const TaskInfo& task) {
    FarmController* farm = farm_.Get();
    TasksInfoData* data = farm ? farm->TaskGroupsC() : nullptr;
    if (data == nullptr) {
        return 0;
    }
    // The task holds its group weakly. When the group no longer exists, the name stored on the
    // task stands in for it.
    const auto group = task.taskGroup.lock();
    return rules_->GetRelatedChoiceId(task.relatedTask, group ? group->name : task.groupName, *data);
}

bool FarmRechoiceFarm::TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) {
    FarmController* farm = farm_.Get();
    return farm != nullptr && farm->TryGetCameraObject(id, spot);
}

void FarmRechoiceFarm::EnableLocationAutofade(const std::string& location, bool enabled) {
    if (FarmController* farm = farm_.Get()) {
        farm->EnableLocationAutofade(location, enabled);
    }
}

void FarmRechoiceFarm::UpdateLocationAutofadeDueToProgression(const std::string& location) {
    if (FarmController* farm = farm_.Get()) {
        farm->UpdateLocationAutofadeDueToProgression(location);
    }
}

void FarmRechoiceFarm::SetCurrentChoiceSelectionMode(ChoiceSelectionMode mode) {
    if (FarmController* farm = farm_.Get()) {
        farm->CurrentChoiceSelectionMode = mode;
    }
}

} // namespace Corvella::Tillora::Rechoice
