/*
 * Turns one flag into a matching pair of popup id and in-data, which the constructor hands to the
 * base popup action. The two must be chosen by the same flag, since each popup has its own data
 * type.
 */
#include "wordgame/lobby/PlayLevelAction.h"

namespace Corvella::Tillora::Presentation {

namespace {

// A free function, because its result is needed as a base constructor argument, before the
// action's own fields exist.
Popups::PopupDataPtr MakeData(bool showPreGameBoosters, bool allowClose) {
    if (showPreGameBoosters) {
        return std::make_shared<StartLevelPreGameBoosterPopupInData>(ScreenSource::Game, allowClose, 1, false);
    }
    return std::make_shared<StartLevelPopupInData>(ScreenSource::Lobby, GameMode::Word, allowClose);
}

} // namespace

PlayLevelAction::PlayLevelAction(bool showPreGameBoosters, bool allowClose, std::shared_ptr<Placement> placement,
                                 FunnelPtr funnel)
    : Popups::PopupAction(showPreGameBoosters ? Popups::PopupID::play_game_pboosters : Popups::PopupID::start_game,
                          MakeData(showPreGameBoosters, allowClose), std::move(placement), funnel, false),
      showPreGameBoosters_(showPreGameBoosters), allowClose_(allowClose) {}

// Returns the data kept by the base, so no second object is built.
Popups::PopupDataPtr PlayLevelAction::GetPopupData() const {
    return PopupInData();
}

} // namespace Corvella::Tillora::Presentation
