// The collection events: the current milestone as items are collected (a level's open transaction counts in its
// progress, not in the collected items), a won level's items committed and a quit level's lost, the levels that
// carry items, the pause intervals, the milestone-item SKU as event items or its replacement, and the saved state.

#include "challenges/collections/CollectionsTestSupport.h"

#include "backend/images/IImageLoader.h"
#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/CollectionsMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Milestones of 5, 10 and 20 items.
constexpr const char* LadderEvents = R"({"sg":1,"s":[0],"c":[
  {"id":4,"sg":1,"s":[0],"n":"Ladder","st":1704067200,"et":2082758400,"csid":1,
   "m":[{"t":5,"r":{"skus":[1,5]}},{"t":10,"r":{"skus":[1,10]}},{"t":20,"r":{"skus":[1,20]}}]}]})";

// Renders an event as one line, so a case can compare every milestone at once: the current index
// or "none", each milestone's own text with "done" appended when it is completed, then the
// collected total. The format must match the expected strings of the test below character for
// character.
std::string MilestoneLine(const CollectionEventsCampaign& event) {
    std::string line;
    // May be null, which prints as "none"; a completed ladder still answers its last milestone, as
    // the 35 case shows with current=2.
    const CollectionEventsMilestone* current = event.Milestone();
    line += "current=" + (current ? std::to_string(current->Index()) : std::string("none"));
    for (const auto& milestone : event.Milestones()) {
        line += " " + milestone->ToString() + (milestone->IsCompleted() ? "done" : "");
    }
    return line + " collected=" + std::to_string(event.CollectedItems());
}

// Items fill the milestones in order, each with a need of its own. With 7 collected, 5 fill the
// first and 2 are left for the second, giving 2/10. 3 open items raise that to 5/10, while the
// collected count stays 7.
TEST(CollectionEvents, TheCurrentMilestoneAndItsProgressFollowTheCollectedAndTheOpenItems) {
    struct Case {
        std::int32_t collected;
        std::int32_t open;
        const char* expected;
    };
    const Case cases[] = {
        {7, 0, "current=1 {Index=0, Progress=5/5}done {Index=1, Progress=2/10} {Index=2, Progress=0/20} collected=7"},
        {7, 3, "current=1 {Index=0, Progress=5/5}done {Index=1, Progress=5/10} {Index=2, Progress=0/20} collected=7"},
        {35, 0,
         "current=2 {Index=0, Progress=5/5}done {Index=1, Progress=10/10}done {Index=2, Progress=20/20}done "
         "collected=35"},
    };
    for (const Case& c : cases) {
        CollectionsWorld world(AlbumTestConfig, LadderEvents);
        // The saved state goes in before Start, which is when the feature reads it. Its cid of 4
        // names the Ladder campaign in LadderEvents.
        world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":4,"tsa":1709900000,"ic":)" +
                                                                  std::to_string(c.collected) + "}}");
        world.Start();
        const auto event = world.Event();
        ASSERT_NE(event, nullptr);
        if (c.open > 0) {
            // The items carry the tag of the transaction opened just before them, which keeps them
            // open. Neither a commit nor a rollback follows, so they are still open when the line
            // is rendered.
            event->Transactions().BeginTransaction("Level", world.MakeFunnel());
            event->AddItems(c.open, "Level", world.MakeFunnel());
        }
        EXPECT_EQ(MilestoneLine(*event), c.expected) << c.collected << " collected, " << c.open << " open";
        // The needs add up: 5 + 10 + 20 = 35 is the first count that completes the event, and open
        // items play no part in it.
        EXPECT_EQ(event->IsCompleted(), c.collected >= 35);
    }
}

