#pragma once

// The lobby's task popups as parts of popup templates (resources/layouts):
//   EndOfContentPopup {_close: path of a button} (end_of_content_popup.json)
//   TaskCompletePopup {showDuration: seconds} (task_complete_popup.json)
// besides the shared popup members of PopupLayouts. A member of the wrong kind fails the template with the
// loader's InvalidDataException naming it.

#include "platform/ui/UILayoutLoader.h"

#include "framework/app/IMessenger.h"

#include <memory>

namespace Corvella::Tillora {

struct LobbyTaskPopupLayouts {
    // `messenger` (may be null) tells the task-complete popup of the switch to the word game.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger);
};

} // namespace Corvella::Tillora
