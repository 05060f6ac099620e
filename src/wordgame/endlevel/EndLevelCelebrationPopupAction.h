#pragma once

// The first action of every won main level ("LevelCompleted"): shows the celebration popup
// (`end_level_celebration_popup`) unless the segments switch it off, then chooses how the level ends. From the
// sixth level won, and unless the word-game feature sends the player back after a number of levels or there is
// nothing to offer when out of tasks, the level-completed popup is queued behind every other action of the
// placement; otherwise the player goes straight back to the lobby (the season room when the level came from
// there), where the level's rewards are presented over the farm. A tile style among the level's rewards gets its
// presentation right after the lobby's reward (plain or VIP), or, on the way to the level-completed popup, right
// before that popup (its exits clear the queue).

#include "wordgame/endlevel/EndLevelServices.h"

#include "placements/PlacementCollection.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "wordgame/game/WordGameResult.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class EndLevelCelebrationPopupInData final : public Popups::IPopupData {
public:
    explicit EndLevelCelebrationPopupInData(WordGameResult result) : Result(std::move(result)) {}
    WordGameResult Result;
};

class EndLevelCelebrationPopupAction final : public Popups::PopupAction {
public:
    static constexpr const char* LevelCompletedPlacement = "LevelCompleted";
    // One below the largest integer: first on "LevelCompleted".
    static constexpr std::int32_t Priority = 2147483646;
    // Behind every ordinary action of the placement.
    static constexpr std::int32_t LevelCompletedPriority = -1;
    // Ahead of the level-completed popup, as an ordinary action of the placement.
    static constexpr std::int32_t ThreePartedPromotionPriority = 0;
    // The lobby's reward presentation runs before anything else queued there.
    static constexpr std::int32_t RewardPriority = 2147483647;
    // The sender the HUD counters hold the level's reward under until its items land.
    static constexpr const char* LevelRewardSender = "Level";
    static constexpr std::int32_t FirstPopupLevel = 6;
    static constexpr std::int32_t FirstSkippedInterstitialLevel = 5;
    static constexpr std::chrono::milliseconds SkippedCelebrationWait{1000};

    // Missing required services (Game, Settings) fail with an ArgumentNullException.
    EndLevelCelebrationPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, WordGameResult result,
                                   std::shared_ptr<const EndLevelServices> services);

    // One listener on "LevelCompleted": keeps the result, counts the level in the word-game feature and queues
    // the action at Priority. An invocation without a result queues nothing. Missing required services fail
    // here, with an ArgumentNullException.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<const EndLevelServices> services);
    // The result of the latest "LevelCompleted"; null before the first.
    static const std::shared_ptr<const WordGameResult>& Result() noexcept { return result_; }

    // Shows the celebration and completes when it closes, or makes the choice at once when it is switched off.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

    // The choice after the level (see the class comment); popupSkipped: the celebration was not shown.
    Task<> ScheduleNextActions(bool popupSkipped);
    // The "LevelCompleted" interstitial, when the ad rules have data for it; a failure is logged.
    static Task<> ShowInterstitial(std::shared_ptr<const EndLevelServices> services, bool markPromotion);
    // The celebration is shown: the player is in a celebration segment and not in a short-celebration one.
    static bool IsCelebrationShown(const EndLevelServices& services);

private:
    static Task<> ScheduleNextActionsAsync(std::shared_ptr<EndLevelCelebrationPopupAction> self, bool popupSkipped);
    void ScheduleLevelCompletedPopup(bool popupSkipped);
    void ReturnToLobby();
    // Queues the presentation of the tile style the bundle holds (none without one or without a factory).
    void ScheduleNewTile(const SkuBundle& bundle, std::int32_t priority);

    std::shared_ptr<const EndLevelServices> services_;

    // Main thread only, like every placement action.
    inline static std::shared_ptr<const WordGameResult> result_;
};

} // namespace Corvella::Tillora
