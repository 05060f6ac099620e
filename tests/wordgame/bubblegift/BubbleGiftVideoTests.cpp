// The gift popup's video way: the low-value offer runs in place of the video only when the offers' campaign takes
// the value quoted for "bubble_gift"; either way the gift is granted once when it pays out, and a video closed early
// grants nothing.

#include "wordgame/bubblegift/BubbleGiftVideo.h"

#include "ads/actions/LowEcpmRVAction.h"
#include "ads/actions/RewardedVideoFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// One row of the table: the value quoted for the gift's video, the campaign's threshold, and the
// line the fake writes when its way is shown.
struct GiftVideoCase {
    std::string name;
    double ecpm;
    // The offers' campaign threshold; none: no campaign runs.
    std::optional<double> threshold;
    std::string shown;
};

class BubbleGiftVideoTest : public ::testing::Test {
protected:
    // Wires the action to fakes that all write to the same list, so one comparison covers what was
    // shown, granted and paid, and in which order.
    UiActionPtr Action(double ecpm, std::optional<double> threshold) {
        videos->lines = &lines;
        // Another placement quotes a value every campaign takes, which must not decide.
        videos->ecpms = {{BubbleGiftVideo::Placement, ecpm}};
        videos->otherwise = 100.0;
        offers->lines = &lines;
        if (threshold) {
            offers->campaign = std::make_shared<ThresholdCampaign>(*threshold);
        }
        return BubbleGiftVideo::Action({.Ads = videos,
                                        .Offers = offers,
                                        .Funnel = Funnel::Create("BubbleGiftPopup", "watch_button", "BubbleGift"),
                                        .Grant =
                                            [this] {
                                                lines.push_back("granted");
                                                // The same pointer must come back through Paid,
                                                // which compares it; any other bundle would be
                                                // logged as "paid another".
                                                return bundle;
                                            },
                                        .Paid =
                                            [this](std::shared_ptr<const SkuBundle> paid) {
                                                lines.push_back(paid == bundle ? "paid" : "paid another");
                                            }});
    }

    std::vector<std::string> lines;
    std::shared_ptr<QuotingVideos> videos = std::make_shared<QuotingVideos>();
    std::shared_ptr<PresentingOffers> offers = std::make_shared<PresentingOffers>();
    std::shared_ptr<const SkuBundle> bundle = std::make_shared<SkuBundle>();
};

class BubbleGiftVideoTable : public BubbleGiftVideoTest, public ::testing::WithParamInterface<GiftVideoCase> {};

// Runs the chosen way and pays it out, expecting the grant to come before the payment notice.
TEST_P(BubbleGiftVideoTable, TheWayShownPaysTheGiftOnceWhenItPaysOut) {
    const UiActionPtr action = Action(GetParam().ecpm, GetParam().threshold);
    ASSERT_NE(action, nullptr);
    auto running = action->InvokeAsync({});
    ASSERT_THAT(lines, ElementsAre(GetParam().shown));
    // The action's type tells which fake is running, and so which one has to pay out.
    if (std::dynamic_pointer_cast<LowEcpmRVAction>(action)) {
        // Paid out twice on purpose: a single "granted" and "paid" in the final list shows that
        // the repeat is ignored.
        offers->take();
        offers->take();
    } else {
        videos->payOut();
        videos->payOut();
    }
    EXPECT_THAT(lines, ElementsAre(GetParam().shown, "granted", "paid"));
}

// 0.5 lies above the threshold of 0.35, so the video runs. Closing it with false leaves the shown
// line as the only entry.
TEST_F(BubbleGiftVideoTest, AVideoClosedEarlyGrantsNothing) {
    const UiActionPtr action = Action(0.5, 0.35);
    auto running = action->InvokeAsync({});
    videos->close(false);
    EXPECT_THAT(lines, ElementsAre("video bubble_gift BubbleGiftPopup"));
}

// The offer takes values up to and including the threshold: 0.2 and 0.35 against 0.35 give the
// offer, 0.5 gives the video. Without a campaign even 0.01 gives the video.
INSTANTIATE_TEST_SUITE_P(
    Ways, BubbleGiftVideoTable,
    ::testing::Values(
        GiftVideoCase{"CampaignThresholdAboveTheValue", 0.2, 0.35, "offer bubble_gift BubbleGiftPopup 0.200000"},
        GiftVideoCase{"CampaignThresholdAtTheValue", 0.35, 0.35, "offer bubble_gift BubbleGiftPopup 0.350000"},
        GiftVideoCase{"CampaignThresholdBelowTheValue", 0.5, 0.35, "video bubble_gift BubbleGiftPopup"},
        GiftVideoCase{"NoCampaign", 0.01, std::nullopt, "video bubble_gift BubbleGiftPopup"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Corvella::Tillora::Testing
