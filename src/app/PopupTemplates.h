#pragma once

// Popups listed under the key of their template in resources/layouts: the addressable catalogue's entry
// "layouts/<key>.json" and the popup manager's info for the popup's id. The level's popups and the story's
// own popup manager list theirs this way. A popup the player opens often keeps its loaded instance in the game
// modes of `preserveOn` (none by default: released at each close).

#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupID.h"

#include <span>

namespace Corvella::Popups {
class PopupManager;
} // namespace Corvella::Popups

namespace Corvella::App {

struct PopupTemplate {
    Popups::PopupID id;
    const char* key;
    Tillora::GameMode preserveOn = Tillora::GameMode::None;
};

// Nothing without the engine's addressable assets.
void ListPopupTemplates(Popups::PopupManager& manager, std::span<const PopupTemplate> popups);

} // namespace Corvella::App
