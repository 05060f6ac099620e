#pragma once

// What the story commands ask of the farm scene controller of the farm on screen. The farm issues implement
// it and add what the farm, camera and task commands need.

#include <optional>
#include <string>

namespace Corvella::Story {

class IFarmController {
public:
    virtual ~IFarmController() = default;

    // The name of the task group the farm is at; none before the farm has one.
    virtual std::optional<std::string> CurrentTaskGroupName() const = 0;
};

} // namespace Corvella::Story
