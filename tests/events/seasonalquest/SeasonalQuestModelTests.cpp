/*
 * Checks the seasonal quest's text and record formats, its progress through levels, its three
 * kinds of reward claim and the helpers that read stamps and pick quests. The text, stamp and
 * offer tests use plain values, while the model tests build a quest over the fixture's player and
 * fake host. Picked-up items pass from the quest's cache into the player's inventory, from which a
 * level-up spends them. The quest also has its own item counter, which these tests set by hand
 * after the inventory changes. Claims are judged by their listener's answers, the coins held, the
 * level flags and the record the host stored.
 */
#include "SeasonalQuestTestSupport.h"

#include "player/record/PlayerTime.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Reward = SeasonalQuestLevelRewardType;

// GoogleTest builds a new object for each test, so the player, host and pass flag start fresh
// every time.
class SeasonalQuestModelTest : public ::testing::Test, public QuestFixture {};

// The first five fields are required: id, pass bundle, free bundle, items required and quest id.
// After them come four flags, the video bundle and the segments.
TEST(SeasonalQuestLevelTextTest, LevelTextsOfEveryLengthLoad) {
    struct Case {
        const char* text;
        bool reads;
        std::int32_t rvBundle;
        std::vector<std::int32_t> segments;
        bool free;
        bool pass;
        bool was;
        bool rv;
    };
    for (const Case& c : {
             // With no tenth field the video bundle falls back to the free one, 12 here; the rows
             // that carry the field read 14. Absent or empty segments become {0}.
             Case{"3,11,12,40,1", true, 12, {0}, false, false, false, false},
             Case{"3,11,12,40,1,True,False,True,True", true, 12, {0}, true, false, true, true},
             Case{"3,11,12,40,1,False,True,False,False,14", true, 14, {0}, false, true, false, false},
             Case{"3,11,12,40,1,True,True,True,False,14,4;7", true, 14, {4, 7}, true, true, true, false},
             Case{"3,11,12,40,1,True,True,True,False,14,", true, 14, {0}, true, true, true, false},
             Case{"3,11,12,40", false, 0, {}, false, false, false, false},
             Case{"3,eleven,12,40,1", false, 0, {}, false, false, false, false},
             Case{"3,11,12,40,1,maybe", false, 0, {}, false, false, false, false},
             Case{"3,11,12,40,1,True,True,True,False,14,4;x", false, 0, {}, false, false, false, false},
         }) {
        SCOPED_TRACE(c.text);
        ClientSeasonalQuestLevel level;
        // An ASSERT leaves the whole test, so rows after a mismatch are not run.
        ASSERT_EQ(level.FromCsv(c.text), c.reads);
        if (!c.reads) {
            EXPECT_EQ(level.id, 0) << "a text that does not read leaves the level as it was";
            // Rows that do not read carry 0 and {} as fillers, which are not compared.
            continue;
        }
        EXPECT_EQ(level.id, 3);
        EXPECT_EQ(level.bramwells_box_bundle, 11);
        EXPECT_EQ(level.box_bundle, 12);
        EXPECT_EQ(level.items_required, 40);
        EXPECT_EQ(level.campaign_id, 1);
        EXPECT_EQ(level.rv_box_bundle, c.rvBundle);
        EXPECT_EQ(level.box_segments, c.segments);
        EXPECT_EQ(level.freeBoxCollected, c.free);
        EXPECT_EQ(level.bramwellsBoxCollected, c.pass);
        EXPECT_EQ(level.wasCollected, c.was);
        EXPECT_EQ(level.rvBoxCollected, c.rv);
        // With an empty argument the free box can be enabled through segment 0 alone: {0} gives
        // true, {4, 7} gives false.
        EXPECT_EQ(level.IsFreeEnabled({}), c.segments == std::vector<std::int32_t>{0}) << "segment 0 is everyone";
    }
}

TEST(SeasonalQuestLevelTextTest, ALevelWritesElevenFieldsAndReadsBack) {
    ClientSeasonalQuestLevel level(TestLevel(2, 6));
    level.box_segments = std::vector<std::int32_t>{5, 9};
    level.bramwellsBoxCollected = true;
    level.wasCollected = true;
    // The pass bundle is written before the free one: level 2 has free 30, pass 31 and video 32,
    // so the text starts 2,31,30. Segments are joined by semicolons because commas part the
    // fields.
    EXPECT_EQ(level.ToCsv(), "2,31,30,6,1,False,True,True,False,32,5;9");
    ClientSeasonalQuestLevel read;
    ASSERT_TRUE(read.FromCsv(level.ToCsv()));
    EXPECT_EQ(read.ToCsv(), level.ToCsv());
    ClientSeasonalQuestLevel untouched(TestLevel(2, 6));
    // Empty text counts as read and returns true, unlike a text with too few fields, which returns
    // false.
    EXPECT_TRUE(untouched.FromCsv(""));
    EXPECT_EQ(untouched.items_required, 6) << "an empty text changes nothing";
}

