#include "farm/scene/location/LocationSceneServices.h"

#include "farm/camera/PinchZoom.h"
#include "farm/loading/FarmLoadResult.h"
#include "farm/scene/location/LocationBehaviour.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

LocationBehaviour* PlayerLocationServices::ComponentOf(const ILocationBehaviour* location) {
    if (location == nullptr || !location->IsAlive()) {
        return nullptr;
    }
    if (const auto* scene = dynamic_cast<const SceneLocation*>(location)) {
        return dynamic_cast<LocationBehaviour*>(scene->Target());
    }
    return dynamic_cast<LocationBehaviour*>(const_cast<ILocationBehaviour*>(location));
}

bool PlayerLocationServices::HasLocationList() const {
    const ContentController* content = content_ ? content_() : nullptr;
    return content != nullptr;
}

std::vector<LocationBehaviour*> PlayerLocationServices::SceneLocations() const {
    std::vector<LocationBehaviour*> out;
    const ContentController* content = content_ ? content_() : nullptr;
    if (content == nullptr) {
        return out;
    }
    for (const LocationBehaviourPtr& location : content->LocationsBehavioursList()) {
        if (LocationBehaviour* component = ComponentOf(location.get())) {
            out.push_back(component);
        }
    }
    return out;
}

LocationDataPtr PlayerLocationServices::GetLocationDataById(const std::string& id) const {
    const ContentController* content = content_ ? content_() : nullptr;
    return content != nullptr ? content->GetLocationDataById(id) : nullptr;
}

std::string PlayerLocationServices::CurrentLocationId(const std::string& farm) const {
    const auto player = player_.lock();
    if (!player) {
        return {};
    }
    const std::vector<TaskStatus> available = player->GetAvailableTaskStatuses(1, farm);
    if (!available.empty()) {
        return available.front().group;
    }
    const TaskStatusList& all = player->GetAllTaskStatuses();
    const TaskStatus* highest = nullptr;
    for (const TaskStatus& status : all) {
        if (highest == nullptr || status.batch > highest->batch) {
            highest = &status;
        }
    }
    return highest != nullptr ? highest->group : std::string();
}

bool PlayerLocationServices::IsTaskOffered(const std::string& task, const std::string& farm) const {
    const auto player = player_.lock();
    if (!player || task.empty()) {
        return false;
    }
    const auto available = player->GetAvailableTaskStatuses(std::numeric_limits<std::int32_t>::max(), farm);
    return std::any_of(available.begin(), available.end(),
                       [&](const TaskStatus& status) { return status.task == task; });
}

bool PlayerLocationServices::IsTaskCompleted(const std::string& task, const std::string& farm) const {
    const auto player = player_.lock();
    if (!player || task.empty()) {
        return false;
    }
    for (const TaskStatus& status : player->GetCompletedTaskStatuses(farm)) {
        if (status.task == task) {
            return true;
        }
    }
    return false;
}

bool PlayerLocationServices::IsCurrentFarmTaskCompleted(const std::string& task) const {
    const auto player = player_.lock();
    if (!player) {
        return false;
    }
    TaskStatus detached;
    const TaskStatus* status = player->FindTaskStatus("", task, -1, false, "", detached);
    return status != nullptr && status->isCompleted;
}

std::optional<TilloraShared::Objects::StateData> PlayerLocationServices::SavedState(const std::string& objId) const {
    const auto player = player_.lock();
    if (!player) {
        return std::nullopt;
    }
    for (const auto& [key, state] : player->VistaraState()) {
        if (key == objId) {
            return state;
        }
    }
    return std::nullopt;
}

float PlayerLocationServices::CurrentZoom() const {
    PinchZoom* zoom = camera_ ? camera_() : nullptr;
    return zoom != nullptr ? zoom->CurrentZoom() : 0.0f;
}

void PlayerLocationServices::ForceCallUpdateCamEvent() {
    if (PinchZoom* zoom = camera_ ? camera_() : nullptr) {
        zoom->ForceCallUpdateCamEvent();
    }
}

} // namespace Corvella::Tillora
