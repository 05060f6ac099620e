// The feature's current puzzle, completions and rewards paid once, the saved state read back (also of the
// older formats and when damaged), and the word lists.

#include "DailyWordSupport.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::DailyWordRecord;
using Testing::SetBalance;

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Hour = 3600;

// Each test first configures its records around today and then starts the feature. Until
// world.Start() has been assigned, the feature pointer is null and the helpers below cannot be
// used.
class DailyWordFeatureTest : public ::testing::Test {
protected:
    DailyWordFeatureTest() {
        // 10:00 UTC.
        world.clock->Advance(std::chrono::hours(22));
        // Read after the clock has moved: the 22 hours cross a midnight, and the date before it
        // would shift every record by a day.
        today = world.Today();
    }
    void Configure(std::vector<DailyWordDto> records) {
        // Emplacing again drops the records of an earlier call.
        world.records->config->c.emplace();
        for (auto& r : records) {
            world.records->config->c->push_back(std::move(r));
        }
    }
    std::int32_t CurrentId() {
        std::shared_ptr<DailyWordItem> item;
        // 0 stands for no current puzzle, which is why the records here have ids from 1 up.
        return feature->TryGetCurrentItem(item) ? item->Id() : 0;
    }
    std::shared_ptr<DailyWordItem> ById(std::int32_t id) {
        std::shared_ptr<DailyWordItem> item;
        // An id that is not configured is recorded as a failure but does not stop the test, so the
        // callers ask only for ids they have set up.
        EXPECT_TRUE(feature->TryGetDailyWordItemById(id, item));
        return item;
    }
    // Types the guess into the open row and submits it as the popup does.
    void Submit(DailyWordItem& item, std::u16string_view guess) {
        // The row handed out is the open one, so a call after a submitted guess works on the next
        // row. The word list is not consulted here: a guess of the right length goes through even
        // if no list holds it. A longer guess would lose its end, as a full row takes no more
        // keys.
        auto row = item.GetAttemptData();
        for (char16_t c : guess) {
            row->TryAddKey(c);
        }
        row->IsWordComplete = row->CheckDailyWordAttemptComplete();
        row->IsWordCorrect = item.CheckWordCorrect(*row);
        item.SetAttemptValid(*row);
        item.CheckDailyWordAttempt(*row);
    }
    // Parses the text last written, which is what a new start would find, and not the live state
    // of the feature.
    DailyWordFeatureState Saved() { return Json::FieldBased::FromJson<DailyWordFeatureState>(world.SavedState()); }

    Testing::DailyWordWorld world;
    std::int64_t today = 0;
    std::shared_ptr<DailyWordFeature> feature;
};

TEST_F(DailyWordFeatureTest, TheCurrentPuzzleRunsFromYesterdaysToTheNextToCome) {
    // At 10:00 puzzle 1 still has two hours to run and overlaps puzzle 2, which began at midnight.
    // The one that started earlier is offered first, and puzzle 3 begins only tomorrow.
    Configure({DailyWordRecord(1, today - Day + 12 * Hour, today + 12 * Hour, "APPLE"),
               DailyWordRecord(2, today, today + Day, "PAPER"),
               DailyWordRecord(3, today + Day, today + 2 * Day, "HELLO")});
    feature = world.Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(CurrentId(), 1) << "yesterday's still runs at 10:00";
    // The second argument tells a win from a loss and the fourth marks a cheat.
    feature->CompleteDailyWordLevel(ById(1), true, nullptr, false, false);
    EXPECT_EQ(CurrentId(), 2);
    feature->CompleteDailyWordLevel(ById(2), true, nullptr, false, false);
    // With both running puzzles done, the next to come is offered although it has not begun.
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_FALSE(ById(3)->IsStarted());
    // A loss moves the feature on just as a win does.
    feature->CompleteDailyWordLevel(ById(3), false, nullptr, false, false);
    EXPECT_EQ(CurrentId(), 0) << "nothing after the last date";
}

