// The in-level reward items: which items a level gets over a run of levels, the spawn rules, custom campaigns,
// the saved capacities (format 0 included) and the award of a won level.

#include "InLevelTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Offers = std::vector<std::vector<std::int64_t>>;

// Runs the in-level reward items through an InGameRewardsWorld, where StartLevel returns the coins
// of the items offered at the player's current level. Campaigns and saved text go in before Start,
// custom campaigns are registered on the started feature, and the counters live in the player
// record, so a new Start continues them. The tests follow that path from schedule to save, restore
// and award. The island item built here has period 0 and wait 5, with which an ordinary item would
// not appear in the first levels, so seeing it offered proves that both are ignored.
InGameRewardItemDto IslandItem(std::int64_t coins) {
    return RewardItem(0, 5, 5, coins, true);
}

struct ScheduleCase {
    const char* name;
    std::vector<InGameRewardCampaignDto> campaigns;
    // The levels have island words.
    bool island;
    // What the levels 1, 2, ... are offered, by the items' coins.
    Offers offers;
};

class InGameRewardsScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

// One feature lives through all levels of a case, so what a level offers depends on the levels
// before it. The number of expected entries sets how many levels are played.
TEST_P(InGameRewardsScheduleTest, OffersTheItemsOfEachLevel) {
    const ScheduleCase& c = GetParam();
    InGameRewardsWorld world;
    for (const auto& campaign : c.campaigns) {
        world.Add(campaign);
    }
    auto feature = world.Start();
    Offers offers;
    for (std::size_t level = 1; level <= c.offers.size(); ++level) {
        world.player->SetLevel(static_cast<std::int32_t>(level));
        offers.push_back(world.StartLevel(*feature, c.island));
    }
    EXPECT_EQ(offers, c.offers);
}

// Wait and period add up from the level of first selection: wait 2 and period 3 give levels 3, 6
// and 9, while wait 0 and period 2 give 1 and 3. An appearance uses up one capacity, so an item
// with capacity 2 is gone from level 3 on. In TheLowerIdOnly campaign 2 is added first, which
// shows that the id decides and not the order of adding.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, InGameRewardsScheduleTest,
    ::testing::Values(
        // First selected at level 1: shown first after two levels, then every third.
        ScheduleCase{"EveryThirdAfterTwo",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(3, 2)})},
                     false,
                     {{}, {}, {15}, {}, {}, {15}, {}, {}, {15}}},
        ScheduleCase{"NoWaitShownInTheFirstLevel",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(2, 0)})},
                     false,
                     {{15}, {}, {15}, {}}},
        ScheduleCase{"PeriodZeroNever", {InGameRewardsWorld::Campaign(1, {RewardItem(0, 0)})}, false, {{}, {}, {}}},
        ScheduleCase{
            "NegativePeriodNever", {InGameRewardsWorld::Campaign(1, {RewardItem(-2, 0)})}, false, {{}, {}, {}}},
        ScheduleCase{
            "CapacityRunsOut", {InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 2)})}, false, {{15}, {15}, {}, {}}},
        ScheduleCase{"TheNextItemAfterACompletedOne",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 1, 10), RewardItem(1, 0, 1, 20)})},
                     false,
                     {{10}, {20}, {}}},
        // Both valid: only the lower id gives an item, until its item is completed.
        ScheduleCase{"TheLowerIdOnly",
                     {InGameRewardsWorld::Campaign(2, {RewardItem(1, 0, 5, 20)}),
                      InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 1, 10)})},
                     false,
                     {{10}, {20}, {20}}},
        // An island item ignores its period and wait, and keeps the non-island items out.
        ScheduleCase{"AnIslandLevelGetsOnlyTheIslandItem",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(1, 0), IslandItem(40)})},
                     true,
                     {{40}, {40}}},
        ScheduleCase{"NoIslandWordsNoIslandItem",
                     {InGameRewardsWorld::Campaign(1, {IslandItem(40), RewardItem(1, 0)})},
                     false,
                     {{15}, {15}}},
        // A campaign without segments has no first segment to test: it is never offered.
        ScheduleCase{"NoSegmentsNeverOffered",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 5, 10)}, {}),
                      InGameRewardsWorld::Campaign(2, {RewardItem(1, 0, 5, 20)})},
                     false,
                     {{20}, {20}}},
        ScheduleCase{"AnotherSegmentNeverOffered",
                     {InGameRewardsWorld::Campaign(1, {RewardItem(1, 0)}, {77})},
                     false,
                     {{}, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The campaign is dropped while the feature starts, so the count is already 0 before a level is
// played.
TEST(InGameRewardsFeatureTest, ACampaignWithoutSegmentsIsLoggedAtInitialization) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(4, {RewardItem(1, 0)}, {}));
    auto feature = world.Start();
    EXPECT_EQ(feature->Campaigns().Count(), 0);
    EXPECT_TRUE(world.Logged("[InGameReward] campaign 4 names no segment and is never offered"));
}