// Each case hears two messages. The first reports 4 temporary items; the second takes those 4 back
// (-4) and reports either 4 collected items for a win or 0 for a quit. Adding up both fields over
// the two messages therefore gives 4 or 0, the final collected count.
TEST(CollectionEvents, ALevelsItemsAreCommittedOnAWinAndLostOnAQuit) {
    struct Case {
        const char* name;
        bool won;
        std::int32_t collected;
        std::vector<std::string> heard;
        bool tokenSent;
    };
    const Case cases[] = {
        {"won",
         true,
         4,
         {"CollectionEventsCampaignProgressChangedMessage(Campaign={Garden days (1), Active}, ItemsAdded=0, "
          "TemporaryItemsAdded=4)",
          "CollectionEventsCampaignProgressChangedMessage(Campaign={Garden days (1), Active}, ItemsAdded=4, "
          "TemporaryItemsAdded=-4)"},
         true},
        {"quit",
         false,
         0,
         {"CollectionEventsCampaignProgressChangedMessage(Campaign={Garden days (1), Active}, ItemsAdded=0, "
          "TemporaryItemsAdded=4)",
          "CollectionEventsCampaignProgressChangedMessage(Campaign={Garden days (1), Active}, ItemsAdded=0, "
          "TemporaryItemsAdded=-4)"},
         false},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        world.Start();
        const auto event = world.Event();
        ASSERT_NE(event, nullptr);
        // Empties the list of heard messages, so that what Start sent does not mix with the two
        // messages compared below.
        world.TakeHeard();
        const auto level = event->Transactions().BeginTransaction("Level", world.MakeFunnel());
        event->AddItems(4, "Level", world.MakeFunnel());
        // Before the level ends both cases look the same: 4 temporary items and nothing collected.
        // Only the way the transaction is closed tells them apart.
        EXPECT_EQ(event->CollectedItems(), 0) << c.name;
        EXPECT_EQ(event->TemporaryItems(), 4) << c.name;
        if (c.won) {
            level->Commit();
        } else {
            level->Rollback();
        }
        EXPECT_EQ(event->CollectedItems(), c.collected) << c.name;
        EXPECT_EQ(event->TemporaryItems(), 0) << c.name;
        EXPECT_EQ(world.TakeHeard(), c.heard) << c.name;
        // Looks for an analytics line that begins with the event name; rfind with position 0 is a
        // prefix test. Only items that were really collected are reported, so a quit level must
        // send no such line.
        const bool tokenSent =
            std::any_of(world.sent->sent.begin(), world.sent->sent.end(),
                        [](const std::string& line) { return line.rfind("collectible_token_awarded", 0) == 0; });
        EXPECT_EQ(tokenSent, c.tokenSent) << c.name;
        // A won level's items are in the feature store at once, not at the feature's next pass.
        EXPECT_THAT(world.Stored(*world.events), HasSubstr(c.won ? R"("ic":4)" : "")) << c.name;
    }
}

// The tag alone does not hold items back. With no transaction open under "Level" there is nothing
// to commit later, so the 2 items go straight to the collected count and none stay temporary.
TEST(CollectionEvents, ItemsTaggedForALevelWithoutAnOpenLevelAreCollectedAtOnce) {
    CollectionsWorld world;
    world.Start();
    world.Event()->AddItems(2, "Level", world.MakeFunnel());
    EXPECT_EQ(world.Event()->CollectedItems(), 2);
    EXPECT_EQ(world.Event()->TemporaryItems(), 0);
}

// The saved count of 8 completes event 1. A later add answers 0 items taken, leaves the count at
// 8, sends no message and writes a log line that names the campaign.
TEST(CollectionEvents, ACompletedEventTakesNoMoreItemsAndSaysSo) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":8}})");
    world.Start();
    world.TakeHeard();
    EXPECT_EQ(world.Event()->AddItemsCounted(1, {}, world.MakeFunnel()), 0);
    EXPECT_EQ(world.Event()->CollectedItems(), 8);
    EXPECT_THAT(world.TakeHeard(), IsEmpty());
    EXPECT_THAT(world.Messages("CollectionEvents"),
                ::testing::Contains("AddItems called on a completed campaign: 'Garden days' (1)"));
    // A null funnel throws although this event is already completed, so the argument check comes
    // ahead of the quiet refusal of a completed event.
    EXPECT_THROW(world.Event()->AddItems(1, {}, nullptr), ArgumentNullException);
}

