// The rewarded-video actions: the reward step only for a paid-out video, the closed step once at the end either
// way, the low-eCPM offer taking a cheap video only from a ready campaign, and the coins-or-video payment's close
// callback exactly once, cancelled when its popup never shows.

#include "ui/popups/framework/PopupTestSupport.h"

#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/actions/ChooseCoinsOrAdsAction.h"
#include "ads/actions/LowEcpmRVAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Videos kept until the test ends them; only the one-callback form is its own, so the base reports the end.
class HeldVideos final : public IRewardedVideoAds {
public:
    // Answers CanShowRewardedVideo; set it to false before invoking the action to take the path
    // without a video.
    bool available = true;
    // One reward callback per shown video, in the order shown, so the size also counts the shows.
    std::vector<std::function<void()>> rewards;
    bool CanShowRewardedVideo(const std::string&) override { return available; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        rewards.push_back(std::move(onReward));
    }
};

// Reports the end of an unwatched video too.
class EndingVideos final : public IRewardedVideoAds {
public:
    using IRewardedVideoAds::ShowRewardedVideo;
    std::function<void(bool)> closed;
    std::function<void()> reward;
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    // Keeps nothing: a video shown through this form would leave `reward` and `closed` empty, and
    // calling an empty std::function throws. The test therefore relies on the action using the
    // form below.
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
    // Stores both callbacks and calls neither, so the test decides whether the close or the reward
    // comes first. A second show would replace the pair.
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward, std::function<void(bool)> onClosed) override {
        reward = std::move(onReward);
        closed = std::move(onClosed);
    }
};

// Writes both steps into one list, so a test checks their order and number together. The returned
// lambdas capture `this`, so the object must outlive every call of them.
struct Steps {
    std::vector<std::string> lines;
    std::function<void()> Reward() {
        return [this] { lines.push_back("reward"); };
    }
    std::function<void(bool)> Closed() {
        return [this](bool ok) { lines.push_back(ok ? "closed watched" : "closed not watched"); };
    }
};

// The fake overrides just the one-callback form, so "closed watched" has to come from the base
// after the reward, and the running task completes with it.
TEST(AdsRewardedVideoAction, APaidOutVideoRewardsThenEnds) {
    auto videos = std::make_shared<HeldVideos>();
    Steps steps;
    AdsRewardedVideoAction action(videos, "Choices", "ChoicesCoinOrAdsPopup", nullptr, nullptr, steps.Reward(), false,
                                  steps.Closed());
    auto running = action.InvokeAsync({});
    EXPECT_FALSE(running.IsCompleted());
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(videos->rewards.size(), 1u);
    videos->rewards[0]();
    EXPECT_THAT(steps.lines, ElementsAre("reward", "closed watched"));
    EXPECT_TRUE(running.IsCompleted());
}

// With no video to show, the closed step runs inside InvokeAsync itself: the line is there and the
// task is complete without any callback from the fake.
TEST(AdsRewardedVideoAction, NoVideoEndsAtOnceWithoutReward) {
    auto videos = std::make_shared<HeldVideos>();
    videos->available = false;
    Steps steps;
    AdsRewardedVideoAction action(videos, "Choices", "x", nullptr, nullptr, steps.Reward(), false, steps.Closed());
    auto running = action.InvokeAsync({});
    EXPECT_THAT(steps.lines, ElementsAre("closed not watched"));
    EXPECT_TRUE(running.IsCompleted());
}

TEST(AdsRewardedVideoAction, AnUnwatchedVideoEndsWithoutRewardAndALateRewardIsIgnored) {
    auto videos = std::make_shared<EndingVideos>();
    Steps steps;
    AdsRewardedVideoAction action(videos, "Choices", "x", nullptr, nullptr, steps.Reward(), false, steps.Closed());
    auto running = action.InvokeAsync({});
    // The first close ends the action as not watched. The reward and the second close that follow
    // must add no line, so a late payout can neither grant the reward nor turn the result into a
    // watched one.
    videos->closed(false);
    videos->reward();
    videos->closed(true);
    EXPECT_THAT(steps.lines, ElementsAre("closed not watched"));
    EXPECT_TRUE(running.IsCompleted());
}

class Campaign final : public LowEcpmRVCampaign {
public:
    Campaign(double threshold, bool ready) : threshold_(threshold), ready_(ready) {}
    double ecpm() const override { return threshold_; }
    bool IsReadyToPresent() const override { return ready_; }

private:
    double threshold_;
    bool ready_;
};

// Hands out whatever campaign the test set, with null standing for no campaign, and keeps both
// callbacks of a presented offer for the test to call.
class OfferFeature final : public LowEcpmRVFeature {
public:
    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    std::function<void()> reward;
    std::function<void()> skip;
    bool TryGetCampaign(std::shared_ptr<const LowEcpmRVCampaign>& out) const override {
        out = campaign;
        return campaign != nullptr;
    }
    void Present(const std::string&, const std::string&, double, std::shared_ptr<const Funnel>,
                 std::function<void()> onReward, std::function<void()> onSkip) override {
        reward = std::move(onReward);
        skip = std::move(onSkip);
    }
};

