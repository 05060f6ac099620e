#pragma once

// The press the daily chase's lobby popups (the tooltip and the one-time tutorial) share: the lobby button goes
// back under the dimmer, the popup hides, and the chase level starts while the campaign is open (not completed);
// and the way both give way to a story that runs as they show. Main thread only.

#include "wordgame/dailychase/DailyChaseLobbyServices.h"

#include <memory>

namespace Corvella::Popups {
class APopup;
}

namespace Corvella::Tillora::Presentation {

// Puts the lobby button back under the popup's dimmer, while it exists.
void PutLobbyIconBack(const DailyChaseLobbyServices& services);

// Puts the lobby button back, hides `popup`, then starts the chase level while the campaign is open. The services
// are held through the hiding, whatever the popup does with its own.
void PlayChaseFromLobbyPopup(Popups::APopup& popup, std::shared_ptr<const DailyChaseLobbyServices> services);

// When a farm script or a story runs: hides `popup` at once (nothing recorded), asks for the lobby's popup again
// once no story runs, and answers true. Otherwise false.
bool GivesWayToAStory(Popups::APopup& popup, const DailyChaseLobbyServices& services);

} // namespace Corvella::Tillora::Presentation