// Saved values are checked one by one instead of the whole state being thrown away. The count of
// -3 reads as 0, and of the collected indexes 1, 7 and -1 only 1 lies within the three milestones.
// Milestone 1 keeps its collected mark even though the count no longer reaches it.
TEST(CollectionEvents, ASavedCollectedIndexPastTheMilestonesIsIgnored) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":-3,"mci":[1,7,-1]}})");
    world.Start();
    const auto event = world.Event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->CollectedItems(), 0);
    std::vector<bool> collected;
    for (const auto& milestone : event->Milestones()) {
        collected.push_back(milestone->IsCollected());
    }
    EXPECT_THAT(collected, ElementsAre(false, true, false));
}

// A bare number n picks every nth level, so "3" gives 3, 6 and 9. A bracketed range limits the
// rule to its levels: "(1-10:2)" picks 2, 4, 6 and 8 of the nine tried, and "(1-2:1)" stops after
// 2. A range without brackets, a step of zero, an empty text and a step that is no number all pick
// no level.
TEST(CollectionEvents, TheSpawnRulesPickTheLevelsCountedFromTheTriggersStart) {
    struct Case {
        const char* xs;
        // Which of the levels 1 … 9 after the start carry items.
        const char* levels;
    };
    const Case cases[] = {
        {"1", "123456789"},       {"3", "..3..6..9"}, {"(1-2:1)", "12......."}, {"(1-10:2)(11-100:3)", ".2.4.6.8."},
        {"1-10:2", "........."},  {"0", "........."}, {"(0-5:0)", "........."}, {"", "........."},
        {"(1-2:x)", "........."},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        // The level must be set before the trigger is made, because the trigger counts from the
        // level it finds then. Level 10 becomes its first level.
        world.player->SetLevel(10);
        Features::FeatureTriggerDto record;
        record.id = "collection_challenge_trigger";
        record.xs = c.xs;
        CollectionEventsItemsSpawnTrigger trigger(record, world.player);
        std::string levels;
        for (std::int32_t n = 1; n <= 9; ++n) {
            // n = 1 sets level 10, the starting level itself, and n = 3 sets level 12, where the
            // rule "3" answers for the first time. The player's level has to change before
            // TryUpdate is asked.
            world.player->SetLevel(9 + n);
            // Writes the digit of a picked level and a dot for the others, so a digit's place in
            // the text is also its level, as in "..3..6..9".
            levels += trigger.TryUpdate() ? static_cast<char>('0' + n) : '.';
        }
        EXPECT_EQ(levels, c.levels) << "xs \"" << c.xs << "\"";
    }
}

// The id is compared with case: the capitalised spelling and "login" still get a trigger, but not
// one of the spawn type.
TEST(CollectionEvents, TheFactoryMakesTheSpawnTriggerOnlyForItsExactId) {
    CollectionsWorld world;
    CollectionEventsTriggerFactory factory(std::make_shared<Features::DefaultTriggerFactory>(), world.player);
    for (const char* id : {"collection_challenge_trigger", "Collection_Challenge_Trigger", "login"}) {
        Features::FeatureTriggerDto record;
        record.id = id;
        const auto trigger = factory.CreateTrigger(record);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(dynamic_cast<CollectionEventsItemsSpawnTrigger*>(trigger.get()) != nullptr,
                  std::string(id) == "collection_challenge_trigger")
            << id;
    }
}

// The numbers are read in pairs of start and end. "100,200,300" pauses from 100 to 200, both ends
// included, so 200 is paused and 201 is not. The 300 has no partner and opens no pause, which is
// why 350 runs. One value that is no number makes the whole text unreadable, and so does an empty
// text.
TEST(CollectionEvents, PauseIntervalsPauseTheEventBetweenTheirEndsIncluded) {
    struct Case {
        const char* text;
        std::int64_t now;
        bool readable;
        bool paused;
    };
    const Case cases[] = {
        {"100,200,300", 100, true, true},  {"100,200,300", 200, true, true}, {"100,200,300", 201, true, false},
        {"100,200,300", 350, true, false}, {"100,abc", 150, false, false},   {"", 150, false, false},
    };
    for (const Case& c : cases) {
        const auto intervals = CollectionsCampaignExtensions::ParsePauseIntervals(c.text);
        EXPECT_EQ(intervals.has_value(), c.readable) << c.text;
        const UtcTime now = DateTimeUtility::FromUnixTimestamp(c.now).value();
        // An unreadable text has no intervals to look at, so the left side of the && must be
        // tested before the value is taken; such a text counts as not paused.
        EXPECT_EQ(intervals && CollectionsCampaignExtensions::IsPaused(*intervals, now), c.paused)
            << c.text << " at " << c.now;
    }
}