// `takes` is the expected answer for a video worth 2.0, the value the test below passes for each
// case.
struct OfferCase {
    std::string name;
    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    bool takes;
};

class OfferTable : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTable, TakesAVideoAtOrBelowAReadyCampaignsThreshold) {
    OfferFeature feature;
    feature.campaign = GetParam().campaign;
    EXPECT_EQ(LowEcpmRVAction::CampaignTakes(&feature, 2.0), GetParam().takes);
}

// The not-ready campaign has a threshold of 3.0, which would take a video of 2.0, so readiness
// alone can explain its refusal.
INSTANTIATE_TEST_SUITE_P(Campaigns, OfferTable,
                         ::testing::Values(OfferCase{"NoCampaign", nullptr, false},
                                           OfferCase{"ThresholdBelow", std::make_shared<Campaign>(1.5, true), false},
                                           OfferCase{"ThresholdEqual", std::make_shared<Campaign>(2.0, true), true},
                                           OfferCase{"NotReady", std::make_shared<Campaign>(3.0, false), false}),
                         [](const auto& info) { return info.param.name; });

// The reward comes first and settles the result. The skip that follows must run neither the skip
// step nor a second close, so the list stays at two lines.
TEST(LowEcpmRVAction, RunsTheRewardOrTheSkipStepThenEndsOnce) {
    auto feature = std::make_shared<OfferFeature>();
    std::vector<std::string> lines;
    // The lambdas capture `lines` by reference, so the list is declared before the action and
    // outlives it.
    LowEcpmRVAction action(
        feature, "BoostersPurchasing", "ads_boostersPurchasing_item", nullptr, 1.0, nullptr,
        [&] { lines.push_back("reward"); }, [&] { lines.push_back("skip"); },
        [&](bool rewarded) { lines.push_back(rewarded ? "closed rewarded" : "closed"); });
    auto running = action.InvokeAsync({});
    feature->reward();
    feature->skip();
    EXPECT_THAT(lines, ElementsAre("reward", "closed rewarded"));
    EXPECT_TRUE(running.IsCompleted());
    StandInLowEcpmRVFeature standIn;
    std::shared_ptr<const LowEcpmRVCampaign> none;
    EXPECT_FALSE(standIn.TryGetCampaign(none));
}

class PaymentPopup final : public Popups::GenericPopup<ChoicesCoinOrAdsPopupInData, Popups::DummyPopupData> {
public:
    // Needs spelling out because declaring the copy constructor below suppresses the implicit
    // default constructor.
    PaymentPopup() = default;
    PaymentPopup(const PaymentPopup&) = default;
};

class ChooseCoinsOrAdsTest : public Popups::Testing::PopupTest {
protected:
    // Builds the action for choice 2 at a price of 150. Each close adds an entry to `closes`, so a
    // callback run twice would show as two entries. The callback captures the fixture, which
    // outlives the action.
    std::shared_ptr<ChooseCoinsOrAdsAction> Action() {
        ChoiceInfo bronze;
        bronze.choiceID = 2;
        return std::make_shared<ChooseCoinsOrAdsAction>(
            bronze, std::nullopt, 150, [this](bool cancelled) { closes.push_back(cancelled ? "cancelled" : "paid"); });
    }
    std::vector<std::string> closes;
};

// No popup is put in the scene, so the action has nothing to show and must still answer its
// caller, with cancelled set to true.
TEST_F(ChooseCoinsOrAdsTest, WithoutThePopupTheCallbackRunsOnceCancelled) {
    auto action = Action();
    auto running = action->InvokeAsync({});
    Run(0.2);
    EXPECT_THAT(closes, ElementsAre("cancelled"));
}

TEST_F(ChooseCoinsOrAdsTest, APaidPopupReportsOnceNotCancelled) {
    // The popup has to be in the scene before the action is invoked; without it the action takes
    // the cancelled path of the test above.
    auto* popup = ScenePopup<PaymentPopup>(Popups::PopupID::choices_coin_or_ads);
    auto action = Action();
    auto running = action->InvokeAsync({});
    Run(0.3);
    ASSERT_TRUE(popup->IsShowing());
    // Stops the test on empty data, since the next line dereferences it.
    ASSERT_TRUE(popup->Data());
    EXPECT_EQ(popup->Data()->Price, 150);
    // Hiding with false reaches the callback as not cancelled, recorded as "paid". The frames run
    // afterwards would also reveal a second report.
    popup->Hide(false);
    Run(0.5);
    EXPECT_THAT(closes, ElementsAre("paid"));
    EXPECT_TRUE(running.IsCompleted());
}

} // namespace
} // namespace Corvella::Tillora::Testing