// An item with period 1 and no wait is due at the first level, so the empty offer comes from the
// player's segments and not from the schedule.
TEST(InGameRewardsFeatureTest, OutsideItsSegmentNoLevelGetsItems) {
    InGameRewardsWorld world;
    world.segments->members = {0};
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0)}));
    auto feature = world.Start();
    EXPECT_TRUE(world.StartLevel(*feature).empty());
}

struct MovesCase {
    std::int32_t group;
    std::int32_t words;
    std::int32_t moves;
};

// A rule reads group, word count, moves. The fourth rule repeats group 3 with 8 words, and the
// earlier one wins, giving 3 and not 9. A group without the word count (3/7) and an unknown group
// (4/8) both give 0 moves.
TEST(InGameRewardsFeatureTest, GetMaxMovesTakesTheFirstRuleOfTheGroupForTheWordCount) {
    InGameRewardsWorld world;
    world.records->config->rules = std::vector<ItemSpawnRule>{{3, 8, 3}, {5, 8, 7}, {3, 6, 2}, {3, 8, 9}};
    auto feature = world.Start();
    const std::vector<MovesCase> cases{{3, 8, 3}, {3, 6, 2}, {5, 8, 7}, {3, 7, 0}, {4, 8, 0}};
    for (const MovesCase& c : cases) {
        EXPECT_EQ(feature->GetMaxMoves(c.group, c.words), c.moves) << c.group << "/" << c.words;
    }
    // The repeated rule is shadowed in the lookup but not removed, so group 3 still holds three
    // rules.
    ASSERT_EQ(feature->Rules().at(3).size(), 3U);
    EXPECT_EQ(feature->Rules().at(3)[1].level_words, 6) << "a group keeps the configuration order";
}

// The campaign id is fixed, so two calls describe the same custom campaign even when their other
// values differ.
InGameRewardItem::CustomValues WeeklyLetters(std::int32_t capacity) {
    InGameRewardItem::CustomValues values;
    values.CampaignId = 1000000;
    values.Capacity = capacity;
    values.ImpressionsPeriod = 1;
    values.JumpsRulesGroupId = 2;
    values.Reward = std::make_shared<const SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50));
    return values;
}

TEST(InGameRewardsFeatureTest, ACustomCampaignAddsItsItemBesideTheConfiguredOneAndOnlyOnce) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0)}));
    auto feature = world.Start();
    feature->CreateCustomCampaign(WeeklyLetters(2));
    auto second = WeeklyLetters(9);
    // Period 0 would keep the item from appearing at all, and the capacity of 9 would keep it
    // going at level 3. Either value taking effect would change the offers below, where 50 appears
    // at levels 1 and 2 and then runs out.
    second.ImpressionsPeriod = 0;
    feature->CreateCustomCampaign(second);
    Offers offers;
    for (std::int32_t level = 1; level <= 3; ++level) {
        world.player->SetLevel(level);
        offers.push_back(world.StartLevel(*feature));
    }
    EXPECT_EQ(offers, (Offers{{15, 50}, {15, 50}, {15}})) << "the second registration changed nothing";
}

// The end is the start of the current UTC day plus one day: a campaign made at 15:30 ends at 00:00
// that night, and one made exactly at midnight gets a full 24 hours. Comparing the start for
// equality relies on the world's clock standing still.
TEST(InGameRewardsFeatureTest, ACustomCampaignRunsToTheNextUtcMidnight) {
    InGameRewardsWorld world;
    auto feature = world.Start();
    feature->CreateCustomCampaign(WeeklyLetters(2));
    world.StartLevel(*feature);
    ASSERT_EQ(feature->ActiveCampaigns().size(), 1U);
    const auto& campaign = *feature->ActiveCampaigns().front();
    const UtcTime now = world.clock->UtcNow();
    EXPECT_EQ(campaign.StartTime(), now);
    EXPECT_EQ(campaign.EndTime(), UtcTime(std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1)));
}

