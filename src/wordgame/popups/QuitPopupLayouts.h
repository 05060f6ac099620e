#pragma once

// The popups of this folder as layout components, for the popup manager's layout loader (each popup's
// header lists its members), with the services every popup built from a template gets. The shipped
// templates are resources/layouts/quit_level_popup.json, are_you_sure_popup.json and exit_game_popup.json.

#include "wordgame/popups/QuitPopupServices.h"

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct QuitPopupLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, QuitPopupServices services);
};

} // namespace Corvella::Tillora
