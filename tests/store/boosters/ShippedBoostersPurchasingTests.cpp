// The booster offer as the game ships it: a fresh player is in the feature's segment, the hammer's campaign runs on
// any day of the years the game is played with its three offers, and its money offer finds its option on the
// shipped BoosterPromotion page.

#include "BoostersPurchasingWorld.h"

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

using World = BoostersPurchasingWorld;

std::string ShippedBoostersDataSet(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedBoostersPurchasing, AFreshPlayerIsOfferedTheHammersThreeOffersOnAnyDayOfTheGame) {
    const Json::JsonValue segments = Json::JsonText::Parse(ShippedBoostersDataSet("segments.json"));
    const auto segment = std::find_if(segments["segments"].begin(), segments["segments"].end(), [](const auto& s) {
        return s["id"] == BoostersPurchasingFeature::FeatureSegment;
    });
    ASSERT_NE(segment, segments["segments"].end());
    EXPECT_EQ((*segment)["e"], "true") << "every player is in the feature's segment";

    // The first day of the window, a day of the game's years, and its last day.
    for (const std::int64_t day : {1767225600LL, 1798761600LL, 2082758400LL - 86400}) {
        SCOPED_TRACE(day);
        World world;
        world.clock->Advance(std::chrono::seconds(day - World::Seconds(0)));
        *world.records->config =
            Json::FieldBased::FromJson<BoostersPurchasingConfig>(ShippedBoostersDataSet("boostersPurchasing.json"));
        world.pagesProvider->record = ReadPaymentConfig(ShippedBoostersDataSet("pp.json"));
        world.pages->Reset(world.pagesProvider->record.get());
        const auto feature = world.Start();

        std::shared_ptr<const BoostersPurchasingCampaign> campaign;
        ASSERT_TRUE(feature->TryGetCampaign(SkuId::Hammer, campaign));
        const auto& items = campaign->CampaignItems();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0]->Type(), BoostersPurchasingType::Coins);
        EXPECT_EQ(items[0]->PriceCoins(), 300);
        EXPECT_EQ(items[1]->Type(), BoostersPurchasingType::ADS);
        EXPECT_EQ(items[2]->Type(), BoostersPurchasingType::USD);
        const auto option = items[2]->PpOption();
        ASSERT_TRUE(option) << "the money offer's option is on the shipped page";
        EXPECT_EQ(option->Id(), 10801);
        EXPECT_EQ(option->Bundle()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)),
                  items[2]->RewardSkuItem().Amount);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
