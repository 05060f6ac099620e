#pragma once

// The choices popup and its tile as layout components, for the popup manager's layout loader (ChoicesPopup.h
// and Choice.h list their members). The shipped template is resources/layouts/choices_popup.json.

#include "tasks/choices/ChoicesPopupServices.h"

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora {

struct ChoicesLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, ChoicesPopupServices services);
};

} // namespace Corvella::Tillora
