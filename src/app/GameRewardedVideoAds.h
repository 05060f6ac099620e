#pragma once

// The rewarded videos the game's screens offer (out of moves, boosters, tasks, choices, the store's video bundle,
// out of lives): each call asks the living root for the IRewardedVideoAds registered there (the ads feature,
// registered by the ads' installer once the features are composed), so a screen built before the features
// offers videos all the same. Without a root or a registration no video is available and none is shown (a flow
// asked for ends at once, not watched). Main thread only.

#include "ads/IRewardedVideoAds.h"

namespace Corvella::App {

class GameRewardedVideoAds final : public Tillora::IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string& placement) override;
    std::int32_t GetAdsLeftUntilCap(const std::string& placement) override;
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source,
                           std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source,
                           std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                           std::function<void(bool watched)> onClosed) override;

    // The registered one, or null.
    static std::shared_ptr<Tillora::IRewardedVideoAds> Registered();
};

} // namespace Corvella::App
