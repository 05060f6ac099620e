#pragma once

// A marker in a location's scene: the spot where the lobby puts the button of the task named by its id.
// Layout component "TaskButtonLocation" {_id: task name (the object's name when absent)}.

#include "platform/engine/Behaviour.h"

#include <string>

namespace Corvella::Tillora {

class TaskButtonLocation : public Engine::Behaviour {
public:
    TaskButtonLocation() = default;
    TaskButtonLocation(const TaskButtonLocation&) = default;

    std::string _id;
    const std::string& Id() const noexcept { return _id; }
};

} // namespace Corvella::Tillora
