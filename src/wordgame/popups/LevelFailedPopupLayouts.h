#pragma once

// The level-failed popup as a layout component ("LevelFailedPopup"), for the popup manager's layout loader,
// with the services every popup built from the template gets; `source` is asked at every build. The shipped
// template is resources/layouts/level_failed_popup.json.

#include "wordgame/popups/LevelFailedPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora {

struct LevelFailedPopupLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<LevelFailedPopupServices()> source);
};

} // namespace Corvella::Tillora
