#pragma once

// The lobby's task views as the parts reach them (LobbyTasksInstaller): the task button and rows, and the services
// they share with the task popups.

#include "tasks/lobby/LobbyServices.h"

#include <memory>

namespace Corvella::App {

class LobbyTasksView;

class GameLobbyTasks {
public:
    virtual ~GameLobbyTasks() = default;

    // Null until the views are built.
    virtual LobbyTasksView* View() const = 0;
    virtual std::shared_ptr<const Tillora::LobbyServices> Services() const = 0;
};

} // namespace Corvella::App
