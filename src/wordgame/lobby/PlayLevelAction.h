#pragma once

// Opens a level-start popup from the action queue: the pre-game boosters popup `play_game_pboosters` (25)
// when the pre-game boosters are to be shown, else `start_game` (26), with closing allowed or not. The
// level-completed routing queues it with the pre-game boosters and no closing when the player plays on.
// Main thread only.

#include "wordgame/popups/StartLevelPopupData.h"

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class PlayLevelAction final : public Popups::PopupAction {
public:
    PlayLevelAction(bool showPreGameBoosters, bool allowClose, std::shared_ptr<Placement> placement, FunnelPtr funnel);

    bool ShowPreGameBoosters() const noexcept { return showPreGameBoosters_; }
    bool AllowClose() const noexcept { return allowClose_; }
    // A StartLevelPreGameBoosterPopupInData {Game, allow close, level 1, no saga} with the pre-game boosters,
    // otherwise a StartLevelPopupInData {Lobby, Word, allow close}.
    Popups::PopupDataPtr GetPopupData() const;

private:
    bool showPreGameBoosters_;
    bool allowClose_;
};

} // namespace Corvella::Tillora::Presentation
