#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The lobby's tasks (LobbyTasksInstaller.cpp). Once the farm is made: the task button and rows over the farm
// (`LobbyTasksView`, resources/layouts/lobby_tasks.json) with the lobby's state machine (`ScreenStatesHost`), the
// bottom bar's "Tasks" connected to them, and their one services record (the lobby's services with the farm's
// tasks, prices in shovels and videos, the missing content's download, the farm switch, the task buttons' spots on
// the farm), registered with the root as ILobbyTasks (the end of a level and the seasonal rooms read it); the
// "TasksButtonsPopupAction" rows. With the popups: the task buttons and task tab popups ("tasks_buttons_popup",
// "choose_tasks_popup").
std::unique_ptr<GameInstaller> MakeLobbyTasksInstaller();

} // namespace Corvella::App