TEST_F(DailyWordFeatureTest, APuzzleOfOtherSegmentsIsSkipped) {
    auto locked = DailyWordRecord(1, today, today + Day, "APPLE");
    // The player is not in segment 77 yet, so the first record is passed over in favour of the
    // second.
    locked.s = std::vector<std::int32_t>{77};
    Configure({locked, DailyWordRecord(2, today, today + Day, "PAPER")});
    feature = world.Start();
    EXPECT_EQ(CurrentId(), 2);
    // Membership is looked at on each question, so joining the segment brings puzzle 1 back
    // without a restart.
    world.segments->members.push_back(77);
    EXPECT_EQ(CurrentId(), 1);
}

TEST_F(DailyWordFeatureTest, WinsAreKeptUntilClaimedNewestFirstAndPaidOnce) {
    // The numbers after the word are the rows, the hammer allowance, the price of an extra row and
    // the coins of the reward: 30 for puzzle 1 and 50 for puzzle 2.
    Configure({DailyWordRecord(1, today - Day, today - Hour, "APPLE", 6, 2, 100, 30),
               DailyWordRecord(2, today, today + Day, "PAPER", 6, 2, 100, 50)});
    feature = world.Start();
    // Taken before the wins, so the sum at the end also shows that completing a puzzle pays
    // nothing until it is claimed.
    const std::int64_t coins = world.Balance(SkuId::Coins);
    feature->CompleteDailyWordLevel(ById(1), true, nullptr, false, true);
    feature->CompleteDailyWordLevel(ById(2), true, nullptr, false, false);
    // A second completion of a guessed puzzle (a second Check) pays nothing more.
    feature->CompleteDailyWordLevel(ById(2), true, nullptr, false, false);
    ASSERT_EQ(feature->UnclaimedRewards().size(), 2U);
    EXPECT_TRUE(feature->UnclaimedRewards()[0].r) << "won after its end: a replay";
    EXPECT_FALSE(feature->IsRewardClaimed());

    std::shared_ptr<SkuBundle> reward;
    // Claims go from the newest win back: 50 coins of puzzle 2, then 30 of puzzle 1. The reward
    // counts as claimed only when none is left, so the first claim leaves the answer at false.
    ASSERT_TRUE(feature->TryGiveReward(nullptr, reward));
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 50);
    EXPECT_FALSE(feature->IsRewardClaimed());
    ASSERT_TRUE(feature->TryGiveReward(nullptr, reward));
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 30);
    EXPECT_TRUE(feature->IsRewardClaimed());
    // With nothing left the call returns false and the balance stays at the 80 coins gained.
    EXPECT_FALSE(feature->TryGiveReward(nullptr, reward));
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 80);

    // The claims were written with the grants: a restart pays nothing again.
    feature = world.Restart();
    EXPECT_TRUE(feature->IsRewardClaimed());
}

TEST_F(DailyWordFeatureTest, ALostPuzzleMayStillBeWon) {
    Configure({DailyWordRecord(1, today, today + Day, "APPLE")});
    feature = world.Start();
    feature->CompleteDailyWordLevel(ById(1), false, nullptr, false, false);
    EXPECT_TRUE(ById(1)->IsLost());
    // This is true when nothing waits to be claimed; it does not mean that something was paid. A
    // loss leaves nothing waiting.
    EXPECT_TRUE(feature->IsRewardClaimed());
    // A loss does not close the puzzle for good: the later win replaces it and adds one reward.
    feature->CompleteDailyWordLevel(ById(1), true, nullptr, false, false);
    EXPECT_TRUE(ById(1)->IsGuessed());
    EXPECT_EQ(feature->UnclaimedRewards().size(), 1U);
}

TEST_F(DailyWordFeatureTest, ALostPuzzleWhoseBoughtRowIsOpenStaysTheCurrentOneAlsoAfterARestart) {
    // Puzzle 1 has only two rows, so two wrong guesses use it up. Puzzle 2 covers the same day and
    // is there to take its place.
    Configure({DailyWordRecord(1, today, today + Day, "APPLE", 2), DailyWordRecord(2, today, today + Day, "PAPER")});
    feature = world.Start();
    auto item = ById(1);
    item->InitCurrentLevel();
    Submit(*item, u"HELLO");
    Submit(*item, u"PAPER");
    feature->CompleteDailyWordLevel(item, false, nullptr, false, false);
    EXPECT_EQ(CurrentId(), 2) << "lost, no row bought";
    // This opens the extra row without a payment. A lost puzzle with an unplayed row counts as
    // unfinished, so it comes before puzzle 2 again.
    item->TryOnceMore();
    EXPECT_EQ(CurrentId(), 1) << "the bought row is still to play";
    // Killed with the row open: the next start offers it again.
    feature = world.Restart();
    EXPECT_EQ(CurrentId(), 1);
    // The item is fetched anew because the restart made another feature with its own items; the
    // old pointer would still change the old one.
    item = ById(1);
    // One wrong guess fills the extra row, and the second loss is final for the choice of the
    // current puzzle.
    Submit(*item, u"HELLO");
    feature->CompleteDailyWordLevel(item, false, nullptr, false, false);
    EXPECT_EQ(CurrentId(), 2) << "the bought row is played";
}

