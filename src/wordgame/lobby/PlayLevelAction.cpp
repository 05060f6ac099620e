#include "wordgame/lobby/PlayLevelAction.h"

namespace Corvella::Tillora::Presentation {

namespace {

Popups::PopupDataPtr MakeData(bool showPreGameBoosters, bool allowClose, const FunnelPtr& funnel) {
    if (showPreGameBoosters) {
        auto data = std::make_shared<StartLevelPreGameBoosterPopupInData>(funnel);
        data->ScreenSource = ScreenSource::Game;
        data->AllowClosure = allowClose;
        data->NextLevel = 1;
        data->IsSagaMode = false;
        return data;
    }
    auto data = std::make_shared<StartLevelPopupInData>(funnel);
    data->ScreenSource = ScreenSource::Lobby;
    data->GameMode = GameMode::Word;
    data->AllowClosure = allowClose;
    return data;
}

} // namespace

PlayLevelAction::PlayLevelAction(bool showPreGameBoosters, bool allowClose, std::shared_ptr<Placement> placement,
                                 FunnelPtr funnel)
    : Popups::PopupAction(showPreGameBoosters ? Popups::PopupID::play_game_pboosters : Popups::PopupID::start_game,
                          MakeData(showPreGameBoosters, allowClose, funnel), std::move(placement), funnel, false),
      showPreGameBoosters_(showPreGameBoosters), allowClose_(allowClose) {}

Popups::PopupDataPtr PlayLevelAction::GetPopupData() const {
    return PopupInData();
}

} // namespace Corvella::Tillora::Presentation
