// The built-in rolling puzzle as the game ships it: a fresh player is in its campaign's segments, its money step
// finds its option on the shipped RollingPuzzle page (115), and its start trigger waits for the second level.

#include "promotions/rolling/RollingWorld.h"

#include "store/pages/PaymentPagesTestSupport.h"
#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"
#include "store/pages/PaymentPageOption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

// Reads the file byte for byte. A file that cannot be opened gives an empty text and no error
// here, so the trouble shows up only in the parsing or the checks that follow.
std::string ShippedRollingData(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedRollingPuzzleTest, AFreshPlayerGetsTheCampaignWithItsMoneyStepsOptionAndTheStartWaitsForLevelTwo) {
    RollingWorld world;
    auto provider = std::make_shared<Tillora::Testing::PaymentDataProvider>();
    provider->record = Tillora::Testing::ReadPaymentConfig(ShippedRollingData("pp.json"));
    // Replaces the world's small built-in pages with the shipped ones. This has to come before
    // StartPuzzle, because the option lookup keeps the collection it finds at the start.
    world.pages = std::make_shared<PaymentPageCollection>(std::make_shared<Tillora::Testing::MapConfiguration>(),
                                                          provider, world.player);
    world.pages->Reset(provider->record.get());
    world.records->Set("rolling_puzzle",
                       Json::FieldBased::FromJson<RollingPuzzleOfferConfig>(ShippedRollingData("rolling_puzzle.json")));
    // Set before the start, so that the campaign is chosen for a player of level 1.
    world.player->SetLevel(1);
    world.StartPuzzle();
    const auto campaign = world.ActivePuzzle();
    ASSERT_NE(campaign, nullptr) << "the campaign builds and a fresh player is in its segments";
    EXPECT_TRUE(campaign->ShowLobbyIcon());
    ASSERT_EQ(campaign->Offers().size(), 3u);
    // Offer 3 is the step paid with real money; the null checks are ASSERTs because the lines
    // after them use the pointers.
    const RollingPuzzleOffer* money = campaign->GetOfferById(3);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetType(false), MultiPromotionOfferType::Hard);
    ASSERT_NE(money->PpOption(), nullptr) << "group 201 on page 115";
    EXPECT_EQ(money->PpOption()->Id(), 11501);
    EXPECT_EQ(money->PpOption()->ProductId().value_or(""), "com.pellimorepob.2");
    EXPECT_EQ(money->PpOption()->PriceUsd().ToString(), "2.99");

    // The level alone decides here: the same Login trigger is refused at level 1 and accepted at
    // level 2.
    EXPECT_FALSE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::Login)) << "a new player's first start";
    world.player->SetLevel(2);
    EXPECT_TRUE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::Login));
    EXPECT_FALSE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::Login)) << "an hour between two openings";
    // The clock is moved by hand, so the next try right after the accepted one falls in the same
    // hour. 61 minutes puts it just past the limit.
    world.clock->Advance(std::chrono::minutes(61));
    EXPECT_TRUE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::Login));
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
