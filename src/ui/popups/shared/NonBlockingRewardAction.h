#pragma once

// Shows a reward without blocking the flow: the non-blocking reward popup ("non_blocking_reward_popup") with
// the bundle, whether input is blocked while it flies and the award's sender, as every bundle reward action (an empty
// reward completes at once; a won tile style queues its presentation after the popup).

#include "rewards/NonBlockingRewardPopupInData.h"
#include "store/actions/BaseSkuBundleRewardAction.h"

namespace Corvella::Tillora {

class NonBlockingRewardAction : public BaseSkuBundleRewardAction {
public:
    // `sender`: the award's sender, whose held-back amounts the HUD counters count up as the items land.
    NonBlockingRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                            bool blockInput, NewTileActionFactory newTileAction = nullptr,
                            std::string sender = NonBlockingRewardPopupInData::DefaultSender);

    bool BlockInput() const noexcept { return blockInput_; }

private:
    bool blockInput_;
};

} // namespace Corvella::Tillora