TEST(SeasonalQuestItemsTextTest, ItemsRoundTripAndShortPartsAreSkipped) {
    ItemsCollected items;
    items.Set(1, 7);
    items.Set(4, 0);
    // A count of zero is still written, so an item that was set to 0 stays in the map after a
    // reload.
    EXPECT_EQ(items.ToCsv(), "1,7%x%4,0");
    ItemsCollected read;
    EXPECT_TRUE(read.FromCsv(items.ToCsv()));
    EXPECT_EQ(read.Items(), items.Items());

    // The part "3" has no count and the next part is empty, so both are skipped without an error;
    // "6,1,9" gives 6 → 1 and its third number is ignored. Items 1 and 4 from the earlier read are
    // gone, since a text with content replaces the map.
    EXPECT_TRUE(read.FromCsv("2,5%x%3%x%%x%6,1,9"));
    EXPECT_EQ(read.Items(), (std::map<std::int32_t, std::int32_t>{{2, 5}, {6, 1}}));
    // A count that is not a number makes the result false, yet the map is still replaced by the
    // parts that did read. False therefore does not mean that nothing changed.
    EXPECT_FALSE(read.FromCsv("2,x%x%8,2"));
    EXPECT_EQ(read.Items(), (std::map<std::int32_t, std::int32_t>{{8, 2}})) << "a bad number skips its part only";
    EXPECT_TRUE(read.FromCsv(""));
    EXPECT_EQ(read.Get(8), 2) << "an empty text keeps the map";
    EXPECT_EQ(ItemsCollected().ToCsv(), "");
}

TEST_F(SeasonalQuestModelTest, TheProfileRecordReadsBackWhatItWrote) {
    auto quest = MakeQuest({2, 4, 6});
    quest->Levels()[0].wasCollected = true;
    quest->Levels()[0].freeBoxCollected = true;
    quest->Items().Set(1, 3);
    quest->SetState(CurrentSeasonalQuestState::Done);
    const Json::JsonValue json = quest->ToJson();
    // Keys are gathered in iteration order, so the expectation fixes the order of the members as
    // well as their names.
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"q", "l", "p", "s", "lclid", "ri", "cln"}));

    const auto read = CurrentSeasonalQuest::FromJson(json, logger);
    ASSERT_TRUE(read->Quest());
    EXPECT_EQ(read->Quest()->id, 1);
    EXPECT_EQ(read->Quest()->campaign_name, "Harvest");
    EXPECT_EQ(read->Quest()->end_ts, quest->Quest()->end_ts);
    // Levels without segments come back for everyone (segment 0); from then on the record reads back as written.
    EXPECT_EQ(read->Levels()[0].box_segments, std::vector<std::int32_t>{0});
    EXPECT_TRUE(read->Levels()[0].wasCollected);
    EXPECT_TRUE(read->Levels()[0].freeBoxCollected);
    EXPECT_FALSE(read->Levels()[1].freeBoxCollected);
    // The second generation is compared, not the first: the quest from MakeQuest has empty
    // segments, which its reloaded copy holds as {0}.
    EXPECT_EQ(CurrentSeasonalQuest::FromJson(read->ToJson(), logger)->ToJson(), read->ToJson());
    EXPECT_EQ(read->CurrentState(), CurrentSeasonalQuestState::Done);
    // The held count is the counter of the required item, here item 1 with the 3 set above.
    EXPECT_EQ(read->HeldItems(), 3);
    EXPECT_EQ(read->Required().item_id, 1);
    EXPECT_FLOAT_EQ(read->Required().weight, 100.0f);
}

