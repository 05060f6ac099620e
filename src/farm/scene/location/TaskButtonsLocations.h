#pragma once

// The task-button markers of one location, on the location's root object. Layout component
// "TaskButtonsLocations" {_taskButtonsLocation: [paths]} (without the list, every marker below the object, in
// the order of the scene).

#include "farm/scene/location/TaskButtonLocation.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class TaskButtonsLocations : public Engine::Behaviour {
public:
    TaskButtonsLocations() = default;
    TaskButtonsLocations(const TaskButtonsLocations& other)
        : Engine::Behaviour(other), _taskButtonsLocation(other._taskButtonsLocation) {}

    std::vector<Engine::ObjectPtr<TaskButtonLocation>> _taskButtonsLocation;

    // The world x and y of the first marker whose id is the task name (ordinal comparison) and true; (0, 0)
    // and false without one.
    bool TryGetTaskButtonPosition(const std::string& hintTaskID, Engine::Vector2& position) const;
    // Every marker below the object, inactive ones too.
    void CollectMarkers();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
