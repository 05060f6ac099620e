#pragma once

// RewardedVideoChoice: the action a screen runs when the player asks for a rewarded video. The seam quotes the
// value (eCPM) of the video it would show at the placement; when the low-eCPM offers' campaign takes a video of
// that value (LowEcpmRVAction::CampaignTakes) the offer runs in its place (LowEcpmRVAction, the reward step on its
// item's reward, no skip step), else the video itself (AdsRewardedVideoAction over the seam, the reward step on a
// paid-out video). The closed step runs once at the end of either. Main thread only.

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"

#include "placements/IUiActionQueue.h"
#include "placements/PlacementAction.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct RewardedVideoRequest {
    // The videos (null: none, valued 0) and the offers (null: never the offer).
    std::shared_ptr<IRewardedVideoAds> ads{};
    std::shared_ptr<LowEcpmRVFeature> offers{};
    // The video's placement, whose value decides, and its sender.
    std::string adPlacement{};
    std::string sender{};
    // The offer's placement type and sender; empty: the video's.
    std::string offerPlacementType{};
    std::string offerSender{};
    // The placement whose value decides; empty: the video's.
    std::string ecpmPlacement{};
    FunnelPtr funnel{};
    // The offer's funnel; null: the video's.
    FunnelPtr offerFunnel{};
    // The video skips the progress notification.
    bool skipProgressNotification = false;
    std::function<void()> rewardStep{};
    // Null: none.
    std::function<void(bool rewarded)> closedStep{};
};

UiActionPtr ChooseRewardedVideoAction(RewardedVideoRequest request);

} // namespace Corvella::Tillora