TEST_F(DailyWordFeatureTest, AWinIsWrittenWithItsRewardBeforeItShows) {
    Configure({DailyWordRecord(1, today, today + Day, "APPLE")});
    feature = world.Start();
    auto item = ById(1);
    item->InitCurrentLevel();
    Submit(*item, u"PAPER");
    // The checked row is in the save before the popup colours it.
    const DailyWordFeatureState checked = Saved();
    ASSERT_TRUE(checked.ws && !checked.ws->empty());
    EXPECT_EQ(checked.ws->back().lwatt, (std::vector<std::string>{"PAPER"}));
    // Rows count from 0, so one submitted guess gives 0 as the last submitted row.
    EXPECT_EQ(checked.ws->back().lva, 0);
    Submit(*item, u"APPLE");
    feature->CompleteDailyWordLevel(item, true, nullptr, false, false);
    const DailyWordFeatureState saved = Saved();
    // The win and its reward stand in the same save. If only the win were there, a kill at this
    // point would lose the reward.
    EXPECT_EQ(saved.gwids, std::vector<std::int32_t>{1});
    ASSERT_EQ(saved.rs->size(), 1U);

    // A kill here and a new start: the puzzle is guessed and the reward is still to claim, once.
    feature = world.Restart();
    EXPECT_TRUE(ById(1)->IsGuessed());
    EXPECT_EQ(feature->UnclaimedRewards().size(), 1U);
}

// The value of a parameter on an event line ("name=value"), empty when the line has none.
std::string EventParameter(const std::string& line, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one, and the "=" keeps
    // "final_step" from matching "final_step_green".
    const std::size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) {
        return {};
    }
    // The 2 steps over the space and the "=". In "x a=1 b=2" the name "a" is found at 1, its value
    // starts at 4 and ends before the space at 5. For the last parameter no space follows, and
    // substr cuts the oversized length at the end of the line. A value with a space in it would be
    // cut at that space.
    const std::size_t from = at + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

TEST_F(DailyWordFeatureTest, APlaysEndIsReportedInTwoEventsOfOneIdAndACheatReportsNothing) {
    Configure(
        {DailyWordRecord(1, today, today + Day, "APPLE"), DailyWordRecord(2, today - Hour, today + Day, "PAPER")});
    feature = world.Start();
    auto won = ById(1);
    feature->SetPlayed(*won);
    won->InitCurrentLevel();
    Submit(*won, u"PAPER");
    Submit(*won, u"APPLE");
    // Events sent by the start and the play so far are dropped, so the count below covers the
    // completion alone.
    world.events->sent.clear();
    feature->CompleteDailyWordLevel(
        won, true, Funnel::Create(std::string("lobby"), std::string("icon_clicked"), std::string("dailyword")), false,
        true);
    ASSERT_EQ(world.events->sent.size(), 2U) << ::testing::PrintToString(world.events->sent);
    const std::string& a = world.events->sent[0];
    const std::string& b = world.events->sent[1];
    // Searching backwards from position 0 matches only at the start of the line, and the space
    // after the name makes it the whole event name.
    EXPECT_EQ(a.rfind("dailyword_played_a ", 0), 0U) << a;
    EXPECT_EQ(b.rfind("dailyword_played_b ", 0), 0U) << b;
    EXPECT_EQ(EventParameter(a, "event_ID").size(), 32U) << a;
    // The shared id is what ties the two halves of one play together.
    EXPECT_EQ(EventParameter(a, "event_ID"), EventParameter(b, "event_ID"));
    EXPECT_EQ(EventParameter(a, "source"), "lobby") << "the funnel's parameters: " << a;
    // The step counts from 0: PAPER was row 0, so the winning APPLE is 1, with all five letters
    // green and none yellow.
    EXPECT_EQ(EventParameter(a, "final_step"), "1") << a;
    EXPECT_EQ(EventParameter(a, "final_step_green"), "5") << a;
    EXPECT_EQ(EventParameter(a, "final_step_yellow"), "0") << a;
    // The helper gives an empty text both for a missing parameter and for an empty one, so either
    // passes here.
    EXPECT_EQ(EventParameter(a, "fail_reason"), "") << "a win has no fail reason: " << a;
    EXPECT_EQ(EventParameter(b, "dailyword_cost"), "free") << b;
    EXPECT_EQ(EventParameter(b, "hammers_used"), "0") << b;
    EXPECT_EQ(EventParameter(b, "week_score"), "1") << b;

    world.events->sent.clear();
    auto lost = ById(2);
    lost->InitCurrentLevel();
    // No funnel is passed this time, yet the event has to carry a funnel id.
    feature->CompleteDailyWordLevel(lost, false, nullptr, false, false);
    ASSERT_EQ(world.events->sent.size(), 2U);
    EXPECT_FALSE(EventParameter(world.events->sent[0], "fail_reason").empty()) << world.events->sent[0];
    EXPECT_FALSE(EventParameter(world.events->sent[0], "purchase_funnel_id").empty())
        << "a default funnel stands in for none: " << world.events->sent[0];

    world.events->sent.clear();
    // The lost puzzle is won by a cheat: the state may change, but the event list has to stay
    // empty.
    feature->CompleteDailyWordLevel(lost, true, nullptr, true, false);
    EXPECT_TRUE(world.events->sent.empty()) << "a cheat completes silently";
}

