// The choice between the low-eCPM offer and the rewarded video: the offer only when the offers' campaign takes a
// video of the value quoted for the video's own placement, under the offer's names (else the video's), and either
// way the caller's reward and closed steps reach the player once.

#include "ads/actions/LowEcpmRVAction.h"
#include "ads/actions/RewardedVideoChoice.h"
#include "ads/actions/RewardedVideoFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

struct ChoiceCase {
    std::string name;
    bool offersSeam;
    // The campaign's threshold; none: no campaign runs.
    std::optional<double> threshold;
    // The offer named apart from the video (as the choices popup does), or under the video's names.
    bool offerNames;
    // What is shown, before the reward and the end.
    std::string shown;
};

class RewardedVideoChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RewardedVideoChoiceTable, TheOfferTakesOnlyAVideoItsCampaignTakesAndTheCallersStepsRunOnce) {
    const ChoiceCase& c = GetParam();
    std::vector<std::string> lines;
    auto videos = std::make_shared<QuotingVideos>();
    videos->lines = &lines;
    // The video's placement quotes 0.5; the offer's a value every campaign takes, which must not decide.
    videos->ecpms = {{"Choices", 0.5}, {"BoostersPurchasing", 0.01}};
    std::shared_ptr<PresentingOffers> offers;
    if (c.offersSeam) {
        offers = std::make_shared<PresentingOffers>();
        offers->lines = &lines;
        if (c.threshold) {
            offers->campaign = std::make_shared<ThresholdCampaign>(*c.threshold);
        }
    }
    RewardedVideoRequest request{
        .ads = videos,
        .offers = offers,
        .adPlacement = "Choices",
        .sender = "ChoicesCoinOrAdsPopup",
        .rewardStep = [&] { lines.push_back("reward"); },
        .closedStep = [&](bool rewarded) { lines.push_back(rewarded ? "closed rewarded" : "closed"); }};
    if (c.offerNames) {
        request.offerPlacementType = "BoostersPurchasing";
        request.offerSender = "ads_boostersPurchasing_item";
    }
    const UiActionPtr action = ChooseRewardedVideoAction(std::move(request));
    ASSERT_NE(action, nullptr);
    auto running = action->InvokeAsync({});
    ASSERT_THAT(lines, ElementsAre(c.shown));
    if (const auto offer = std::dynamic_pointer_cast<LowEcpmRVAction>(action)) {
        EXPECT_DOUBLE_EQ(offer->Ecpm(), 0.5);
        offers->take();
        offers->take();
    } else {
        videos->payOut();
        videos->payOut();
    }
    EXPECT_THAT(lines, ElementsAre(c.shown, "reward", "closed rewarded"));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, RewardedVideoChoiceTable,
    ::testing::Values(ChoiceCase{"CampaignTakesTheVideosValue", true, 0.5, true,
                                 "offer BoostersPurchasing ads_boostersPurchasing_item 0.500000"},
                      ChoiceCase{"CampaignTakesItUnderTheVideosNames", true, 0.8, false,
                                 "offer Choices ChoicesCoinOrAdsPopup 0.500000"},
                      ChoiceCase{"CampaignThresholdBelowTheVideosValue", true, 0.49, true,
                                 "video Choices ChoicesCoinOrAdsPopup"},
                      ChoiceCase{"NoCampaign", true, std::nullopt, true, "video Choices ChoicesCoinOrAdsPopup"},
                      ChoiceCase{"NoOffersSeam", false, 0.8, true, "video Choices ChoicesCoinOrAdsPopup"}),
    [](const auto& info) { return info.param.name; });

TEST(RewardedVideoChoice, WithoutVideosTheValueIsNoneAndACampaignTakesIt) {
    std::vector<std::string> lines;
    auto offers = std::make_shared<PresentingOffers>();
    offers->lines = &lines;
    offers->campaign = std::make_shared<ThresholdCampaign>(0.0);
    const UiActionPtr action =
        ChooseRewardedVideoAction({.offers = offers, .adPlacement = "Booster1", .sender = "BuyBoostersByCoinsPopup"});
    auto running = action->InvokeAsync({});
    EXPECT_THAT(lines, ElementsAre("offer Booster1 BuyBoostersByCoinsPopup 0.000000"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