// The dx array holds keys and values in turn: the item count for a level, then the pause
// intervals. Before the pause the event is offered with 2 items a level; within it
// TryGetActiveCampaign refuses and the count falls to 0, although the event itself can still be
// reached.
TEST(CollectionEvents, AnEventInsideAPauseIsNotOfferedToLevels) {
    CollectionsWorld world(AlbumTestConfig, R"({"sg":1,"s":[0],"c":[
      {"id":1,"sg":1,"s":[0],"n":"Paused","st":1704067200,"et":2082758400,"csid":1,
       "dx":["items_in_level_count","2","pause_intervals","1710100000,1710200000"],
       "m":[{"t":3,"r":{"skus":[1,50]}}]}]})");
    world.Start();
    std::shared_ptr<CollectionEventsCampaign> active;
    EXPECT_TRUE(world.events->TryGetActiveCampaign(active));
    EXPECT_EQ(CollectionsCampaignExtensions::GetItemsCountInLevel(*world.Event()), 2);
    EXPECT_EQ(CollectionsCampaignExtensions::GetTimeLeftUntilPause(*world.Event()),
              DateTimeUtility::FromUnixTimestamp(1710100000).value() - world.clock->UtcNow());
    // The pause lasts 100,000 seconds and a day has 86,400, so a jump from before its start cannot
    // pass its end. The clock must start less than a day ahead of the pause for this step to land
    // inside it.
    world.clock->Advance(std::chrono::hours(24));
    EXPECT_FALSE(world.events->TryGetActiveCampaign(active));
    EXPECT_EQ(CollectionsCampaignExtensions::GetItemsCountInLevel(*world.Event()), 0);
}

// The campaign keeps the intervals it parsed, so writing new text into its data changes nothing
// until UpdateActiveCampaignPauseIntervals parses it again.
TEST(CollectionEvents, ChangedPauseIntervalsCountOnlyOnceTheCampaignReadsThemAgain) {
    CollectionsWorld world(AlbumTestConfig, R"({"sg":1,"s":[0],"c":[
      {"id":1,"sg":1,"s":[0],"n":"Paused","st":1704067200,"et":2082758400,"csid":1,
       "dx":["items_in_level_count","2","pause_intervals","1710100000,1710200000"],
       "m":[{"t":3,"r":{"skus":[1,50]}}]}]})");
    world.Start();
    const auto event = world.Event();
    ASSERT_NE(event, nullptr);
    const auto now = world.clock->UtcNow();
    struct Case {
        const char* text;
        bool readable;
        std::int64_t firstStart;
    };
    // The cases share one event and build on each other, so their order matters. The unreadable
    // text follows a readable one to show that the old pauses are dropped, not kept, and the last
    // case shows that a readable text brings pauses back.
    const Case cases[] = {
        {"1710300000,1710400000", true, 1710300000},
        {"1710300000,abc", false, 0},
        {"1710500000,1710600000,1710700000", true, 1710500000},
    };
    for (const Case& c : cases) {
        // Taken before the data changes, to compare with the answer after the change but before
        // the next read.
        const auto before = world.helper->GetPauseIntervalsForCollectionEvent(*event);
        event->Data().SetValue(CollectionEventsCampaign::PauseIntervalsKey, std::string(c.text));
        // Until it is read again the campaign keeps the pauses it read.
        EXPECT_EQ(world.helper->GetPauseIntervalsForCollectionEvent(*event), before) << c.text;
        const auto read = world.helper->UpdateActiveCampaignPauseIntervals(*event);
        EXPECT_EQ(read.has_value(), c.readable) << c.text;
        EXPECT_EQ(world.helper->GetPauseIntervalsForCollectionEvent(*event), read) << c.text;
        if (c.readable) {
            EXPECT_EQ(CollectionsCampaignExtensions::GetTimeLeftUntilPause(*event),
                      DateTimeUtility::FromUnixTimestamp(c.firstStart).value() - now)
                << c.text;
        } else {
            // With no readable pause ahead, the time until a pause is the time left until the
            // event itself ends.
            EXPECT_EQ(CollectionsCampaignExtensions::GetTimeLeftUntilPause(*event), event->TimeLeft()) << c.text;
        }
    }
}

