#pragma once

// The out-of-lives and start-level popups as the lobby's play path opens them: which of them the game lists,
// and the show of one with the in-data its request asks for.

#include "farm/scene/switching/VistaraSwitchServices.h"
#include "ui/popups/PopupID.h"

namespace Corvella::App {

struct StartLevelPopupRouting {
    // out_of_lives, start_game and play_game_pboosters.
    static bool IsListed(Popups::PopupID id);
    // Shows the requested popup through the installed popup manager; false when it is none of the three or the
    // manager refused it.
    static bool Show(const Tillora::LevelStartPopupRequest& request);
};

} // namespace Corvella::App