TEST_F(DailyWordFeatureTest, AnIconClickSendsItsEventWithTheFunnelItReturns) {
    Configure({DailyWordRecord(1, today, today + Day, "APPLE")});
    feature = world.Start();
    world.events->sent.clear();
    // The click is reported by the same call that creates the funnel, and the caller gets that
    // funnel to pass on to the completion.
    const auto funnel = feature->SendIconClicked(1);
    ASSERT_NE(funnel, nullptr);
    ASSERT_EQ(world.events->sent.size(), 1U);
    EXPECT_EQ(world.events->sent[0].rfind("icon_clicked ", 0), 0U);
    EXPECT_EQ(EventParameter(world.events->sent[0], "trigger"), "icon_clicked") << world.events->sent[0];
    EXPECT_EQ(EventParameter(world.events->sent[0], "type"), "dailyword_info") << world.events->sent[0];
}

TEST_F(DailyWordFeatureTest, OpeningTheSamePuzzleTwiceCountsTheStreakOnce) {
    Configure({DailyWordRecord(1, today - Day, today, "APPLE"), DailyWordRecord(2, today, today + Day, "PAPER")});
    // A save that holds a version and no play. With puzzle 2 current, the last played id then
    // falls back to the one before it, 1.
    world.SetSavedState(R"({"v":1})");
    feature = world.Start();
    EXPECT_EQ(feature->LastPlayedId(), 1) << "no play yet: the one before the current";
    feature->SetPlayed(*ById(2));
    // The second opening finds the id already stored as the last played, so the streak stays at 1
    // and is not raised to 2.
    feature->SetPlayed(*ById(2));
    EXPECT_EQ(feature->PlayStreak(), 1);
    EXPECT_EQ(feature->LastPlayedId(), 2);
}

TEST_F(DailyWordFeatureTest, SavingTenEndedPuzzlesKeepsEightAndTheActiveOne) {
    std::vector<DailyWordDto> records;
    for (std::int32_t i = 1; i <= 10; ++i) {
        // Puzzle 1 begins 19 days ago and puzzle 10 begins 10 days ago. Each ends an hour before
        // the next begins, so all ten are over and none overlaps.
        records.push_back(DailyWordRecord(i, today - 20 * Day + i * Day, today - 19 * Day + i * Day - Hour, "APPLE"));
    }
    records.push_back(DailyWordRecord(11, today, today + Day, "PAPER"));
    Configure(records);
    feature = world.Start();
    for (std::int32_t i = 1; i <= 11; ++i) {
        // Starting a puzzle gives it progress to save. All eleven need it, or the save could be
        // short for want of states and not because of the limit.
        ById(i)->InitCurrentLevel();
    }
    feature->SaveFeatureState();
    const DailyWordFeatureState saved = Saved();
    // Eight of the ten ended puzzles and the active one make nine. The active one is written last
    // and does not count towards the eight.
    ASSERT_EQ(saved.ws->size(), 9U);
    EXPECT_EQ(saved.ws->back().id, 11);
}