TEST_F(SeasonalQuestModelTest, DamagedRecordsAreReadWhatCanBeReadAndLogged) {
    const auto empty = CurrentSeasonalQuest::FromJson(Json::JsonValue::object(), logger);
    EXPECT_FALSE(empty->Quest());
    EXPECT_EQ(CountOf("LoadJson - got empty object"), 1u);
    EXPECT_FALSE(CurrentSeasonalQuest::FromJson(Json::JsonValue(), logger)->Quest()) << "null: an empty record";

    // Of the five level entries the first and last read; "0,1," is too short, "bogus" is no level
    // and 7 is not a string. In the items text "1,9" is kept and "x,2" dropped, which leaves 9
    // held. The level number -4 is raised to 0, the state 9 reads as Expired and the text id
    // becomes 0.
    const auto damaged =
        CurrentSeasonalQuest::FromJson(Json::JsonValue::parse(R"({"q":{"id":"one","campaign_name":5,"end_ts":1.5e300},
            "l":["0,1,2,3,1,True,False,True,False,2,","0,1,","bogus",7,"1,1,2,3,1"],
            "p":"1,9%x%x,2","s":9,"lclid":0,"ri":{"item_id":1},"cln":-4})"),
                                       logger);
    // Stops the test before the quest is dereferenced below.
    ASSERT_TRUE(damaged->Quest());
    EXPECT_EQ(damaged->Quest()->id, 0);
    EXPECT_EQ(damaged->Levels().size(), 2u) << "the three levels that do not read are skipped";
    EXPECT_EQ(damaged->HeldItems(), 9) << "the items counter is kept";
    EXPECT_EQ(damaged->CurrentLevelNumber(), 0);
    EXPECT_EQ(damaged->CurrentState(), CurrentSeasonalQuestState::Expired);

    // One level with level number 5 gives 1, the position after the last level. There is no
    // current level there, so callers have to expect null.
    const auto past = CurrentSeasonalQuest::FromJson(
        Json::JsonValue::parse(R"({"q":{"id":1},"l":["0,1,2,3,1"],"s":1,"cln":5})"), logger);
    EXPECT_EQ(past->CurrentLevelNumber(), 1) << "clamped to the level count";
    EXPECT_EQ(past->CurrentLevel(), nullptr);
    EXPECT_FALSE(past->CanLevelUp());
}

TEST_F(SeasonalQuestModelTest, KeptItemsCountOnlyOnceTheLevelIsWonAndLevelUpSpendsThem) {
    auto quest = MakeQuest({2, 4});
    std::vector<std::pair<std::int32_t, std::int32_t>> collected;
    auto subscription = quest->ItemCollected().Subscribe(
        [&](std::int32_t id, std::int32_t count) { collected.emplace_back(id, count); });
    // The notification carries the running total, not the amount added: 1, then 1 + 2 = 3.
    quest->AddProgress(1, 1);
    quest->AddProgress(1, 2);
    EXPECT_EQ(collected, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {1, 3}}));
    ASSERT_EQ(host->events.size(), 2u);
    EXPECT_EQ(host->events[1].Name, "items_collection_item_collected");
    EXPECT_EQ(host->events[1].ItemsAmount, 0) << "picked-up items are not kept yet";
    EXPECT_FALSE(quest->CanLevelUp());

    // Moves the cached pick-ups into the inventory. Emptying the cache is left to the caller, as
    // in Keep.
    quest->SaveChachedCollectableProgress();
    quest->CachedCollectableIds().clear();
    EXPECT_EQ(ItemsHeld(), 3);
    // The quest's counter does not follow the inventory by itself here, so it is set to match
    // before the level-up.
    quest->Items().Set(1, 3);
    // Level 0 needs 2 of the 3 items, so 1 remains for level 1, which needs 4.
    ASSERT_TRUE(quest->TryCompleteCurrentLevel());
    EXPECT_EQ(ItemsHeld(), 1) << "items beyond the requirement stay";
    EXPECT_EQ(quest->CurrentLevelNumber(), 1);
    EXPECT_EQ(quest->LastCollectedLevelID(), 0);
    EXPECT_TRUE(quest->Levels()[0].wasCollected);
    EXPECT_EQ(host->placements, std::vector<std::string>{"QuestLevelCollected"});
    quest->Items().Set(1, 1);
    EXPECT_FALSE(quest->TryCompleteCurrentLevel());
}

