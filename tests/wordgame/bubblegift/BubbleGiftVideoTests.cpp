// The gift popup's video way: the low-value offer runs in place of the video only when the offers' campaign takes
// the value quoted for "bubble_gift"; either way the gift is granted once when it pays out, and a video closed early
// grants nothing.

#include "wordgame/bubblegift/BubbleGiftVideo.h"

#include "ads/actions/LowEcpmRVAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using ::testing::ElementsAre;

// Quotes one value; a shown video is recorded, and paid out (then closed) or closed early when the test says.
class GiftVideos final : public IRewardedVideoAds {
public:
    using IRewardedVideoAds::ShowRewardedVideo;
    double ecpm = 0.5;
    std::vector<std::string>* lines = nullptr;
    std::function<void()> payOut;
    std::function<void(bool)> close;
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& quoted) override {
        quoted = placement == BubbleGiftVideo::Placement ? ecpm : 100.0;
        return true;
    }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        ShowRewardedVideo(placement, source, nullptr, std::move(onReward), nullptr);
    }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward, std::function<void(bool)> onClosed) override {
        lines->push_back("video " + placement + " " + source);
        // As the SDK does: a paid-out video closes watched.
        payOut = [onReward, onClosed] {
            onReward();
            if (onClosed) {
                onClosed(true);
            }
        };
        close = std::move(onClosed);
    }
};

class GiftOfferCampaign final : public LowEcpmRVCampaign {
public:
    explicit GiftOfferCampaign(double threshold) : threshold_(threshold) {}
    double ecpm() const override { return threshold_; }
    bool IsReadyToPresent() const override { return true; }

private:
    double threshold_;
};

class GiftOffers final : public LowEcpmRVFeature {
public:
    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    std::vector<std::string>* lines = nullptr;
    std::function<void()> take;
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& out) const override {
        out = campaign;
        return campaign != nullptr;
    }
    void Present(const std::string& placementType, const std::string& sender, double, std::shared_ptr<const Funnel>,
                 std::function<void()> onReward, std::function<void()>) override {
        lines->push_back("offer " + placementType + " " + sender);
        take = std::move(onReward);
    }
};

struct GiftVideoCase {
    std::string name;
    double ecpm;
    // The offers' campaign threshold; none: no campaign runs.
    std::optional<double> threshold;
    std::string shown;
};

class BubbleGiftVideoTest : public ::testing::Test {
protected:
    UiActionPtr Action(double ecpm, std::optional<double> threshold) {
        videos->lines = &lines;
        videos->ecpm = ecpm;
        offers->lines = &lines;
        if (threshold) {
            offers->campaign = std::make_shared<GiftOfferCampaign>(*threshold);
        }
        return BubbleGiftVideo::Action({.Ads = videos,
                                        .Offers = offers,
                                        .Funnel = Funnel::Create("BubbleGiftPopup", "watch_button", "BubbleGift"),
                                        .Grant =
                                            [this] {
                                                lines.push_back("granted");
                                                return bundle;
                                            },
                                        .Paid =
                                            [this](std::shared_ptr<const SkuBundle> paid) {
                                                lines.push_back(paid == bundle ? "paid" : "paid another");
                                            }});
    }

    std::vector<std::string> lines;
    std::shared_ptr<GiftVideos> videos = std::make_shared<GiftVideos>();
    std::shared_ptr<GiftOffers> offers = std::make_shared<GiftOffers>();
    std::shared_ptr<const SkuBundle> bundle = std::make_shared<SkuBundle>();
};

class BubbleGiftVideoTable : public BubbleGiftVideoTest, public ::testing::WithParamInterface<GiftVideoCase> {};

TEST_P(BubbleGiftVideoTable, TheWayShownPaysTheGiftOnceWhenItPaysOut) {
    const UiActionPtr action = Action(GetParam().ecpm, GetParam().threshold);
    ASSERT_NE(action, nullptr);
    auto running = action->InvokeAsync({});
    ASSERT_THAT(lines, ElementsAre(GetParam().shown));
    if (std::dynamic_pointer_cast<LowEcpmRVAction>(action)) {
        offers->take();
        offers->take();
    } else {
        videos->payOut();
        videos->payOut();
    }
    EXPECT_THAT(lines, ElementsAre(GetParam().shown, "granted", "paid"));
}

TEST_F(BubbleGiftVideoTest, AVideoClosedEarlyGrantsNothing) {
    const UiActionPtr action = Action(0.5, 0.35);
    auto running = action->InvokeAsync({});
    videos->close(false);
    EXPECT_THAT(lines, ElementsAre("video bubble_gift BubbleGiftPopup"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BubbleGiftVideoTable,
    ::testing::Values(GiftVideoCase{"CampaignThresholdAboveTheValue", 0.2, 0.35, "offer bubble_gift BubbleGiftPopup"},
                      GiftVideoCase{"CampaignThresholdAtTheValue", 0.35, 0.35, "offer bubble_gift BubbleGiftPopup"},
                      GiftVideoCase{"CampaignThresholdBelowTheValue", 0.5, 0.35, "video bubble_gift BubbleGiftPopup"},
                      GiftVideoCase{"NoCampaign", 0.01, std::nullopt, "video bubble_gift BubbleGiftPopup"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Corvella::Tillora