TEST_F(DailyWordFeatureTest, ARepeatedIdKeepsOneStateAndTheFetchGoesOn) {
    Configure({DailyWordRecord(1, today, today + Day, "APPLE"), DailyWordRecord(1, today, today + Day, "PAPER"),
               DailyWordRecord(2, today, today + Day, "HELLO")});
    // Id 1 is repeated among the records and id 2 among the saved states. In both the first is
    // kept, and the repeated record must not stop puzzle 2 behind it from being read.
    world.SetSavedState(R"({"v":1,"ws":[{"id":2,"lwatt":["LLAMA"],"lva":0,"wst":1,"s":0},
                                        {"id":2,"lwatt":["ROBOT"],"lva":0,"wst":1,"s":0}],"gwids":[1]})");
    feature = world.Start();
    EXPECT_TRUE(world.Logged("DailyWord 1 duplicate"));
    ASSERT_EQ(ById(2)->CurrentAttempts().size(), 1U) << "the first saved state of id 2";
    EXPECT_EQ(ById(2)->CurrentAttempts()[0]->GetWord(), "LLAMA");
    feature->SaveFeatureState();
    std::int32_t ones = 0;
    const DailyWordFeatureState saved = Saved();
    for (const auto& s : *saved.ws) {
        ones += s.id == 1 ? 1 : 0;
    }
    // At most one and not exactly one: puzzle 1 was not started here, so its state may also be
    // absent from the save.
    EXPECT_LE(ones, 1);
}

