#pragma once

// The UI action that presents an awarded bundle: it shows the reward with its header (and body) and completes
// when the presentation closes; with auto-collect the presentation collects by itself after the given delay.
// An empty reward, or no presentation, completes at once. The presentation is handed in; the game's is the
// reward overlay above the popups. Main thread only.

#include "framework/core/Task.h"
#include "placements/PlacementAction.h"
#include "player/skus/SkuBundle.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// Shows a reward and calls `closed` once when it is gone.
class IRewardPresentation {
public:
    virtual ~IRewardPresentation() = default;
    virtual void ShowReward(const SkuBundle& reward, const std::string& headerText, const std::string& bodyText,
                            bool autoCollect, float delayBeforeAutocollect, std::function<void()> closed) = 0;
};

class SkuBundleRewardAction : public PlacementAction {
public:
    SkuBundleRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                          std::string headerText, std::string bodyText, bool autoCollect, float delayBeforeAutocollect,
                          float customFadeDuration, std::shared_ptr<IRewardPresentation> presentation);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const SkuBundle& Reward() const noexcept { return reward_; }
    const std::string& HeaderText() const noexcept { return headerText_; }
    bool AutoCollect() const noexcept { return autoCollect_; }
    float DelayBeforeAutocollect() const noexcept { return delayBeforeAutocollect_; }
    float CustomFadeDuration() const noexcept { return customFadeDuration_; }

private:
    SkuBundle reward_;
    std::string headerText_;
    std::string bodyText_;
    bool autoCollect_;
    float delayBeforeAutocollect_;
    float customFadeDuration_;
    std::shared_ptr<IRewardPresentation> presentation_;
};

} // namespace Corvella::Tillora