TEST(InGameRewardsFeatureTest, ARestartContinuesTheCapacitiesAndTheSchedule) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(2, 0, 3)}));
    Offers offers;
    // Level 2 stays empty only if the schedule survives the restart, since a newly selected item
    // without a wait would be shown at once. Level 7 is due by the period, but the capacity of 3
    // went to levels 1, 3 and 5, so it is empty only if the capacity survives too.
    for (std::int32_t level = 1; level <= 7; ++level) {
        // A new start before every level.
        auto feature = world.Start();
        world.player->SetLevel(level);
        offers.push_back(world.StartLevel(*feature));
    }
    EXPECT_EQ(offers, (Offers{{15}, {}, {15}, {}, {15}, {}, {}}));
}

struct RestoreCase {
    const char* name;
    std::string saved;
    std::int32_t capacity;
    std::int32_t firstShowLevel;
};

class InGameRewardsRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

// The campaign has two items while the saved entries describe the first alone, so the second must
// keep its configured 3.
TEST_P(InGameRewardsRestoreTest, RestoresTheSavedCountersOfTheActiveCampaigns) {
    const RestoreCase& c = GetParam();
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 3), RewardItem(1, 0, 3, 20)}));
    world.player->Features().SetValue("InGameReward", c.saved);
    auto feature = world.Start();
    std::shared_ptr<InGameRewardsCampaign> campaign;
    ASSERT_TRUE(feature->Campaigns().TryGetCampaign(1, campaign));
    EXPECT_EQ(campaign->Items()[0]->Capacity(), c.capacity);
    EXPECT_EQ(campaign->Items()[0]->FirstTimeShowLevel(), c.firstShowLevel);
    EXPECT_EQ(campaign->Items()[1]->Capacity(), 3) << "an entry shorter than the items leaves the rest";
}

// A saved capacity is capped at the configured one: 9 becomes 3, while the level 4 beside it is
// still taken. A first show level of -1 means that nothing was restored, as with an entry of
// another campaign or text that breaks off.
INSTANTIATE_TEST_SUITE_P(
    States, InGameRewardsRestoreTest,
    ::testing::Values(RestoreCase{"Saved", R"({"v":1,"ircs":[{"cid":1,"it":[{"icap":2,"il":4}]}]})", 2, 4},
                      RestoreCase{"AboveTheConfiguredCapacity",
                                  R"({"v":1,"ircs":[{"cid":1,"it":[{"icap":9,"il":4}]}]})", 3, 4},
                      RestoreCase{"AnotherCampaign", R"({"v":1,"ircs":[{"cid":2,"it":[{"icap":1,"il":4}]}]})", 3, -1},
                      RestoreCase{"Legacy", R"({"v":0,"cid":1,"sid":0,"icap":[1],"l":6,"lcl":7})", 1, 6},
                      RestoreCase{"NotAState", R"({"v":1,"ircs":[{"cid":1,"it":)", 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InGameRewardsFeatureTest, ALegacyStateBecomesOneEntryValidForADayAndIsWrittenInTheNewForm) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0, 3)}));
    // No version is given here, and the state is still read as a legacy one, like the explicit
    // version 0 in the table above.
    world.player->Features().SetValue("InGameReward", R"({"cid":1,"sid":0,"icap":[2,5],"l":6,"lcl":7})");
    auto feature = world.Start();
    EXPECT_TRUE(world.Logged("[InGameReward] State is loaded from the legacy save."));
    ASSERT_TRUE(feature->LoadedState() && feature->LoadedState()->ircs);
    ASSERT_EQ(feature->LoadedState()->ircs->size(), 1U);
    const auto& entry = feature->LoadedState()->ircs->front();
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow());
    EXPECT_EQ(entry.sd, now);
    EXPECT_EQ(entry.ed, now + 86400);
    EXPECT_EQ(entry.lcl, 7);
    ASSERT_TRUE(entry.it);
    // The old form keeps a list of capacities but a single level, so both converted items get
    // level 6.
    ASSERT_EQ(entry.it->size(), 2U);
    EXPECT_EQ((*entry.it)[1].icap, 5);
    EXPECT_EQ((*entry.it)[1].il, 6);
    // The loaded state holds two items, but campaign 1 has one, so the written entry keeps the
    // capacity 2 and drops the 5.
    feature->UpdateSaveState();
    EXPECT_NE(world.FeatureState("InGameReward").find(R"({"v":1,"ircs":[{"cid":1,)"), std::string::npos);
    EXPECT_NE(world.FeatureState("InGameReward").find(R"("it":[{"icap":2,"il":6}])"), std::string::npos);
}

