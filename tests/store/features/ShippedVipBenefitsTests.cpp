// The VIP benefits as the game ships them: every player is in the feature; a player who is not a subscriber
// (segment 61) gets the offer's campaign (the weekly and the monthly plan of the shipped VIPSubscription page, the
// store's VIP card, no benefit), a subscriber (segment 60) the benefits' campaign (x1.5 level rewards, x2 brilliance,
// no ads), on any day of the years the game is played; the two segments ask the VipSubscriber property.

#include "store/features/VipBenefitsWorld.h"

#include "store/features/VipBenefitsExtensions.h"
#include "store/pages/PaymentPageOption.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvella::Tillora::Testing {
namespace {

std::string ShippedVipDataSet(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedVipBenefits, SubscribersAndTheOthersEachGetTheirCampaignOnAnyDayOfTheGame) {
    const Json::JsonValue segments = Json::JsonText::Parse(ShippedVipDataSet("segments.json"));
    for (const auto& [id, expression] : {std::pair{VipWorldSubscribers, "pe$and|VipSubscriber:true"},
                                         {VipWorldNotSubscribers, "pe$and|VipSubscriber:false"}}) {
        const auto segment = std::find_if(segments["segments"].begin(), segments["segments"].end(),
                                          [id = id](const auto& s) { return s["id"] == id; });
        ASSERT_NE(segment, segments["segments"].end()) << id;
        EXPECT_EQ((*segment)["e"], expression);
    }
    const struct {
        std::int32_t segment;
        std::int32_t campaign;
        float words, brilliance;
        bool noAds, storeCard;
    } cases[] = {
        {VipWorldNotSubscribers, 3, 0.0F, 0.0F, false, true},
        {VipWorldSubscribers, 4, 1.5F, 2.0F, true, false},
    };
    // The first day of the window, a day of the game's years, and its last day.
    for (const std::int64_t day : {1767225600LL, 1798761600LL, 2082758400LL - 86400}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(day) + " segment " + std::to_string(c.segment));
            VipWorld world;
            world.clock->Advance(std::chrono::seconds(day - NowSeconds()));
            world.segments->members = {{0, 0}, {c.segment, 0}};
            world.records->Set("vip_benefits",
                               Json::FieldBased::FromJson<VipBenefitsConfig>(ShippedVipDataSet("vip_benefits.json")));
            auto provider = std::make_shared<PaymentDataProvider>();
            provider->record = ReadPaymentConfig(ShippedVipDataSet("pp.json"));
            world.pages =
                std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, world.player);
            world.pages->Reset(provider->record.get());
            world.Start();
            const auto campaign = world.feature->ActiveCampaign();
            ASSERT_NE(campaign, nullptr);
            EXPECT_EQ(campaign->Id(), c.campaign);
            EXPECT_EQ(campaign->WordGameRewardMultiplier(), c.words);
            EXPECT_EQ(campaign->BrilliancePointsMultiplier(), c.brilliance);
            EXPECT_EQ(campaign->NoAdsEnabled(), c.noAds);
            EXPECT_EQ(VipBenefitsExtensions::ShowsStoreOffer(*world.feature), c.storeCard);
            // The plans are the shipped page's weekly and monthly subscriptions, each with sign-up coins.
            const auto query =
                world.pages->GetPaymentOptions(PaymentPageTypes::VIPSubscription, *world.segments->Query());
            const SubscriptionBillingPeriod periods[] = {SubscriptionBillingPeriod::Weekly,
                                                         SubscriptionBillingPeriod::Monthly};
            ASSERT_EQ(campaign->PaymentOptions().size(), 2U);
            for (std::size_t i = 0; i < 2; ++i) {
                PaymentPage::OptionPtr option;
                ASSERT_TRUE(query.TryGetOptionByGroup(campaign->PaymentOptions()[i], option));
                EXPECT_TRUE(option->IsSubscription());
                EXPECT_EQ(option->SubscriptionBillingPeriod(), periods[i]);
                EXPECT_GT(option->Bundle()->GetSkuAmount(VipWorldSku(SkuId::Coins)), 0);
            }
            EXPECT_EQ(campaign->SavingPerPaymentOption(), (std::vector<std::int32_t>{0, 25}));
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
