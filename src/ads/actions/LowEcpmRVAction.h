#pragma once

// LowEcpmRVAction: the placement action that presents the low-eCPM offer in place of a rewarded video and ends
// when the offer is done. The reward step runs when the offer was taken, the skip step otherwise; then the
// closed step runs once (taken or not). Without a feature the offer counts as skipped. Main thread only.

#include "ads/LowEcpmRVFeature.h"

#include "placements/PlacementAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class LowEcpmRVAction : public PlacementAction, public std::enable_shared_from_this<LowEcpmRVAction> {
public:
    LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType, std::string sender,
                    std::shared_ptr<Placement> placement, double ecpm, FunnelPtr funnel,
                    std::function<void()> rewardStep, std::function<void()> skipStep,
                    std::function<void(bool rewarded)> closedStep = nullptr);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::string& PlacementType() const noexcept { return placementType_; }
    double Ecpm() const noexcept { return ecpm_; }

    // The feature's campaign takes the video of `ecpm`: it runs, its threshold is at least `ecpm` and it is
    // ready to present.
    static bool CampaignTakes(const LowEcpmRVFeature* feature, double ecpm);

private:
    std::shared_ptr<LowEcpmRVFeature> feature_;
    std::string placementType_;
    std::string sender_;
    double ecpm_;
    std::function<void()> rewardStep_;
    std::function<void()> skipStep_;
    std::function<void(bool rewarded)> closedStep_;
};

} // namespace Corvella::Tillora
