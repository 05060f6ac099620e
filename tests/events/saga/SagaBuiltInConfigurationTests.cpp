// The saga's built-in data set (resources/configuration/saga.json): on for every player, a trial of three levels for
// a new player from main level 3, 60 s after the first start, whose saga level 2 pays 100 coins once, then a trial
// every two hours.

#include "SagaTestSupport.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Corvella::Tillora::SagaTesting {
namespace {

// Reads the real file from the resources directory, so a change to its numbers that breaks the
// expectations below fails here.
std::string ShippedSagaRecord() {
    std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "saga.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SagaBuiltInTest : public ::testing::Test, public SagaWorld {};

TEST_F(SagaBuiltInTest, TheShippedSagaIsOnForEveryPlayer) {
    const auto config = Json::FieldBased::FromJson<SagaConfig>(ShippedSagaRecord());
    EXPECT_EQ(config.sg, Segments::LogicGate::And);
    EXPECT_EQ(config.s, (std::vector<std::int32_t>{0}));
    records->Set("saga", config);
    // A brand-new player has the feature on and a campaign in hand, yet the track is closed: being
    // enabled and being open are separate checks.
    player->SetLevel(0);
    const auto feature = Start();
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    ASSERT_NE(feature->Campaign(), nullptr);
    EXPECT_FALSE(feature->Campaign()->IsSagaLevelsAccessible()) << "a new player is below main level 3";
}

TEST_F(SagaBuiltInTest, ItOpensThreeLevelsAMinuteAfterTheFirstStartFromMainLevel3AndPaysLevel2Once) {
    records->Set("saga", Json::FieldBased::FromJson<SagaConfig>(ShippedSagaRecord()));
    player->SetLevel(2);
    auto feature = Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    auto campaign = feature->Campaign();
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->IsTrial());
    EXPECT_EQ(campaign->MaxLevel(), 30);
    EXPECT_EQ(campaign->TrialLevelsCount(), 3);
    EXPECT_EQ(campaign->TimeUntilTrialUnlock(), std::chrono::seconds(60));
    // The delay alone does not open the track. At main level 2 it stays closed after the 60 s;
    // reaching 3 and one Step make the trial ready.
    Wait(std::chrono::seconds(60));
    EXPECT_FALSE(campaign->IsSagaLevelsAccessible()) << "below main level 3";
    player->SetLevel(3);
    feature->Step();
    EXPECT_TRUE(campaign->IsTrialReady());

    const std::int64_t coins = Coins();
    Win(1);
    EXPECT_EQ(Win(2).GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 100);
    // After the restart level 2 is already passed in the saved state, so completing it again is no
    // progress and the coins stay at 100 in all.
    feature = Restart();
    SkuBundle again;
    EXPECT_FALSE(feature->CompleteLevel(2, LevelFunnel(), again));
    EXPECT_EQ(Coins() - coins, 100);
    // The third win uses up the trial's three levels: one trial is completed, and the wait for the
    // next is two hours in place of 60 s.
    Win(3);
    EXPECT_EQ(feature->CompletedTrialsCount(), 1);
    EXPECT_EQ(feature->Campaign()->TimeUntilTrialUnlock(), std::chrono::hours(2));
    EXPECT_EQ(feature->Campaign()->TrialLevelsCount(), 3);
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
