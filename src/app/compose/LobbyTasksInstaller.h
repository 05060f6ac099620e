#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The farm's task views in the lobby (LobbyTasksInstaller.cpp): the task button and rows from
// resources/layouts/lobby_tasks.json over the lobby's services and the active farm, the task buttons and task tab
// popups (tasks_buttons_popup, choose_tasks_popup) listed with the popup manager, the task buttons' placement
// listeners, and the lobby's state machine under the views. Registers GameLobbyTasks.
std::unique_ptr<GameInstaller> MakeLobbyTasksInstaller();

} // namespace Corvella::App
