/*
 * Turns level and lobby events into popup actions or a campaign reset. Each handler looks up the
 * feature and its campaign first, and gives up quietly when one is missing. The feature and this
 * object are held weakly, so an event that arrives after either is gone does nothing. Closing the
 * main popup marks the unlocked stage as viewed in the same lobby state that the handlers consult
 * before showing it.
 */
#include "wordgame/levelrush/LevelRushAction.h"

#include "ui/popups/PopupID.h"

namespace Corvella::Tillora::Presentation {

LevelRushMainPopupAction::LevelRushMainPopupAction(std::shared_ptr<LevelRushCampaign> campaign,
                                                   std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel,
                                                   std::shared_ptr<LevelRushLobbyState> lobby)
    : PopupAction(Popups::PopupID::level_rush_main_popup,
                  std::make_shared<LevelRushPopupInData>(std::move(campaign), funnel), std::move(placement), funnel,
                  false),
      lobby_(lobby) {}

void LevelRushMainPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, std::move(outData));
    if (const auto lobby = lobby_.lock()) {
        lobby->SetUnlockStateViewed();
    }
}

// Returns the locked pointer itself, so the feature stays alive while a handler works with it.
std::shared_ptr<LevelRushFeature> LevelRushAction::Playable() const {
    const auto feature = services_.Feature.lock();
    return feature && feature->IsInitializedAndEnabled() && !feature->IsPaused() ? feature : nullptr;
}

void LevelRushAction::RegisterPlacements(PlacementCollection& placements) {
    // weak_from_this needs this object to be owned by a shared_ptr already; otherwise weak is
    // empty and both listeners do nothing.
    const std::weak_ptr<LevelRushAction> weak = weak_from_this();
    placements["BackToLobby"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        if (const auto self = weak.lock()) {
            self->HandleBackToLobby(queue, args);
        }
    });
    placements["LevelFailed"]->AddListener([weak](IUiActionQueue&, PlacementArgs& args) {
        if (const auto self = weak.lock()) {
            self->HandleLevelFailed(args);
        }
    });
}

void LevelRushAction::HandleLevelCompleted(const Popups::FunnelPtr& funnel) {
    const auto feature = Playable();
    if (!feature) {
        return;
    }
    std::shared_ptr<LevelRushCampaign> campaign;
    // With no campaign to get, this completion only tries to start one: the level data is not read
    // and no popup follows.
    if (!feature->TryGetCampaign(campaign)) {
        feature->TryStartCampaign();
        return;
    }
    const auto data = services_.CurrentLevelData ? services_.CurrentLevelData() : std::nullopt;
    const bool won = data && (data->State == LevelRushLevelState::Pass || data->State == LevelRushLevelState::Save);
    if (won && services_.Lobby && services_.Lobby->StageUnlocked() && services_.Invoke) {
        services_.Invoke(std::make_shared<LevelRushMainPopupAction>(campaign, nullptr, funnel, services_.Lobby));
    }
}

void LevelRushAction::HandleBackToLobby(IUiActionQueue& queue, PlacementArgs& args) {
    const auto feature = Playable();
    std::shared_ptr<LevelRushCampaign> campaign;
    if (!feature || !feature->TryGetCampaign(campaign)) {
        return;
    }
    const auto& funnel = args.Funnel();
    // An empty CompleteAction, or one that returns null, skips this popup but not the main popup
    // below.
    if (services_.CompleteAction) {
        if (UiActionPtr complete = services_.CompleteAction(campaign, args.GetPlacement(), funnel)) {
            queue.Add(std::move(complete), 0);
        }
    }
    if (services_.Lobby && services_.Lobby->StageUnlocked()) {
        queue.Add(std::make_shared<LevelRushMainPopupAction>(campaign, args.GetPlacement(), funnel, services_.Lobby),
                  0);
    }
}

// Tests the feature here instead of calling Playable, which also refuses a paused feature: a level
// failed during a pause must still reset the progress.
void LevelRushAction::HandleLevelFailed(PlacementArgs& args) {
    const auto feature = services_.Feature.lock();
    if (!feature || !feature->IsInitializedAndEnabled() ||
        (services_.IsDailyChaseActive && services_.IsDailyChaseActive())) {
        return;
    }
    std::shared_ptr<LevelRushCampaign> campaign;
    if (feature->TryGetCampaign(campaign)) {
        campaign->ResetProgress(args.Funnel());
    }
}

} // namespace Corvella::Tillora::Presentation
