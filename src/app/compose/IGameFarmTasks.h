#pragma once

// The farm's task services as the game's parts reach them (FarmTasksInstaller): the task rules, the content limit
// and the story characters of the built-in farms (../FarmTaskServices.h).
//
// Main thread only.

#include <memory>

namespace Corvella::App {

class FarmTaskServices;

class IGameFarmTasks {
public:
    virtual ~IGameFarmTasks() = default;

    // The task services (null before the services step has made them and once the game has ended).
    virtual FarmTaskServices* Tasks() const = 0;
};

// The farm's task services the living root holds, or null (also without a root).
std::shared_ptr<IGameFarmTasks> FindGameFarmTasks();
// Their task services, or null (also before the services step has made them).
FarmTaskServices* FoundFarmTasks();

} // namespace Corvella::App
