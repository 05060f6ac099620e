#pragma once

// Shows the level-completed popup (`level_complete`) after a won main level and, when it closes, sends the
// player where the popup says: the next level (or the out-of-lives offer, or the start popup with the pre-game
// boosters), the lobby (the season room when the level came from there), or a farm task paid with shovels or a
// rewarded video. A cancelled close, missing out-data, or a missing game manager or farm switch routes nowhere.

#include "wordgame/endlevel/EndLevelServices.h"
#include "wordgame/endlevel/LevelCompletedPopupData.h"

#include "ui/popups/actions/PopupAction.h"
#include "wordgame/game/WordGameResult.h"

#include <memory>

namespace Corvella::Tillora {

class LevelCompletedAction final : public Popups::PopupAction {
public:
    // The source the farm is told a task was chosen from.
    static constexpr const char* TaskSource = "game_mode";

    // Missing required services (Game, Settings, SegmentQuery) fail with an ArgumentNullException.
    LevelCompletedAction(WordGameResult result, bool showLevelReward, bool showInterstitial,
                         std::shared_ptr<Placement> placement, FunnelPtr funnel,
                         std::shared_ptr<const EndLevelServices> services);

    // Shows the popup and completes when it has closed (the action lives until then).
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    // The routing; see the class comment.
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

    // Changes the background when due, then starts the next level on the level screen and holds the placement's
    // queue until it has started. Without a game manager nothing happens.
    Task<> PlayNextLevel(std::shared_ptr<IGameManager> gameManager);

private:
    static Task<> PlayNextLevelAsync(std::shared_ptr<LevelCompletedAction> self,
                                     std::shared_ptr<IGameManager> gameManager);
    void GoToNextLevel(IGameManager& gameManager);
    void SwitchToLobby(IGameManager& gameManager, bool runInApps);

    std::shared_ptr<const EndLevelServices> services_;
};

} // namespace Corvella::Tillora
