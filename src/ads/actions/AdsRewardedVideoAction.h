#pragma once

// AdsRewardedVideoAction: the placement action that shows one rewarded video at an ad placement and ends when
// the video flow has ended. The reward step runs when the video paid out; the closed step runs once at the
// end either way (watched or not, also when no video could be shown), after the reward step. Main thread only.

#include "ads/IRewardedVideoAds.h"

#include "placements/PlacementAction.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class AdsRewardedVideoAction : public PlacementAction, public std::enable_shared_from_this<AdsRewardedVideoAction> {
public:
    AdsRewardedVideoAction(std::shared_ptr<IRewardedVideoAds> ads, std::string adPlacement, std::string sender,
                           std::shared_ptr<Placement> placement, FunnelPtr funnel, std::function<void()> rewardStep,
                           bool skipProgressNotification, std::function<void(bool watched)> closedStep = nullptr);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::string& AdPlacement() const noexcept { return adPlacement_; }
    const std::string& Sender() const noexcept { return sender_; }
    bool SkipProgressNotification() const noexcept { return skipProgressNotification_; }

private:
    std::shared_ptr<IRewardedVideoAds> ads_;
    std::string adPlacement_;
    std::string sender_;
    std::function<void()> rewardStep_;
    bool skipProgressNotification_;
    std::function<void(bool watched)> closedStep_;
};

} // namespace Corvella::Tillora
