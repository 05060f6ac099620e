#pragma once

// The report of a popup a script waited for and the player closed ("user_choice_confirmed"): the popup
// object's name, the running script and the farm's current task group (each left out when there is none).

#include "story/NLangEnv.h"

namespace Corvella::Popups {
class APopup;
}

namespace Corvella::Story {

void SendChoiceConfirmed(const NLangEnv& env, Popups::APopup* popup);

} // namespace Corvella::Story
