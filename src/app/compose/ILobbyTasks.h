#pragma once

// The lobby's tasks as the game's parts reach them (LobbyTasksInstaller): the task button and rows over the farm,
// and the one services record of the lobby's task views, which the end of a level and the seasonal rooms read too.
//
// Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include <memory>

namespace Corvella::App {

class LobbyTasksView;

class ILobbyTasks {
public:
    virtual ~ILobbyTasks() = default;

    // The task button and rows (null once they have gone).
    virtual LobbyTasksView* View() const = 0;
    // The lobby's services with the task views' hooks on top.
    virtual std::shared_ptr<const Tillora::LobbyServices> Services() const = 0;
};

// The lobby's tasks the living root holds, or null (also without a root).
std::shared_ptr<ILobbyTasks> FindLobbyTasks();
// Whether a farm script runs or the story layer still shows a story: the gate the lobby's task views wait at, which
// a feature's lobby popup or tutorial waits at too (false without the lobby's tasks).
bool LobbyStoryRunning();
// Whether the lobby's own task rows are open over the farm: the player is picking a task there, and a popup that
// opened by itself would cover the rows under the press (false without the lobby's tasks).
bool LobbyTaskRowsOpen();

} // namespace Corvella::App
