#pragma once

// When the level rush's popups run. A won level (the level-completed handler) starts an active campaign that has
// not started yet, with no popup; a won level that reached a new stage (the level's rush data Pass or Save) invokes
// the main popup (108). Back in the lobby ("BackToLobby") with a started rush, the completion popup (107, which
// shows only with unseen rewards) and, after a stage unlock, the main popup are queued, in that order. A failed
// level ("LevelFailed") resets a started rush, except in a daily chase level. Nothing while the feature is not
// initialized and enabled, or (but for the reset) paused. Main thread only.

#include "wordgame/levelrush/LevelRushLobbyState.h"
#include "wordgame/levelrush/LevelRushPopupData.h"

#include "events/levelrush/LevelRushFeature.h"
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/actions/PopupAction.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora::Presentation {

// The main popup's action: "requires internet" off; its close clears the stage-unlocked flag.
class LevelRushMainPopupAction final : public Popups::PopupAction {
public:
    LevelRushMainPopupAction(std::shared_ptr<LevelRushCampaign> campaign, std::shared_ptr<Placement> placement,
                             Popups::FunnelPtr funnel, std::shared_ptr<LevelRushLobbyState> lobby);

    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::weak_ptr<LevelRushLobbyState> lobby_;
};

struct LevelRushActionServices {
    std::weak_ptr<LevelRushFeature> Feature;
    std::shared_ptr<LevelRushLobbyState> Lobby;
    // The running level's rush data; none without a level or its rush.
    std::function<std::optional<LevelRushLastLevelData>()> CurrentLevelData;
    // A daily chase level runs.
    std::function<bool()> IsDailyChaseActive;
    // Invokes the action on the placement collection at priority 0.
    std::function<void(UiActionPtr)> Invoke;
    // The completion popup's action for "BackToLobby" (none: no completion popup).
    std::function<UiActionPtr(std::shared_ptr<LevelRushCampaign>, std::shared_ptr<Placement>, Popups::FunnelPtr)>
        CompleteAction;
};

class LevelRushAction final : public std::enable_shared_from_this<LevelRushAction> {
public:
    explicit LevelRushAction(LevelRushActionServices services) : services_(std::move(services)) {}

    void RegisterPlacements(PlacementCollection& placements);
    void HandleLevelCompleted(const Popups::FunnelPtr& funnel);
    void HandleBackToLobby(IUiActionQueue& queue, PlacementArgs& args);
    void HandleLevelFailed(PlacementArgs& args);

private:
    std::shared_ptr<LevelRushFeature> Playable() const;

    LevelRushActionServices services_;
};

} // namespace Corvella::Tillora::Presentation
