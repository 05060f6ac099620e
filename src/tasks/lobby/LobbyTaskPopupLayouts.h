#pragma once

// The lobby's task popups as parts of popup templates (resources/layouts):
//   EndOfContentPopup {_close: path of a button} (end_of_content_popup.json)
//   TaskCompletePopup {showDuration: seconds} (task_complete_popup.json)
//   TasksButtonsPopup {_taskButtonPrefab, _taskButtonsContainerRect, _tutorialBlackOut, _playButton: paths}
//     (tasks_buttons_popup.json), with its button template
//   TaskButton {_runTaskButton, _taskCostText, _taskNameText, _tutorialTooltip: paths; _glowMaterial: text}
//   ChooseTaskPopup {_closeTabButton, _taskDescriptionText, _taskCostText, _runTaskButton: paths}
//     (choose_tasks_popup.json)
// besides the shared popup members of PopupLayouts. A member of the wrong kind fails the template with the
// loader's InvalidDataException naming it.

#include "platform/ui/UILayoutLoader.h"

#include "framework/app/IMessenger.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct LobbyServices;

struct LobbyTaskPopupLayouts {
    // `messenger` (may be null) tells the task-complete popup of the switch to the word game.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger);
    // The task buttons popup, its task button and the task tab popup, handed the lobby's services when a
    // template is built (`services` may answer null: the popups then show no tasks).
    static void RegisterTaskPopups(Engine::UI::UILayoutLoader& loader,
                                   std::function<std::shared_ptr<const LobbyServices>()> services);
};

} // namespace Corvella::Tillora
