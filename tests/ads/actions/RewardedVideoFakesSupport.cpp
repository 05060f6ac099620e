/*
 * Stands in for videos and offers without showing anything: each show or offer appends one line to
 * the list the test lends through `lines` and keeps callbacks for the test to fire later. `lines`
 * must be set before the first show, and a new show replaces the callbacks kept from the one
 * before.
 */
#include "RewardedVideoFakes.h"

#include <utility>

namespace Corvella::Tillora::Testing {

QuotingVideos::~QuotingVideos() = default;

bool QuotingVideos::CanShowRewardedVideo(const std::string&) {
    return true;
}

std::int32_t QuotingVideos::GetAdsLeftUntilCap(const std::string&) {
    return 1;
}

bool QuotingVideos::TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) {
    const auto quoted = ecpms.find(placement);
    ecpm = quoted == ecpms.end() ? otherwise : quoted->second;
    return true;
}

void QuotingVideos::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                      std::shared_ptr<const Funnel>, std::function<void()> onReward) {
    // Passes no close callback, which is why `payOut` checks for one.
    ShowRewardedVideo(placement, source, nullptr, std::move(onReward), nullptr);
}

void QuotingVideos::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                      std::shared_ptr<const Funnel>, std::function<void()> onReward,
                                      std::function<void(bool)> onClosed) {
    lines->push_back("video " + placement + " " + source);
    // Copies both callbacks, as `onClosed` is moved away just below; reversing the two steps would
    // capture an empty one.
    payOut = [onReward, onClosed] {
        onReward();
        if (onClosed) {
            onClosed(true);
        }
    };
    close = std::move(onClosed);
}

ThresholdCampaign::~ThresholdCampaign() = default;

PresentingOffers::~PresentingOffers() = default;

bool PresentingOffers::TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& out) const {
    out = campaign;
    return campaign != nullptr;
}

void PresentingOffers::Present(const std::string& placementType, const std::string& sender, double ecpm,
                               std::shared_ptr<const Funnel>, std::function<void()> onReward, std::function<void()>) {
    // std::to_string writes six decimals, so 0.5 reads "0.500000".
    lines->push_back("offer " + placementType + " " + sender + " " + std::to_string(ecpm));
    take = std::move(onReward);
}

} // namespace Corvella::Tillora::Testing
