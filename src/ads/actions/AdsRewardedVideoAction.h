#pragma once

// AdsRewardedVideoAction: the placement action that shows one rewarded video at an ad placement and ends when
// the video flow has ended. Main thread only.
//
// Over the ads feature (ShowRewardedVideoAsync) it grants what it was made with when the video paid: a reward
// bundle (added to the inventory with bonus "RewardedVideo" and its sender, then presented by the reward popup as
// the next action), or a reward action (the function runs and the action it returns comes next). The grant runs
// inside the feature's flow, so the video's record and the grant are saved as one change before anyone hears of
// the reward. An unpaid video runs the skip action, when there is one. Over the rewarded-video seam alone the
// reward step runs when the video paid out. Either way the closed step runs once at the end, watched or not (also
// when no video could be shown), after the grant; an error in showing or granting fails the action's task.

#include "ads/IRewardedVideoAds.h"

#include "placements/PlacementAction.h"
#include "player/skus/SkuBundle.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class AdsData;
class AdsFeature;
class IPlayer;

class AdsRewardedVideoAction : public PlacementAction, public std::enable_shared_from_this<AdsRewardedVideoAction> {
public:
    // The action that follows a paid (reward) or an unpaid (skip) video; it may return null.
    using NextAction = std::function<UiActionPtr()>;

    // A trigger window's video: its rewarded placement, no reward.
    AdsRewardedVideoAction(std::shared_ptr<AdsFeature> feature, AdsData* window, std::shared_ptr<Placement> placement,
                           FunnelPtr funnel);
    // A video paying a bundle; player null: the feature's player.
    AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                           std::string placementType, std::string sender, std::shared_ptr<Placement> placement,
                           FunnelPtr funnel, SkuBundle reward, bool skipProgressNotification);
    AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                           std::string placementType, std::string sender, std::shared_ptr<Placement> placement,
                           FunnelPtr funnel, NextAction rewardAction, bool skipProgressNotification);
    AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                           std::string placementType, std::string sender, std::shared_ptr<Placement> placement,
                           FunnelPtr funnel, NextAction rewardAction, NextAction skipAction,
                           bool skipProgressNotification);
    // Over the seam alone: the reward step for a paid-out video.
    AdsRewardedVideoAction(std::shared_ptr<IRewardedVideoAds> ads, std::string adPlacement, std::string sender,
                           std::shared_ptr<Placement> placement, FunnelPtr funnel, std::function<void()> rewardStep,
                           bool skipProgressNotification, std::function<void(bool watched)> closedStep = nullptr);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // Runs once at the end, with whether the video paid.
    void SetClosedStep(std::function<void(bool watched)> closedStep) { closedStep_ = std::move(closedStep); }

    const std::string& AdPlacement() const noexcept { return adPlacement_; }
    const std::string& Sender() const noexcept { return sender_; }
    bool SkipProgressNotification() const noexcept { return skipProgressNotification_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    AdsData* Window() const noexcept { return window_; }

private:
    static Task<> RunFeatureFlow(std::shared_ptr<AdsRewardedVideoAction> self);
    Task<> RunSeamFlow();

    std::shared_ptr<IRewardedVideoAds> ads_;
    std::shared_ptr<AdsFeature> feature_;
    std::shared_ptr<IPlayer> player_;
    AdsData* window_ = nullptr;
    std::string adPlacement_;
    std::string sender_;
    SkuBundle reward_;
    NextAction rewardAction_;
    NextAction skipAction_;
    std::function<void()> rewardStep_;
    bool skipProgressNotification_ = false;
    std::function<void(bool watched)> closedStep_;
};

} // namespace Corvella::Tillora
