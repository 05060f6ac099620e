#pragma once

// The gift popup's video way: the rewarded video of "bubble_gift", or, when the low-eCPM offers' campaign takes a
// video of the value quoted there, the low-value offer in its place (ads/actions ChooseRewardedVideoAction). Either
// pays the same way: the grant runs once when the video or the offer pays out, and the popup gets the granted
// bundle; a video closed early, or an offer skipped, grants nothing. Main thread only.

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"
#include "placements/IUiActionQueue.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct BubbleGiftVideoRequest {
    // The videos (null: none) and the offers (null: never the offer).
    std::shared_ptr<IRewardedVideoAds> Ads;
    std::shared_ptr<LowEcpmRVFeature> Offers;
    std::shared_ptr<const Corvella::Funnel> Funnel;
    // The feature's grant of the opened gift; the bundle granted, or none.
    std::function<std::shared_ptr<const SkuBundle>()> Grant;
    // The popup's presentation of a granted bundle.
    std::function<void(std::shared_ptr<const SkuBundle>)> Paid;
};

struct BubbleGiftVideo {
    static constexpr const char* Placement = "bubble_gift";
    static constexpr const char* Sender = "BubbleGiftPopup";

    // The action to run at once on the placement queue.
    static UiActionPtr Action(BubbleGiftVideoRequest request);
};

} // namespace Corvella::Tillora
