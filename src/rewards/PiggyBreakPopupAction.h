#pragma once

// The piggy bank's break popup (`piggy_bank_break_popup`) as a placement action, never needing a connection,
// shown with a PiggyBreakPopupInOutData of the broken piggy's reward. The reward was given before the popup
// opens: the popup only presents it.
//
// DeferredRewards holds the rewards of piggy purchases the store completed later, in arrival order, until the
// flow reaches a moment to show them: RegisterPlacements adds to "AppLoaded", "BackToLobby", "LevelStarted",
// "LevelCompleted", "PiggyBankClosed" and "Store" one listener that empties the queue, queuing one action per
// reward (with the placement and its funnel) at the lowest priority, so that it runs after everything else
// queued there. The queue lives for the application run; it is not saved, so a reward waiting in it at a kill
// is not shown again (the reward itself is already in the inventory).
//
// When the popup has closed with its out-data holding a reward, the reward's collect popup follows
// as the next action, made by the follow-up the game installs (SetRewardFollowUp; none: nothing follows). Main
// thread only.

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"
#include "player/skus/SkuBundle.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

// Both the in-data and the out-data of the break popup.
class PiggyBreakPopupInOutData : public Popups::PopupData {
public:
    PiggyBreakPopupInOutData() = default;
    PiggyBreakPopupInOutData(FunnelPtr funnel, SkuBundle reward)
        : PopupData(std::move(funnel)), Reward(std::move(reward)) {}

    SkuBundle Reward;
};

class PiggyBreakPopupAction final : public Popups::PopupAction {
public:
    static constexpr std::array Placements{"AppLoaded",      "BackToLobby",     "LevelStarted",
                                           "LevelCompleted", "PiggyBankClosed", "Store"};
    static constexpr std::int32_t Priority = std::numeric_limits<std::int32_t>::min();

    PiggyBreakPopupAction(SkuBundle reward, std::shared_ptr<Placement> placement, FunnelPtr funnel);

    // The action that presents a broken piggy's reward after its popup: the reward, the placement and the funnel.
    using RewardFollowUp = std::function<UiActionPtr(const SkuBundle&, std::shared_ptr<Placement>, FunnelPtr)>;

    const SkuBundle& Reward() const noexcept { return reward_; }

    static std::deque<SkuBundle>& DeferredRewards();
    static void RegisterPlacements(PlacementCollection& placements);
    // Null removes it.
    static void SetRewardFollowUp(RewardFollowUp followUp);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    static RewardFollowUp& FollowUp();

    SkuBundle reward_;
};

} // namespace Corvella::Tillora
