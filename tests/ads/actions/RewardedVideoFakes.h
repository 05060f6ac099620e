#pragma once

// Fakes of the rewarded videos and the low-value video offers for the tests of the choice between them: each
// shown video or presented offer is written as a line, and it pays out (or a video closes early) when the test
// says.

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Quotes a value per placement (`otherwise` for one not listed); a shown video is written as
// "video <placement> <source>". `payOut` pays it out and closes it watched, as the SDK does; `close` closes it
// with the given watched flag.
class QuotingVideos final : public IRewardedVideoAds {
public:
    ~QuotingVideos() override;
    using IRewardedVideoAds::ShowRewardedVideo;
    bool CanShowRewardedVideo(const std::string&) override;
    std::int32_t GetAdsLeftUntilCap(const std::string&) override;
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward, std::function<void(bool)> onClosed) override;

    std::map<std::string, double> ecpms;
    double otherwise = 0.0;
    std::vector<std::string>* lines = nullptr;
    std::function<void()> payOut;
    std::function<void(bool)> close;
};

// A ready offers' campaign that takes videos of at most its threshold.
class ThresholdCampaign final : public LowEcpmRVCampaign {
public:
    explicit ThresholdCampaign(double threshold) : threshold_(threshold) {}
    ~ThresholdCampaign() override;
    double ecpm() const override { return threshold_; }
    bool IsReadyToPresent() const override { return true; }

private:
    double threshold_;
};

// Offers without the offers feature: a presented offer is written as "offer <placement type> <sender> <value>"
// and taken when the test calls `take`.
class PresentingOffers final : public LowEcpmRVFeature {
public:
    ~PresentingOffers() override;
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& out) const override;
    void Present(const std::string& placementType, const std::string& sender, double ecpm,
                 std::shared_ptr<const Funnel>, std::function<void()> onReward, std::function<void()>) override;

    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    std::vector<std::string>* lines = nullptr;
    std::function<void()> take;
};

} // namespace Corvella::Tillora::Testing
