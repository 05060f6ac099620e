#pragma once

// The popups of this folder as layout components, for the popup manager's layout loader:
//
//   "OutOfMovesPopup": descriptionText (label), buyButton, rewardedVideoButton (buttons)
//   "ExtraMovesPopup": wordsText (label)
//
// besides the shared popup members (PopupLayouts). The out-of-moves popup takes its services from
// `services` each time it is shown. The shipped template is resources/layouts/out_of_moves_popup.json.

#include "wordgame/moves/OutOfMovesPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora {

struct MovesPopupLayouts {
    static void Register(Engine::UI::UILayoutLoader& loader, std::function<OutOfMovesPopupServices()> services);
};

} // namespace Corvella::Tillora