// SKU 45 is the milestone item. Without an event, each one is worth the configured fallback: 4
// items at "1,50" become 4 × 50 = 200 of SKU 1, and at "46,2" they become 8 of SKU 46. A fallback
// with three numbers is unreadable and 50 of SKU 1 is used. Beside other goods the milestone items
// are dropped without a replacement, and a running event leaves them alone.
TEST(CollectionEvents, MilestoneItemsWithoutAnEventAreReplacedWhenABundleIsFiltered) {
    struct Case {
        const char* name;
        const char* events;
        SkuBundle bundle;
        // The SKUs and amounts after the filter (by id: a bundle's names depend on the catalogue a process loaded).
        std::vector<std::pair<std::uint16_t, std::int64_t>> expected;
    };
    const Case cases[] = {
        {"the fallback SKU",
         R"({"sg":1,"s":[0],"dx":["fallback_sku","1,50"],"c":[]})",
         SkuBundle(SkuItem(45, 4)),
         {{1, 200}}},
        {"a fallback of its own",
         R"({"sg":1,"s":[0],"dx":["fallback_sku","46,2"],"c":[]})",
         SkuBundle(SkuItem(45, 4)),
         {{46, 8}}},
        {"an unreadable fallback",
         R"({"sg":1,"s":[0],"dx":["fallback_sku","46,2,1"],"c":[]})",
         SkuBundle(SkuItem(45, 4)),
         {{1, 200}}},
        {"beside other goods", R"({"sg":1,"s":[0],"c":[]})", SkuBundle({SkuItem(45, 4), SkuItem(1, 10)}), {{1, 10}}},
        {"a running event keeps them", EventsTestConfig, SkuBundle(SkuItem(45, 4)), {{45, 4}}},
    };
    for (const Case& c : cases) {
        CollectionsWorld world(AlbumTestConfig, c.events);
        world.Start();
        // Apply changes the bundle it is given in place, while the case table is const, so each
        // case works on a bundle of its own.
        SkuBundle bundle(c.bundle, false);
        world.helper->Apply(bundle);
        std::vector<std::pair<std::uint16_t, std::int64_t>> items;
        for (const SkuItem& item : bundle) {
            items.emplace_back(item.Sku, item.Amount);
        }
        EXPECT_EQ(items, c.expected) << c.name;
    }
}

// The event takes what it can and the inventory is charged for just that amount. With 1 saved and
// 3 added, the running event reaches 4 and 0 are left; the completed one stays at 8 and all 3 are
// left.
TEST(CollectionEvents, MilestoneItemsInTheInventoryBecomeEventItemsAndOnlyWhatWasTakenIsConsumed) {
    struct Case {
        const char* name;
        const char* saved;
        std::int32_t collected;
        std::int64_t left;
    };
    const Case cases[] = {
        {"a running event", R"({"c":{"cid":1,"tsa":1709900000,"ic":1}})", 4, 0},
        // A completed event takes none: they wait in the inventory for the next one.
        {"a completed event", R"({"c":{"cid":1,"tsa":1709900000,"ic":8}})", 8, 3},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        world.player->Features().SetValue("CollectionEvents", std::string(c.saved));
        world.Start();
        // The test makes no further call after this: adding the item to the inventory is enough to
        // have it turned into event items and the new count stored.
        world.player->Inventory().Add(SkuItem(45, 3), SkuTransactionContext("Test", "Tests", nullptr));
        EXPECT_EQ(world.Event()->CollectedItems(), c.collected) << c.name;
        EXPECT_EQ(world.Amount(SkuId::CollectionMilestoneItem), c.left) << c.name;
        EXPECT_THAT(world.Stored(*world.events), HasSubstr("\"ic\":" + std::to_string(c.collected))) << c.name;
    }
}

