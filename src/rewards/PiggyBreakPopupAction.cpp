/*
 * Moves waiting rewards from one shared queue into popup actions, and chains a next action when
 * such a popup closes. The queue and the follow-up are function-local statics, created on first
 * use and shared by all instances.
 */
#include "rewards/PiggyBreakPopupAction.h"

namespace Corvella::Tillora {

// The base is initialized before reward_, so the in-data takes its copy of the reward before the
// parameter is moved from.
PiggyBreakPopupAction::PiggyBreakPopupAction(SkuBundle reward, std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::piggy_bank_break_popup, std::make_shared<PiggyBreakPopupInOutData>(funnel, reward),
                  std::move(placement), funnel, false),
      reward_(std::move(reward)) {}

std::deque<SkuBundle>& PiggyBreakPopupAction::DeferredRewards() {
    static std::deque<SkuBundle> rewards;
    return rewards;
}

PiggyBreakPopupAction::RewardFollowUp& PiggyBreakPopupAction::FollowUp() {
    static RewardFollowUp followUp;
    return followUp;
}

void PiggyBreakPopupAction::SetRewardFollowUp(RewardFollowUp followUp) {
    FollowUp() = std::move(followUp);
}

void PiggyBreakPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // The cast gives null for absent out-data or another type; the cancelled flag itself does not
    // decide here.
    const auto closed = std::dynamic_pointer_cast<const PiggyBreakPopupInOutData>(outData);
    // A popup closed any other way shows nothing more: the reward was given before it opened.
    if (!closed || closed->Reward.IsEmpty() || !FollowUp()) {
        return;
    }
    if (UiActionPtr next = FollowUp()(closed->Reward, GetPlacement(), Funnel())) {
        ScheduleNextAction(std::move(next));
    }
}

void PiggyBreakPopupAction::RegisterPlacements(PlacementCollection& placements) {
    for (const char* placementId : Placements) {
        placements[placementId]->AddListener([](IUiActionQueue& queue, PlacementArgs& args) {
            auto& rewards = DeferredRewards();
            // The first placement to fire takes everything: with three rewards waiting it queues
            // three actions, and the next placement finds none.
            while (!rewards.empty()) {
                SkuBundle reward = std::move(rewards.front());
                rewards.pop_front();
                queue.Add(
                    std::make_shared<PiggyBreakPopupAction>(std::move(reward), args.GetPlacement(), args.Funnel()),
                    Priority);
            }
        });
    }
}

} // namespace Corvella::Tillora
