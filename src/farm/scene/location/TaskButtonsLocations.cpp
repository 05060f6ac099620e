/*
 * Looks up where a task's button goes by scanning a list of marker pointers, first match winning,
 * and drops the depth of the marker's world position.
 */
#include "farm/scene/location/TaskButtonsLocations.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora {

bool TaskButtonsLocations::TryGetTaskButtonPosition(const std::string& hintTaskID, Engine::Vector2& position) const {
    for (const auto& marker : _taskButtonsLocation) {
        // A list entry can be null, so it is skipped and the search goes on.
        const TaskButtonLocation* spot = marker.Get();
        if (spot != nullptr && spot->Id() == hintTaskID) {
            const Engine::Vector3 world = spot->GetGameObject()->GetTransform()->Position();
            position = Engine::Vector2{world.x, world.y};
            return true;
        }
    }
    position = Engine::Vector2{0, 0};
    return false;
}

void TaskButtonsLocations::CollectMarkers() {
    _taskButtonsLocation.clear();
    for (TaskButtonLocation* spot : GetGameObject()->GetComponentsInChildren<TaskButtonLocation>(true)) {
        _taskButtonsLocation.emplace_back(spot);
    }
}

void TaskButtonsLocations::OnCloned(const Engine::CloneMap& map) {
    // The copied list still points at the source's markers, so each pointer is swapped through the
    // clone map.
    for (auto& marker : _taskButtonsLocation) {
        marker.Reset(map.Remap(marker.Get()));
    }
}

} // namespace Corvella::Tillora
