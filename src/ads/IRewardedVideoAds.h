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
#include <utility>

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

    // Whether a rewarded video can be shown now at the placement, and the eCPM of the one that would be shown
    // (0 when unknown). Without an own answer: CanShowRewardedVideo with an eCPM of 0.
    virtual bool TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) {
        ecpm = 0.0;
        return CanShowRewardedVideo(placement);
    }
    // Shows one as ShowRewardedVideo does and reports the end of the video flow: `onClosed(watched)` runs once,
    // after `onReward` when the video paid out; at once, not watched, when none can be shown. Without an own
    // answer only a paid-out video is reported, so implementations that can tell an unfinished video override it.
    virtual void ShowRewardedVideo(const std::string& placement, const std::string& source,
                                   std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                                   std::function<void(bool watched)> onClosed) {
        if (!CanShowRewardedVideo(placement)) {
            if (onClosed) {
                onClosed(false);
            }
            return;
        }
        ShowRewardedVideo(placement, source, std::move(funnel),
                          [onReward = std::move(onReward), onClosed = std::move(onClosed)] {
                              if (onReward) {
                                  onReward();
                              }
                              if (onClosed) {
                                  onClosed(true);
                              }
                          });
    }
};

// The stand-in while the game has no advertising: no video is ever available, none is left before the cap and
// none is shown.
class NoRewardedVideoAds final : public IRewardedVideoAds {
public:
    using IRewardedVideoAds::ShowRewardedVideo;
    bool CanShowRewardedVideo(const std::string&) override { return false; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 0; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
};

} // namespace Corvella::Tillora
