#pragma once

// A placement action that presents an awarded bundle on the reward overlay (IRewardPresentation) and completes
// when the overlay closes; an empty reward or no overlay completes at once. The presentation of rewards is the
// reward popup's (store/actions SkuBundleRewardAction); this action serves the callers that still count up on
// the overlay alone. Main thread only.

#include "rewards/IRewardPresentation.h"

#include "framework/core/Task.h"
#include "placements/PlacementAction.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class RewardPresentationAction final : public PlacementAction {
public:
    RewardPresentationAction(const SkuBundle& reward, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                             std::string headerText, bool autoCollect, float delayBeforeAutocollect,
                             std::shared_ptr<IRewardPresentation> presentation);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const SkuBundle& Reward() const noexcept { return reward_; }
    const std::string& HeaderText() const noexcept { return headerText_; }

private:
    SkuBundle reward_;
    std::string headerText_;
    bool autoCollect_;
    float delayBeforeAutocollect_;
    std::shared_ptr<IRewardPresentation> presentation_;
};

} // namespace Corvella::Tillora
