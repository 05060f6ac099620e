// The in-game boosters campaign read from the configuration: which boosters unlock at a level, the first
// unlock's grant, the on-the-spot price, and the built-in data set bringing all five in the first levels.

#include "challenges/InGameBoostersFeature.h"

#include "framework/core/Clock.h"
#include "player/state/PlayerTestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Tillora::Testing {
namespace {

constexpr const char* Campaign = R"({"c": [{"id": 1, "bs": [
    {"bt": 0, "minl": 3, "maxl": 5, "fra": 2, "ibp": 120, "itr": true},
    {"bt": 7, "minl": 1, "maxl": 100, "fra": 0, "ibp": 0}]}]})";

class InGameBoostersTest : public ::testing::Test {
protected:
    void Give(SkuId sku, std::int64_t amount) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount), "Test", "test", nullptr,
                                SkuTransactionFlags::None, 0);
    }
    std::int64_t Balance(SkuId sku) const { return player->Inventory().GetSkuAmount(sku); }
    std::shared_ptr<InGameBoostersFeature> Feature(const std::optional<std::string>& text, bool kept = false) {
        return InGameBoostersFeature::FromText(
            text, std::shared_ptr<PlayerInventory>(player, &player->Inventory()), nullptr,
            kept ? std::shared_ptr<IKeyValueStorage>(player, &player->Vars()) : nullptr);
    }

    std::shared_ptr<Player2> player = MakeTestPlayer(std::make_shared<ManualClock>());
};

TEST_F(InGameBoostersTest, ABoosterUnlocksInsideItsLevelRangeGrantingItsFirstAmountOnce) {
    auto feature = Feature(Campaign);
    InGameBooster booster;
    EXPECT_FALSE(feature->TryActivateBooster(SkuId::Hammer, 2));
    EXPECT_FALSE(feature->TryGetActiveBooster(SkuId::Hammer, booster));
    EXPECT_TRUE(feature->TryActivateBooster(SkuId::Hammer, 3));
    EXPECT_EQ(Balance(SkuId::Hammer), 2);
    // Once unlocked it stays so, outside its range too, and grants nothing more.
    EXPECT_TRUE(feature->TryActivateBooster(SkuId::Hammer, 9));
    EXPECT_EQ(Balance(SkuId::Hammer), 2);
    ASSERT_TRUE(feature->TryGetActiveBooster(SkuId::Hammer, booster));
    EXPECT_TRUE(booster.IsInstantBuyBooster());
    EXPECT_EQ(booster.InstantBuyPrice(), 120);
    EXPECT_TRUE(booster.IsTutorialRequired());
}

TEST_F(InGameBoostersTest, AnUnlockKeptInThePlayersVariablesIsNotGrantedAgainInTheNextSession) {
    Feature(Campaign, true)->TryActivateBooster(SkuId::Hammer, 4);
    EXPECT_EQ(Balance(SkuId::Hammer), 2);
    std::string kept;
    EXPECT_TRUE(player->Vars().TryGetValue("in_game_booster_Hammer", kept));

    auto next = Feature(Campaign, true);
    EXPECT_TRUE(next->TryActivateBooster(SkuId::Hammer, 4));
    EXPECT_EQ(Balance(SkuId::Hammer), 2);
    InGameBooster booster;
    EXPECT_TRUE(next->TryGetActiveBooster(SkuId::Hammer, booster));
}

TEST_F(InGameBoostersTest, ABoosterOutsideTheCampaignUnlocksOnlyWhenOwned) {
    auto feature = Feature(Campaign);
    EXPECT_FALSE(feature->TryActivateBooster(SkuId::Fireworks, 4));
    Give(SkuId::Fireworks, 1);
    EXPECT_TRUE(feature->TryActivateBooster(SkuId::Fireworks, 4));
    InGameBooster booster;
    EXPECT_FALSE(feature->TryGetActiveBooster(SkuId::Fireworks, booster));
    EXPECT_FALSE(feature->TryActivateBooster(SkuId::Coins, 4));
}

TEST_F(InGameBoostersTest, AnInstantBuyNeedsAnUnlockedPricedBoosterAndTheCoins) {
    auto feature = Feature(Campaign);
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Hammer));
    feature->TryActivateBooster(SkuId::Hammer, 4);
    Give(SkuId::Coins, 119);
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Hammer));
    Give(SkuId::Coins, 1);
    EXPECT_TRUE(feature->TryInstantBuyBooster(SkuId::Hammer));
    EXPECT_EQ(Balance(SkuId::Coins), 120);
    feature->TryActivateBooster(SkuId::Bomb, 4);
    EXPECT_FALSE(feature->TryInstantBuyBooster(SkuId::Bomb));
}

TEST_F(InGameBoostersTest, AnUnreadableOrMissingDataSetLeavesNoCampaign) {
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("{not json"), std::optional<std::string>(R"({"c": 3})"),
          std::optional<std::string>()}) {
        auto feature = Feature(text);
        std::shared_ptr<const InGameBoostersCampaign> campaign;
        EXPECT_FALSE(feature->TryGetCampaign(campaign)) << text.value_or("none");
        EXPECT_FALSE(feature->TryActivateBooster(SkuId::Hammer, 3));
    }
}

TEST_F(InGameBoostersTest, TheBuiltInCampaignBringsAllFiveInLevelBoostersByLevelSix) {
    std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "inGameBoosters.json");
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    auto feature = Feature(text.str());
    std::shared_ptr<const InGameBoostersCampaign> campaign;
    ASSERT_TRUE(feature->TryGetCampaign(campaign));
    EXPECT_EQ(campaign->boosters.size(), 5u);
    EXPECT_FALSE(feature->TryActivateBooster(SkuId::Hammer, 1));
    for (SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Fireworks, SkuId::InGamePecker, SkuId::Bomb}) {
        EXPECT_TRUE(feature->TryActivateBooster(sku, 6)) << ToString(sku);
        EXPECT_GT(Balance(sku), 0) << ToString(sku);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
