// The end-level reward: which level-completed screens pay, which campaign runs, and which saved count it takes
// over.

#include "InLevelTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Plays the end-level reward through an EndLevelWorld: campaigns and any saved state go in first,
// Start builds the feature from them, and Screen stands for one level-completed screen and returns
// the coins it paid, 0 for none. The first table checks which levels pay, the second which saved
// count is taken over. Single tests cover the choice of campaign, the player's segments and a
// restart. The world holds the player record, so a second Start on it carries on from what the
// first feature saved.
struct ScreensCase {
    const char* name;
    std::int32_t capacity;
    std::int32_t period;
    // The player's level at each level-completed screen, in order.
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> paidAt;
};

class EndLevelRewardScreensTest : public ::testing::TestWithParam<ScreensCase> {};

TEST_P(EndLevelRewardScreensTest, PaysAtTheLevelsOfItsWindowWhileCapacityLasts) {
    const ScreensCase& c = GetParam();
    EndLevelWorld world;
    world.Add(EndLevelWorld::Campaign(1, c.capacity, c.period, 30));
    auto feature = world.Start();
    std::vector<std::int32_t> paidAt;
    for (const std::int32_t level : c.levels) {
        world.player->SetLevel(level);
        const std::int64_t coins = world.Screen(*feature);
        if (coins != 0) {
            EXPECT_EQ(coins, 30);
            paidAt.push_back(level);
        }
    }
    EXPECT_EQ(paidAt, c.paidAt);
    ASSERT_TRUE(feature->Model());
    // Capacity drops by one per payment, not per screen: a campaign of 5 that paid at levels 4, 5
    // and 6 is left with 2.
    EXPECT_EQ(feature->Model()->Capacity, c.capacity - static_cast<std::int32_t>(c.paidAt.size()));
}

// The window opens at the first level seen, not at a multiple of the period: period 3 from level
// 10 pays at 10, 13 and 16. Level 19 would be next, but the capacity of 3 is spent by then.
INSTANTIATE_TEST_SUITE_P(
    Windows, EndLevelRewardScreensTest,
    ::testing::Values(
        // A failed level replayed at the same player level pays nothing the second time.
        ScreensCase{"EveryThirdFromLevelTen", 3, 3, {10, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {10, 13, 16}},
        ScreensCase{"NoCapacity", 0, 1, {1, 2, 3}, {}},
        ScreensCase{"PeriodZeroOnlyTheFirstLevel", 5, 0, {4, 5, 6, 8}, {4}},
        ScreensCase{"PeriodMinusOneEveryLevel", 5, -1, {4, 5, 5, 6}, {4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// Campaign 1 ended 100 seconds ago and campaign 2 asks for segment 77, which the player lacks.
// Campaign 3 fits through its second segment, 0, and wins over campaign 4, which comes later.
TEST(EndLevelRewardFeatureTest, TheFirstCampaignInDatesAndSegmentsRuns) {
    EndLevelWorld world;
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow());
    world.Add(InLevelCampaign<EndLevelRewardCampaignDto>(1, {0}, now - 200, now - 100));
    world.Add(InLevelCampaign<EndLevelRewardCampaignDto>(2, {77}));
    auto third = EndLevelWorld::Campaign(3, 1, 1);
    third.s = std::vector<std::int32_t>{77, 0};
    world.Add(third);
    world.Add(EndLevelWorld::Campaign(4, 1, 1));
    auto feature = world.Start();
    ASSERT_TRUE(feature->ActiveCampaign());
    EXPECT_EQ(feature->ActiveCampaign()->Id, 3);
    EXPECT_EQ(feature->Model()->SegmentId, 77) << "the campaign's first segment is recorded";
    EXPECT_TRUE(world.Logged("[EndLevelReward] date not available for user for campaign with id: 1"));
}

// Segment 0 still satisfies the campaign, so it is the feature's own segment that is missing here.
TEST(EndLevelRewardFeatureTest, OutsideItsSegmentThePlayerIsNeverPaid) {
    EndLevelWorld world;
    world.segments->members = {0};
    world.Add(EndLevelWorld::Campaign(1, 3, 1));
    auto feature = world.Start();
    EXPECT_EQ(world.Screen(*feature), 0);
    EXPECT_EQ(world.Coins(), 0);
}

struct SavedCountCase {
    const char* name;
    std::string saved;
    // The capacity the active campaign 6 (capacity 4, first segment 0) counts from.
    std::int32_t capacity;
};

class EndLevelRewardSavedCountTest : public ::testing::TestWithParam<SavedCountCase> {};

TEST_P(EndLevelRewardSavedCountTest, TakesOverOnlyTheCountOfTheSameCampaignAndSegment) {
    const SavedCountCase& c = GetParam();
    EndLevelWorld world;
    world.Add(EndLevelWorld::Campaign(6, 4, 1));
    world.player->Features().SetValue("EndLevelReward", c.saved);
    auto feature = world.Start();
    ASSERT_TRUE(feature->Model());
    EXPECT_EQ(feature->Model()->CampaignId, 6);
    EXPECT_EQ(feature->Model()->Capacity, c.capacity);
    if (c.capacity == 4) {
        EXPECT_EQ(world.FeatureState("EndLevelReward"), R"({"cid":6,"sid":0,"cap":4,"l":-1,"lcl":-1})")
            << "a fresh count is saved at once";
    }
}

// The four readable states that follow the first one each differ from it in one field, and that is
// enough to drop the saved 1 and count from 4 again. Text that does not parse ends the same way,
// without failing the start.
INSTANTIATE_TEST_SUITE_P(
    States, EndLevelRewardSavedCountTest,
    ::testing::Values(SavedCountCase{"SameCampaign", R"({"cid":6,"sid":0,"cap":1,"l":3,"lcl":3})", 1},
                      SavedCountCase{"AnotherCampaign", R"({"cid":5,"sid":0,"cap":1,"l":3,"lcl":3})", 4},
                      SavedCountCase{"AnotherSegment", R"({"cid":6,"sid":9,"cap":1,"l":3,"lcl":3})", 4},
                      SavedCountCase{"NoCapacityRecorded", R"({"cid":6,"sid":0,"cap":-1,"l":3,"lcl":3})", 4},
                      SavedCountCase{"NoLevelRecorded", R"({"cid":6,"sid":0,"cap":1,"l":-1,"lcl":3})", 4},
                      SavedCountCase{"NotAState", "[1,2", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndLevelRewardFeatureTest, ARestartKeepsThePaymentOfTheLevelAndTheWindow) {
    EndLevelWorld world;
    world.Add(EndLevelWorld::Campaign(1, 3, 3));
    world.player->SetLevel(10);
    {
        auto feature = world.Start();
        EXPECT_EQ(world.Screen(*feature), 30);
    }
    // Both the paid level and the start of the window must come from the save: level 10 is not
    // paid again, and the next payment falls on 10 + 3 = 13.
    auto restarted = world.Start();
    EXPECT_EQ(world.Screen(*restarted), 0) << "paid at this level before the restart";
    world.player->SetLevel(12);
    EXPECT_EQ(world.Screen(*restarted), 0);
    world.player->SetLevel(13);
    EXPECT_EQ(world.Screen(*restarted), 30);
    EXPECT_EQ(world.Coins(), 60);
}

} // namespace
} // namespace Corvella::Tillora::Testing