TEST_F(DailyWordFeatureTest, DamagedSavedProgressIsDroppedOrClampedAndTheRestPlays) {
    Configure({DailyWordRecord(1, today, today + Day, "APPLE")});
    struct Case {
        const char* name;
        const char* state;
        std::size_t rows;
        std::int32_t lastValidated;
        std::vector<std::int32_t> revealed;
        std::int32_t hammers;
        DailyWordPlayState play;
    };
    // Each case damages one thing. Of four rows only PAPER has the word's five letters and stays,
    // as row 0. Revealed positions are kept once each and only from 0 to 4. A last submitted row
    // of 7 with one row becomes 0, and -9 becomes -1, which stands for none submitted.
    const Case cases[] = {
        {"rows of other lengths",
         R"({"id":1,"lwatt":["PAP","PAPER","APPLES",""],"lva":0,"wst":5})",
         1,
         0,
         {},
         0,
         DailyWordPlayState::InitialState},
        {"revealed outside or repeated",
         R"({"id":1,"lwatt":["A    "],"lkr":[0,0,-1,5,9],"lva":-1})",
         1,
         -1,
         {0},
         0,
         DailyWordPlayState::InitialState},
        {"last submitted row too far",
         R"({"id":1,"lwatt":["PAPER"],"lva":7})",
         1,
         0,
         {},
         0,
         DailyWordPlayState::InitialState},
        {"last submitted row too low",
         R"({"id":1,"lwatt":["PAPER"],"lva":-9})",
         1,
         -1,
         {},
         0,
         DailyWordPlayState::InitialState},
        {"negative hammers, unknown state",
         R"({"id":1,"lhu":-3,"s":9,"wst":-5,"lit":99999999999999})",
         0,
         -1,
         {},
         0,
         DailyWordPlayState::InitialState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged item is wrapped in an otherwise plain save and read by a new feature, so no
        // case sees what another left.
        world.SetSavedState(std::string(R"({"v":1,"ws":[)") + c.state + "]}");
        feature = world.Start();
        auto item = ById(1);
        EXPECT_EQ(item->CurrentAttempts().size(), c.rows);
        EXPECT_EQ(item->LastValidatedAttempt(), c.lastValidated);
        EXPECT_EQ(item->RevealedPositions(), c.revealed);
        EXPECT_EQ(item->UsedHammersCount(), c.hammers);
        EXPECT_EQ(item->PlayState(), c.play);
        // Negative or far too large times are checked by their bounds, as the exact value they are
        // brought to does not matter here.
        EXPECT_GE(item->PlayStartTime(), 0);
        EXPECT_LE(item->LastInterShowTime(), 253402300799);
        // The puzzle still plays.
        auto row = item->GetAttemptData();
        // Whatever was dropped, the open row has one cell for each letter of APPLE.
        EXPECT_EQ(row->Length(), 5U);
    }
}

TEST_F(DailyWordFeatureTest, BothOlderSavedFormatsAreRead) {
    Configure(
        {DailyWordRecord(4, today, today + Day, "APPLE"), DailyWordRecord(3, today - Day, today - Hour, "HELLO")});
    // Before version 1: the item states under "wis"; a row without a language plays in "en".
    world.SetSavedState(R"({"v":0,"wis":[{"id":4,"lwatt":["PAPER"],"lva":0,"wst":1700000000}],"ps":3})");
    feature = world.Start();
    EXPECT_EQ(ById(4)->CurrentAttempts().size(), 1U);
    EXPECT_EQ(ById(4)->PlayLanguage(), "en");
    EXPECT_EQ(feature->PlayStreak(), 3);

    // The oldest: one puzzle's progress in the top keys, its unclaimed win in "ncrw".
    world.SetSavedState(R"({"lwid":4,"lwatt":["CRANE"],"lva":0,"lhu":1,"nom":0,"wst":1700000000,"ncrw":[3]})");
    feature = world.Start();
    auto item = ById(4);
    ASSERT_EQ(item->CurrentAttempts().size(), 1U);
    EXPECT_EQ(item->CurrentAttempts()[0]->GetWord(), "CRANE");
    EXPECT_EQ(item->UsedHammersCount(), 1);
    EXPECT_TRUE(item->IsExtraAttemptUsed()) << "nom differs from lwid";
    ASSERT_EQ(feature->UnclaimedRewards().size(), 1U);
    // The test does not ask for a save after the start, so reading an old format must itself write
    // the new one. The old keys have to be empty in it, or the next start would read them again.
    const DailyWordFeatureState saved = Saved();
    EXPECT_EQ(saved.v, 1);
    EXPECT_EQ(saved.lwid, 0) << "written back empty";
}

TEST_F(DailyWordFeatureTest, AWrittenStateReadsBackTheSame) {
    Configure(
        {DailyWordRecord(1, today, today + Day, "APPLE"), DailyWordRecord(2, today - Day, today - Hour, "HELLO")});
    feature = world.Start();
    // The reveal below spends a hammer, so the player needs one in the inventory.
    SetBalance(*world.player, SkuId::Hammer, 3);
    auto item = ById(1);
    item->InitCurrentLevel();
    Submit(*item, u"PAPER");
    // PAPER is submitted, so this is the second row. It gets a typed C in cell 0 and a revealed E
    // in cell 4, a row that is neither full nor empty.
    auto row = item->GetAttemptData();
    row->TryAddKey(u'C');
    std::optional<DailyWordCharData> cell;
    ASSERT_TRUE(item->TryRevealChar(*row, 4, cell));
    feature->CompleteDailyWordLevel(ById(2), true, nullptr, false, true);
    // Taken after the last change, so it holds a submitted row, a half-filled one, a revealed
    // letter and an unclaimed win.
    const std::string first = world.SavedState();
    feature = world.Restart();
    // Saving again makes the restarted feature write its own text. Without it the comparison could
    // meet the text that was there before.
    feature->SaveFeatureState();
    EXPECT_EQ(world.SavedState(), first);
    EXPECT_EQ(ById(1)->CurrentAttempts()[1]->GetWord(), "C   E");
    EXPECT_TRUE(ById(1)->CurrentAttempts()[1]->DailyWordChars[4].IsLocked);
}

class DailyWordListTest : public DailyWordFeatureTest {
protected:
    // Builds a row as long as the guess, apart from any puzzle, and asks the loaded list about it.
    // The second argument is the puzzle's own word, which passes even when the list lacks it.
    bool Accepts(std::u16string_view guess, std::u16string_view word) {
        DailyWordAttemptData row(guess.size(), 0);
        for (char16_t c : guess) {
            row.TryAddKey(c);
        }
        row.IsWordComplete = row.CheckDailyWordAttemptComplete();
        return feature->CheckDailyWordAttemptIsValidWord(row, word);
    }
};

TEST_F(DailyWordListTest, TheListOfTheWordsLengthIsLoaded) {
    feature = world.Start();
    world.Pump(feature->UpdateCurrentDictionary(5, "en"));
    // The path is made of the language and the word length, so a change of either means another
    // file.
    EXPECT_EQ(world.texts->requested, std::vector<std::string>{"dailyword/en_5.txt"});
    EXPECT_TRUE(Accepts(u"PAPER", u"APPLE"));
    EXPECT_FALSE(Accepts(u"XYZZY", u"APPLE"));
    EXPECT_TRUE(Accepts(u"QUERY", u"QUERY")) << "the puzzle's own word, missing from the list";
    EXPECT_FALSE(Accepts(u"PAPE ", u"APPLE")) << "an incomplete row";
    world.Pump(feature->UpdateCurrentDictionary(6, "en"));
    // The list of six-letter words has replaced the one before it; only one is held at a time.
    EXPECT_TRUE(Accepts(u"PLANET", u"STREAM"));
    world.Pump(feature->UpdateCurrentDictionary(5, "fr"));
    EXPECT_FALSE(Accepts(u"PAPER", u"APPLE")) << "no list: only the word passes";
}

TEST_F(DailyWordListTest, ALowerCaseListAcceptsOnlyThePuzzlesWord) {
    // The file is replaced before the load, because the feature keeps the words it has read.
    // Guesses are in capitals and the comparison is exact, so "paper" does not admit PAPER, and
    // APPLE passes only as the puzzle's word.
    world.texts->files["dailyword/en_5.txt"] = "apple\npaper\n";
    feature = world.Start();
    world.Pump(feature->UpdateCurrentDictionary(5, "en"));
    EXPECT_FALSE(Accepts(u"PAPER", u"APPLE"));
    EXPECT_TRUE(Accepts(u"APPLE", u"APPLE"));
}

TEST_F(DailyWordListTest, AStaleLoadIsDropped) {
    feature = world.Start();
    // From here on a load stays open until FinishNext ends the oldest one, so the test decides
    // when each arrives.
    world.texts->hold = true;
    std::int32_t arrived = 0;
    auto subscription = feature->DictionaryLoaded().Subscribe([&] { ++arrived; });
    Task<> old = feature->UpdateCurrentDictionary(6, "en");
    Task<> fresh = feature->UpdateCurrentDictionary(5, "en");
    world.texts->FinishNext();
    world.Pump(old);
    // PLANET stands in the six-letter list, so its refusal shows that the late list was not taken
    // over.
    EXPECT_FALSE(Accepts(u"PLANET", u"STREAM")) << "the older load ended after a newer one";
    world.texts->FinishNext();
    world.Pump(fresh);
    EXPECT_TRUE(Accepts(u"PAPER", u"APPLE"));
    // Only the load that was still wanted announces itself; the dropped one has to stay silent.
    EXPECT_EQ(arrived, 1);

    Task<> dismissed = feature->UpdateCurrentDictionary(5, "en");
    // Clearing also makes the load under way a stale one. Otherwise it would bring the list back
    // after the popup has gone.
    feature->ClearCurrentDictionary();
    world.texts->FinishNext();
    world.Pump(dismissed);
    EXPECT_FALSE(Accepts(u"PAPER", u"APPLE")) << "a load ending after the dismissal";
}

TEST_F(DailyWordListTest, TheKeyboardOfTheLanguage) {
    feature = world.Start();
    feature->UpdateCurrentKeyboard("en");
    ASSERT_NE(feature->GetKeyboardData(), nullptr);
    ASSERT_EQ(feature->GetKeyboardData()->keyLines.size(), 3U);
    EXPECT_EQ(feature->GetKeyboardData()->keyLines[2].keys.front().symbol, u'Z');
    // A language without a keyboard clears the English one and logs it, so the keys of the
    // language before do not stay on show.
    feature->UpdateCurrentKeyboard("fr");
    EXPECT_EQ(feature->GetKeyboardData(), nullptr);
    EXPECT_TRUE(world.Logged("No Keyboard found for language fr"));
}

} // namespace
} // namespace Corvella::Tillora