// The saved count of 3 has one milestone waiting. Collecting it pays 50 coins and one copy each of
// two album items, neither a duplicate. Both features' stored states are then checked, since a
// state holding the payment without the collected mark would pay the milestone again after a
// restart.
TEST(CollectionEvents, AMilestonePaysItsCoinsAndAlbumCopiesOnceInOneStoredChange) {
    CollectionsWorld world;
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":3}})");
    world.Start();
    // Read before collecting, so the checks below compare differences and do not depend on what a
    // new player owns.
    const auto coins = world.Amount(SkuId::Coins);
    std::vector<CollectionEventsReward> rewards;
    ASSERT_TRUE(world.Event()->TryCollectReward(world.MakeFunnel(), rewards));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 50);
    EXPECT_THAT(rewards[0].AddedItemsAmounts, ElementsAre(1, 1));
    EXPECT_THAT(rewards[0].DuplicatesCount, ElementsAre(0, 0));
    EXPECT_THAT(world.Stored(*world.events), HasSubstr(R"("mci":[0])"));
    // The album's array holds item ids and counts in turn: item 1 once, item 2 once.
    EXPECT_THAT(world.Stored(*world.album), HasSubstr(R"("ic":[1,1,2,1,)"));
    // With the milestone marked as collected no reward is waiting, so the second try answers false
    // and the coins stay as they were.
    EXPECT_FALSE(world.Event()->TryCollectReward(world.MakeFunnel(), rewards));
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 50);
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// An icon is answered only while an event can still take items. A completed event answers none,
// and so does a source made without a feature.
TEST(CollectionEvents, TheIconSourceAnswersTheRunningEventsIconAndNoneOtherwise) {
    struct Case {
        const char* name;
        const char* saved;
        std::optional<std::string> icon;
    };
    const Case cases[] = {
        {"a running event", "", "https://content.test/collections/garden/token.png"},
        {"a completed event", R"({"c":{"cid":1,"tsa":1709900000,"ic":8}})", std::nullopt},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        if (*c.saved != '\0') {
            world.player->Features().SetValue("CollectionEvents", std::string(c.saved));
        }
        world.Start();
        const CollectionEventIconSource source(world.events);
        EXPECT_EQ(source.CampaignIconUrl(), c.icon) << c.name;
    }
    const CollectionEventIconSource gone(nullptr);
    EXPECT_EQ(gone.CampaignIconUrl(), std::nullopt);
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// Answers no picture; keeps the ids and addresses asked for.
class AskedImages final : public Assets::IImageLoader {
public:
    // Denies every picture, so a caller that looks in the cache first has no reason to leave out
    // the call to Get.
    bool IsInCache(const Assets::ImageId&) override { return false; }
    Task<std::shared_ptr<Assets::ISpriteReference>> GetFromCache(Assets::ImageId, CancellationToken) override {
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<Assets::ISpriteReference>> Get(Assets::ImageId id, AsyncActionPriority,
                                                        std::chrono::nanoseconds, CancellationToken) override {
        // An id may come without an address; it is then kept with nothing after the space, so each
        // entry can still be compared by its prefix.
        asked.push_back(id.Id() + " " + id.Url().value_or(""));
        return Task<std::shared_ptr<Assets::ISpriteReference>>::FromResult(nullptr);
    }
    std::vector<std::string> asked;
};

// The loader has to be in place before Start, because the start of the event is what sets off the
// preload. The Pump then runs the queued work, after which all six items have been asked for in
// order.
TEST(CollectionEvents, AStartedEventPreloadsItsCollectionsPictures) {
    CollectionsWorld world;
    const auto images = std::make_shared<AskedImages>();
    world.imageLoader = images;
    world.Start();
    world.queue.Pump();
    // An ASSERT, not an EXPECT, because the next lines index entries 0 and 5 and must not run on a
    // shorter list.
    ASSERT_EQ(images->asked.size(), 6u);
    EXPECT_EQ(images->asked[0], "collectable_item_1 https://content.test/collections/garden/1.png");
    EXPECT_EQ(images->asked[5].rfind("collectable_item_6 ", 0), 0u);
}

// A wait comes ahead of each try, the first one of zero length, and grows by 10 seconds: 0, 10, 20
// and so on up to 90. Ten waits therefore stand for ten tries, after which the preload gives up
// and its task ends.
TEST(CollectionEvents, APreloadThatFailsIsTriedTenTimesWaitingLongerEachTime) {
    // Without an image loader every try fails.
    CollectionsWorld world;
    world.Start();
    std::vector<std::int64_t> waits;
    // Stands in for the real delay: it notes the wait in whole seconds and finishes at once, so
    // 450 seconds of waiting take no time in the test.
    world.events->SetDelay([&waits](std::chrono::nanoseconds wait, CancellationToken) {
        waits.push_back(std::chrono::duration_cast<std::chrono::seconds>(wait).count());
        return Task<>::CompletedTask();
    });
    world.Pump(TilloraCollectionEventsFeature::PreloadCollectionSpritesAsync(world.events, world.Collection(1), {}));
    EXPECT_THAT(waits, ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90));
}

} // namespace
} // namespace Corvella::Tillora::Testing

