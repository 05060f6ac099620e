/*
 * Answers a seasonal room's questions from three sources: the farm controller for task records,
 * the task rules for counts and the content controller for location objects. The rules and the
 * content may be null; the answers then fall back to null, zero, an empty value or the loaded
 * count. Locations are addressed by their index in the content controller's list, and the camera
 * settings sit in a separate list under the same index, so the two must be kept in the same order.
 */
#include "farm/scene/seasonal/FarmControllerRoomFarm.h"

#include "farm/data/ContentController.h"
#include "tasks/rules/TaskRules.h"

namespace Corvella::Tillora {

// The content and the rules are held as plain pointers and are not owned; when given, they must
// outlive this object.
FarmControllerRoomFarm::FarmControllerRoomFarm(FarmController& farm, ContentController* content, TaskRules* rules,
                                               std::vector<std::shared_ptr<FarmCameraSettings>> locationsCameraSettings,
                                               std::function<void(std::shared_ptr<FarmCameraSettings>)> applyCamera)
    : farm_(farm), content_(content), rules_(rules), cameraSettings_(std::move(locationsCameraSettings)),
      applyCamera_(std::move(applyCamera)) {}

SeasonRoomFarm::TaskPtr FarmControllerRoomFarm::TaskInfoOf(const TaskStatus& status) const {
    TasksInfoData* data = farm_.TaskGroupsC();
    if (!rules_ || !data) {
        return nullptr;
    }
    return rules_->GetTaskInfo(&status, *data, farm_.FarmType());
}

std::int32_t FarmControllerRoomFarm::LoadedTasksCount() const {
    const TasksInfoData* data = farm_.TaskData().get();
    return data ? TaskRules::GetTasksCountForFarm(*data) : 0;
}

std::int32_t FarmControllerRoomFarm::AssetTasksCount() const {
    const FarmDataPtr data = content_ ? content_->FarmData() : nullptr;
    // The count stated by the farm data is preferred; the loaded tasks stand in when there is no
    // such data.
    return data ? data->FarmTasks() : LoadedTasksCount();
}

bool FarmControllerRoomFarm::IsFarmDeveloped() const {
    const FarmDataPtr data = content_ ? content_->FarmData() : nullptr;
    // Without farm data the farm counts as developed, so SeasonRoomController measures completion
    // against the loaded tasks.
    return !data || data->IsFarmDeveloped();
}

std::int32_t FarmControllerRoomFarm::CompletedTasksCount() const {
    return rules_ ? rules_->GetCompletedTasksCountForFarm(farm_.FarmType(), farm_.TaskGroupsC()) : 0;
}

std::int32_t FarmControllerRoomFarm::LocationCount() const {
    return content_ ? static_cast<std::int32_t>(content_->LocationsBehavioursList().size()) : 0;
}

Engine::GameObject* FarmControllerRoomFarm::LocationObject(std::int32_t index) const {
    if (!content_ || index < 0 || index >= LocationCount()) {
        return nullptr;
    }
    const auto& location = content_->LocationsBehavioursList()[static_cast<std::size_t>(index)];
    auto* behaviour = dynamic_cast<Engine::Behaviour*>(location.get());
    // A null location makes the cast give null, and the test of behaviour then keeps IsAlive from
    // being called on it.
    return behaviour && location->IsAlive() ? behaviour->GetGameObject() : nullptr;
}

std::string FarmControllerRoomFarm::LocationId(std::int32_t index) const {
    if (!content_ || index < 0 || index >= LocationCount()) {
        return {};
    }
    const auto& location = content_->LocationsBehavioursList()[static_cast<std::size_t>(index)];
    return location ? location->Id() : std::string();
}

bool FarmControllerRoomFarm::IsLocationShown(std::int32_t index) const {
    const Engine::GameObject* go = LocationObject(index);
    return go && go->ActiveSelf();
}

void FarmControllerRoomFarm::SetLocationShown(std::int32_t index, bool shown) {
    if (Engine::GameObject* go = LocationObject(index)) {
        go->SetActive(shown);
    }
}

std::optional<std::int32_t> FarmControllerRoomFarm::LocationOrderNumber(std::int32_t index) const {
    if (!content_ || index < 0 || index >= LocationCount()) {
        return std::nullopt;
    }
    const auto& location = content_->LocationsBehavioursList()[static_cast<std::size_t>(index)];
    const LocationDataPtr data = location ? location->LocationData() : nullptr;
    if (!data) {
        // No value keeps an unknown order apart from a real order number of 0.
        return std::nullopt;
    }
    return data->LocationOrderNumber();
}

bool FarmControllerRoomFarm::SetupCameraSettings(std::int32_t index) {
    // The negative test comes first because the cast would turn -1 into a huge index. On failure
    // the current camera setting stays.
    if (index < 0 || static_cast<std::size_t>(index) >= cameraSettings_.size() || !cameraSettings_[index]) {
        return false;
    }
    // The farm gets a copy of the values, while the camera callback gets the shared setting
    // itself.
    farm_._farmCameraSettings = *cameraSettings_[index];
    if (applyCamera_) {
        applyCamera_(cameraSettings_[index]);
    }
    return true;
}

} // namespace Corvella::Tillora
