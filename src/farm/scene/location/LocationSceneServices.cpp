/*
 * Answers the locations' questions from the player, the content controller and the camera. None of
 * the three is owned: the player is held weakly and locked for each query, the other two are
 * fetched through getters at each call. A missing source gives a neutral answer such as false,
 * null, an empty list or 0, so callers need no check of their own before asking.
 */
#include "farm/scene/location/LocationSceneServices.h"

#include "farm/camera/PinchZoom.h"
#include "farm/loading/FarmLoadResult.h"
#include "farm/scene/location/LocationBehaviour.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// The farm's statuses where the player keeps them (null for a farm without any): the plates and the farm's
// lines ask about every task of every location each frame, so they read them in place rather than copied.
const TaskStatusList* StoredStatusesOf(const Player& player, const std::string& farm) {
    // The result points into the player's own map, so callers must keep their locked player while
    // they use it and must not store it.
    const TaskStatusesByFarmMap& all = player.TaskStatusesByFarm();
    const auto found = all.find(farm);
    return found == all.end() ? nullptr : &found->second;
}

// A status of the list with that task name answers `holds`.
template <typename Holds> bool AnyStatusOf(const TaskStatusList* list, const std::string& task, Holds&& holds) {
    // A null list answers false. One matching status is enough, even when others with the same
    // task name do not satisfy `holds`.
    return list != nullptr && std::any_of(list->begin(), list->end(), [&](const TaskStatus& status) {
               return status.task == task && holds(status);
           });
}

} // namespace

LocationBehaviour* PlayerLocationServices::ComponentOf(const ILocationBehaviour* location) {
    if (location == nullptr || !location->IsAlive()) {
        return nullptr;
    }
    // An entry may be a `SceneLocation` that stands for a component, or the component itself. The
    // wrapper is tried first and its target is what gets cast.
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
        // Entries that are gone or of another kind are left out, so an index in the result need
        // not match the index in the controller's list.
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
    const std::shared_ptr<const Player> player = player_.lock();
    if (!player) {
        return {};
    }
    // An available task decides first; the batches are only compared when the farm offers none.
    const std::vector<TaskStatus> available = player->GetAvailableTaskStatuses(1, farm);
    if (!available.empty()) {
        return available.front().group;
    }
    // This call takes no farm, so `farm` does not narrow the fallback.
    const TaskStatusList& all = player->GetAllTaskStatuses();
    const TaskStatus* highest = nullptr;
    for (const TaskStatus& status : all) {
        // The strict comparison keeps the earliest of equals: batches 2, 5, 5 give the group of
        // the first 5.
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
    // A completed status no longer counts as offered, even if it is still marked available.
    return !farm.empty() && AnyStatusOf(StoredStatusesOf(*player, farm), task, [](const TaskStatus& status) {
        return status.isAvailable && !status.isCompleted;
    });
}

bool PlayerLocationServices::IsTaskCompleted(const std::string& task, const std::string& farm) const {
    const auto player = player_.lock();
    if (!player || task.empty()) {
        return false;
    }
    return AnyStatusOf(StoredStatusesOf(*player, farm), task,
                       [](const TaskStatus& status) { return status.isCompleted; });
}

bool PlayerLocationServices::IsCurrentFarmTaskCompleted(const std::string& task) const {
    const std::shared_ptr<const Player> player = player_.lock();
    if (!player) {
        return false;
    }
    const TaskStatus* status = player->FindTaskStatus("", task);
    return status != nullptr && status->isCompleted;
}

std::optional<TilloraShared::Objects::StateData> PlayerLocationServices::SavedState(const std::string& objId) const {
    const auto player = player_.lock();
    if (!player) {
        return std::nullopt;
    }
    // A linear search that returns the first match as a copy, so the result stays valid after the
    // player is released.
    for (const auto& [key, state] : player->VistaraState()) {
        if (key == objId) {
            return state;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> PlayerLocationServices::TaskStatusesVersion() const {
    const std::shared_ptr<const Player> player = player_.lock();
    if (!player) {
        // No version tells `LocationNamePlate` to work its state out every frame, so it notices
        // when a player appears.
        return std::nullopt;
    }
    return player->TaskStatusesVersion();
}

float PlayerLocationServices::CurrentZoom() const {
    PinchZoom* zoom = camera_ ? camera_() : nullptr;
    // 0 stands for a missing camera as well, so a caller cannot tell the two apart from this
    // value.
    return zoom != nullptr ? zoom->CurrentZoom() : 0.0f;
}

void PlayerLocationServices::ForceCallUpdateCamEvent() {
    if (PinchZoom* zoom = camera_ ? camera_() : nullptr) {
        zoom->ForceCallUpdateCamEvent();
    }
}

} // namespace Corvella::Tillora