namespace Corvella::Tillora::Testing {
namespace {

// Fails on every message, to show what a listener's exception does to the campaign that sent it.
struct ThrowingProgressListener final : IRecipient<CollectionEventsCampaignProgressChangedMessage> {
    void Receive(CollectionEventsCampaignProgressChangedMessage&) override { throw InvalidOperationException("boom"); }
};

// The exception must not reach the caller of AddItems or undo the add. The 2 items stay, the
// failure is logged under the message's name, and the feature is still marked Dirty, so the new
// count will be saved.
TEST(CollectionEvents, AListenerThatFailsIsLoggedAndTheItemsStayAdded) {
    CollectionsWorld world;
    world.Start();
    ThrowingProgressListener listener;
    MessengerExtensions::Register<CollectionEventsCampaignProgressChangedMessage>(*world.messenger, listener);
    world.Event()->AddItems(2, {}, world.MakeFunnel());
    // The listener is a local registered by reference and is destroyed before the world, so it is
    // taken out as soon as the add is done.
    MessengerExtensions::Unregister<CollectionEventsCampaignProgressChangedMessage>(*world.messenger, listener);
    EXPECT_EQ(world.Event()->CollectedItems(), 2);
    EXPECT_THAT(world.Messages("CollectionEvents"),
                Contains(HasSubstr("CollectionEventsCampaignProgressChangedMessage failed")));
    EXPECT_TRUE(HasFlag(world.events->Flags(), Features::StateFlags::Dirty));
}

// The needs are 1, 1 and 5, so 2 saved items complete the first two milestones and leave two
// rewards waiting. Collecting the first leaves one. Its "ir" of [2,1] adds one copy of album item
// 2.
TEST(CollectionEvents, TheLobbysQuestionsReadTheWaitingRewardsTheRibbonAndTheAlbumsCounts) {
    CollectionsWorld world(AlbumTestConfig, R"({"sg":1,"s":[0],"c":[
      {"id":1,"sg":1,"s":[0],"n":"Last days","st":1704067200,"et":2082758400,"csid":1,"dx":["last_chance","1"],
       "m":[{"t":1,"r":{"skus":[1,5]},"ir":[2,1]},{"t":1,"r":{"skus":[1,5]}},{"t":5,"r":{"skus":[1,5]}}]}]})");
    world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":1709900000,"ic":2}})");
    world.Start();
    const auto event = world.Event();
    EXPECT_EQ(CollectionsCampaignExtensions::GetAvailableRewardsCount(*event), 2);
    EXPECT_TRUE(CollectionsCampaignExtensions::GetIsLastChanceRibbonEnabled(*event));
    CollectionEventsReward reward;
    ASSERT_TRUE(event->Milestones()[0]->TryCollectReward(world.MakeFunnel(), reward));
    EXPECT_EQ(CollectionsCampaignExtensions::GetAvailableRewardsCount(*event), 1);
    const auto counts = CollectionsCampaignExtensions::GetCollectionItemsState(*world.Collection(1));
    EXPECT_EQ(counts.at(2), 1);
    // An item without copies is still listed, with a count of 0; at() would throw if it were left
    // out.
    EXPECT_EQ(counts.at(1), 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
