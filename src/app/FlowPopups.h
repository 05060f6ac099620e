#pragma once

// The flow popups of a level on the game's popup manager: the level-failed popup
// (resources/layouts/level_failed_popup.json, playing on with a life from the lives logic, leaving through the
// game manager's mode switch). Its layout components go on the loader and its template on the list.

#include "app/LevelPopups.h"
#include "app/PopupTemplates.h"

#include "platform/ui/UILayoutLoader.h"

#include <vector>

namespace Corvella::App {

void RegisterFlowPopups(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                        const LevelPopups::Services& services);

} // namespace Corvella::App
