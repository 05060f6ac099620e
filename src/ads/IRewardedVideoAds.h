#pragma once

// What the game asks of the advertising feature's rewarded videos: whether one can be shown at an ad
// placement now, how many the player may still watch there before the cap, and showing one. The out-of-moves
// offer, the task prices and the choices use this one seam; NoRewardedVideoAds stands in while the game has
// no advertising. Main thread only.

#include "framework/common/Funnel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IRewardedVideoAds {
public:
    virtual ~IRewardedVideoAds() = default;
    // A rewarded video can be shown now at the ad placement ("OutOfMoves", "Task", ...).
    virtual bool CanShowRewardedVideo(const std::string& placement) = 0;
    // The rewarded videos the player may still watch at the placement before the cap: the smaller of the
    // global and the placement's remaining count; 0 when the player's segments exclude rewarded videos.
    virtual std::int32_t GetAdsLeftUntilCap(const std::string& placement) = 0;
    // Shows one at once (ahead of the queued placement actions) for the player at the placement, reported
    // with `source` and `funnel`; `onReward` runs only when the video pays out.
    virtual void ShowRewardedVideo(const std::string& placement, const std::string& source,
                                   std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) = 0;
};

// The stand-in while the game has no advertising: no video is ever available, none is left before the cap and
// none is shown.
class NoRewardedVideoAds final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return false; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 0; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
};

} // namespace Corvella::Tillora