TEST_F(SeasonalQuestModelTest, FreeAndPassRewardsArePaidOnceAndStayClaimableWhenNotPaid) {
    AddBundles(2);
    auto quest = MakeQuest({2, 4});
    // Two items are what level 0 asks for, so its boxes can be claimed without completing the
    // level first.
    Keep(*quest, 2);
    std::vector<bool> answers;
    const auto listen = [&](bool paid) { answers.push_back(paid); };

    quest->CollectLevel(Reward::Free, 0, listen);
    quest->CollectLevel(Reward::Free, 0, listen);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "the second claim pays nothing";
    EXPECT_EQ(CoinsHeld(), 50);
    // Looks at the stored record and not at the live quest, so it proves that the claim reached
    // the host.
    EXPECT_TRUE(host->StoredClaim(0, Reward::Free));

    answers.clear();
    quest->CollectLevel(Reward::BramwellPass, 0, listen);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no pass, no pass box";
    EXPECT_FALSE(quest->Levels()[0].bramwellsBoxCollected);
    // The quest asks for the pass through a callback into the fixture, so this flip reaches the
    // quest already built.
    passActive = true;
    // Bundle 11 is the pass box of level 0; without it the host finds nothing to pay.
    host->bundles.erase(11);
    quest->CollectLevel(Reward::BramwellPass, 0, listen);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(quest->Levels()[0].bramwellsBoxCollected) << "a missing bundle leaves the box claimable";
    EXPECT_FALSE(host->StoredClaim(0, Reward::BramwellPass));
    host->bundles.emplace(11, Coins(70));
    quest->CollectLevel(Reward::BramwellPass, 0, listen);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    // The 50 coins of the free box plus 70 of the pass box.
    EXPECT_EQ(CoinsHeld(), 120);

    answers.clear();
    quest->CollectLevel(Reward::Free, 1, listen);
    quest->CollectLevel(Reward::Free, 7, listen);
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "a level not reached, a level that does not exist";
    // The last event is still that of the paid pass box, so the two refused claims after it sent
    // none.
    ASSERT_EQ(host->events.back().Name, "items_collection_reward_collected");
    EXPECT_EQ(host->events.back().RewardType, "bramwells_pass");
    EXPECT_EQ(host->events.back().PassItem, true);
}

TEST_F(SeasonalQuestModelTest, EveryChangeTheGameSeesHoldsTheClaimTogetherWithItsGoods) {
    AddBundles(1);
    auto quest = MakeQuest({1});
    Keep(*quest, 1);
    passActive = true;
    // A save at any change notification of the player record writes what the host stored and the inventory.
    std::vector<std::pair<bool, std::int64_t>> seen;
    // Subscribed after Keep, so the set-up's own inventory changes are not among the pairs.
    auto subscription =
        player->Changed().Subscribe([&] { seen.emplace_back(host->StoredClaim(0, Reward::Free), CoinsHeld()); });
    // The listener is empty: a claim has to work when nobody waits for its answer.
    quest->CollectLevel(Reward::Free, 0, {});
    // Without a notification the loop below would pass with nothing checked.
    ASSERT_FALSE(seen.empty());
    for (const auto& [claimed, coins] : seen) {
        // A stored claim without coins would lose the box on reload, and coins without a stored
        // claim would let it be paid twice.
        EXPECT_EQ(claimed, coins == 50) << "the flag and the coins reach a save together";
    }
}

