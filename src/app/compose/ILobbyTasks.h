#pragma once

// The lobby's tasks as the game's parts reach them (LobbyTasksInstaller): the task button and rows over the farm,
// and the one services record of the lobby's task views, which the end of a level and the seasonal rooms read too.
//
// Main thread only.

#include "tasks/lobby/LobbyServices.h"

#include <memory>

namespace Corvella::App {

class LobbyTasksView;
class PlayGame;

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
// What a popup that opens by itself over the farm waits out (with no other popup open, ui/popups/actions
// QuietLobbyWait): the lobby's story gate above, the task rows the player has open (the popup would cover the row
// under the press), and a full-screen ad the player watches over the lobby (a task's video: a popup opened under
// the ad would stand over its close, and the ad's end would find the player's farm covered).
bool LobbyWaitsOut(const std::weak_ptr<PlayGame>& game);

} // namespace Corvella::App