TEST(InGameRewardsFeatureTest, ACustomCampaignTakesItsSavedCountersOnlyInsideTheSavedWindow) {
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "inside" : "after");
        InGameRewardsWorld world;
        const std::int64_t now = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow());
        // The end of the window is exclusive: a save that ends exactly now no longer counts.
        const std::int64_t end = inside ? now + 60 : now;
        world.player->Features().SetValue("InGameReward", R"({"v":1,"ircs":[{"cid":1000000,"sd":)" +
                                                              std::to_string(now - 60) + R"(,"ed":)" +
                                                              std::to_string(end) + R"(,"it":[{"icap":3,"il":5}]}]})");
        auto feature = world.Start();
        feature->CreateCustomCampaign(WeeklyLetters(100));
        // Inside the window the item waits for level 5, so this start leaves its saved capacity at
        // 3. Otherwise the item is new and appears right away, which takes its 100 down to 99.
        world.StartLevel(*feature);
        ASSERT_EQ(feature->ActiveCampaigns().size(), 1U);
        const auto& item = *feature->ActiveCampaigns().front()->Items().front();
        // Restored, the item waits for level 5; new, it is shown at once (first show level 1 + no wait + 1).
        EXPECT_EQ(item.Capacity(), inside ? 3 : 99);
        EXPECT_EQ(item.FirstTimeShowLevel(), inside ? 5 : 2);
        EXPECT_EQ(
            world.Logged(R"([InGameReward]: Found save for Custom Campaign: "ID=1000000" - setup data from save)"),
            inside);
    }
}

// The campaign asks for a segment the player lacks, so its saved entry is not carried along. The
// state becomes an empty text, not a state with an empty list.
TEST(InGameRewardsFeatureTest, WithoutActiveCampaignsTheSavedStateIsEmptied) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0)}, {77}));
    world.player->Features().SetValue("InGameReward", R"({"v":1,"ircs":[{"cid":1,"it":[{"icap":2,"il":4}]}]})");
    auto feature = world.Start();
    feature->UpdateSaveState();
    EXPECT_EQ(world.FeatureState("InGameReward"), "");
}

TEST(InGameRewardsFeatureTest, AwardPaysABundleAndRecordsTheLevelAndAnEmptyOneChangesNothing) {
    InGameRewardsWorld world;
    world.Add(InGameRewardsWorld::Campaign(1, {RewardItem(1, 0)}));
    auto feature = world.Start();
    world.StartLevel(*feature);
    // Taken after the level start, which may itself write the state, so the comparison below sees
    // the effect of the award alone.
    const std::string staged = world.FeatureState("InGameReward");
    std::int32_t changes = 0;
    auto subscription = world.player->Changed().Subscribe([&changes] { ++changes; });

    feature->Award(4, SkuBundle(), nullptr);
    EXPECT_EQ(world.Coins(), 0);
    EXPECT_EQ(feature->LastCollectedLevel(), 0);
    EXPECT_EQ(world.FeatureState("InGameReward"), staged);
    EXPECT_EQ(changes, 0);

    // Two items of the same SKU add up to 30 coins. The counter was still 0 after the empty award,
    // so the single change counted below belongs to this call.
    feature->Award(4,
                   SkuBundle({SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 15),
                              SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 15)}),
                   nullptr);
    EXPECT_EQ(world.Coins(), 30);
    EXPECT_EQ(feature->LastCollectedLevel(), 4);
    EXPECT_NE(world.FeatureState("InGameReward").find(R"("lcl":4)"), std::string::npos);
    EXPECT_EQ(changes, 1) << "the coins and the state in one change of the player record";
}

} // namespace
} // namespace Corvella::Tillora::Testing