TEST_F(SeasonalQuestModelTest, TheVideoBoxAnswersItsListenerOnce) {
    struct Case {
        const char* name;
        bool ready;
        double lowEcpmThreshold;
        bool watched;
        std::vector<bool> answers;
        std::int64_t coins;
        std::size_t videos;
        std::size_t lowEcpmVideos;
    };
    // The host's eCPM is 1.0, so a threshold of 2.0 picks the low-eCPM video and 0 the ordinary
    // one. A video that is not ready plays neither and shows the notice once.
    for (const Case& c :
         {Case{"watched", true, 0, true, {true}, 30, 1, 0}, Case{"closed early", true, 0, false, {false}, 0, 1, 0},
          Case{"low eCPM watched", true, 2.0, true, {true}, 30, 0, 1},
          Case{"low eCPM skipped", true, 2.0, false, {false}, 0, 0, 1},
          Case{"not ready", false, 0, true, {false}, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        // A separate fixture per row keeps coins, video lists and counters from adding up between
        // rows.
        QuestFixture fixture;
        fixture.AddBundles(1);
        fixture.host->videoReady = c.ready;
        fixture.host->lowEcpmThreshold = c.lowEcpmThreshold;
        fixture.host->videoWatched = c.watched;
        auto quest = fixture.MakeQuest({1});
        fixture.Keep(*quest, 1);
        std::vector<bool> answers;
        quest->CollectLevel(Reward::RewardedVideo, 0, [&](bool paid) { answers.push_back(paid); });
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(fixture.CoinsHeld(), c.coins);
        EXPECT_EQ(fixture.host->videos.size(), c.videos);
        EXPECT_EQ(fixture.host->lowEcpmVideos.size(), c.lowEcpmVideos);
        EXPECT_EQ(fixture.host->adsNotReady, c.ready ? 0 : 1);
        EXPECT_EQ(quest->Levels()[0].rvBoxCollected, c.coins != 0);
    }
}

TEST_F(SeasonalQuestModelTest, TheQuestIsDoneOnlyWithEveryPassBox) {
    AddBundles(2);
    auto quest = MakeQuest({1, 1});
    Keep(*quest, 2);
    ASSERT_TRUE(quest->TryCompleteCurrentLevel());
    // The first level-up spent one of the two items, so the counter is brought down to 1 for the
    // second.
    quest->Items().Set(1, static_cast<std::int32_t>(ItemsHeld()));
    ASSERT_TRUE(quest->TryCompleteCurrentLevel());
    int done = 0;
    auto subscription = quest->AllLevelsCollected().Subscribe([&] { ++done; });
    for (std::int32_t id : {0, 1}) {
        quest->CollectLevel(Reward::Free, id, {});
        quest->CollectLevel(Reward::RewardedVideo, id, {});
    }
    // Claiming a box that is already collected must not finish the quest either.
    quest->CollectLevel(Reward::Free, 0, {});
    EXPECT_EQ(quest->CurrentState(), CurrentSeasonalQuestState::Active) << "the pass boxes are missing";
    passActive = true;
    quest->CollectLevel(Reward::BramwellPass, 0, {});
    EXPECT_EQ(quest->CurrentState(), CurrentSeasonalQuestState::Active);
    quest->CollectLevel(Reward::BramwellPass, 1, {});
    EXPECT_EQ(quest->CurrentState(), CurrentSeasonalQuestState::Done);
    // The notification comes once, with the last missing box.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(quest->CanLevelUp());
}

TEST_F(SeasonalQuestModelTest, CollectableRewardsCountsCompletedAndReachableLevels) {
    AddBundles(4);
    auto quest = MakeQuest({2, 4, 6, 8});
    EXPECT_EQ(quest->CollectableRewardsCount(), 0);
    Keep(*quest, 2);
    ASSERT_TRUE(quest->TryCompleteCurrentLevel());
    quest->Items().Set(1, 0);
    EXPECT_EQ(quest->CollectableRewardsCount(), 1) << "no items: the completed level's free box";
    // Level 0 is completed and counts one. The 10 items cover levels 1 and 2 (4 + 6) but leave
    // nothing for level 3, which needs 8: three in total.
    quest->Items().Set(1, 10);
    EXPECT_EQ(quest->CollectableRewardsCount(), 3) << "items for two more levels";
    quest->CollectLevel(Reward::Free, 0, {});
    EXPECT_EQ(quest->CollectableRewardsCount(), 2);
    // Segment 999 is not in the fixture's list, so level 2 drops out and level 1 remains.
    quest->Levels()[2].box_segments = std::vector<std::int32_t>{999};
    EXPECT_EQ(quest->CollectableRewardsCount(), 1) << "a free box for other segments does not count";
}

TEST(SeasonalQuestDatesTest, StampsReadAsUnixSecondsThenAsTicks) {
    const std::int64_t unix2026 = 1767225600;
    // The same moment as ticks: seconds scaled to ticks, then shifted by the tick count of the
    // Unix epoch.
    const std::int64_t ticks2026 = unix2026 * PlayerTime::TicksPerSecond + PlayerTime::UnixEpochTicks;
    struct Case {
        std::int64_t stamp;
        UtcTime expected;
    };
    // Both forms of the moment give one date. Zero, negative and too large stamps give the minimum
    // time instead of an error.
    for (const Case& c : {Case{0, UtcTime::min()}, Case{unix2026, PlayerTime::FromTicks(ticks2026)},
                          Case{ticks2026, PlayerTime::FromTicks(ticks2026)}, Case{-5, UtcTime::min()},
                          Case{PlayerTime::MaxTicks + 1, UtcTime::min()}}) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(SeasonalQuestExtensions::StampToDate(c.stamp), c.expected);
    }
}

TEST(SeasonalQuestOfferTest, QuestsFollowThePlayersSegmentsAndEachIdComesOnce) {
    const std::optional<std::vector<SeasonalQuestDto>> quests =
        std::vector<SeasonalQuestDto>{TestQuest(1, 4), TestQuest(2, 0), TestQuest(3, 4), TestQuest(2, 4)};
    std::vector<std::int32_t> ids;
    // The order of the player's segments leads, then the order of the list. Segment 4 gives 1, 3
    // and the second quest 2; segment 0 then offers 2 again, which is dropped.
    for (const auto& quest : SeasonalQuestExtensions::GetSegmentedQuests(quests, {4, 0, 9})) {
        ids.push_back(quest.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_TRUE(SeasonalQuestExtensions::GetSegmentedQuests(std::nullopt, {0}).empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
