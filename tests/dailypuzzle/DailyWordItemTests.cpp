// A puzzle's timers, its rows and their colouring, hammers and the extra row, and its saved form.

#include "DailyWordSupport.h"

#include "player/state/PlayerTestSupport.h"

#include "dailypuzzle/IDailyWordFeature.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Corvella::Tillora {
namespace {

using Testing::DailyWordRecord;
using Testing::SetBalance;
using State = DailyWordCharState;

constexpr State G = State::ExistInThisPlace;
constexpr State Y = State::ExistNotInThisPlace;
constexpr State N = State::NonExist;
constexpr State I = State::InitialState;
// A letter that is typed but not yet checked; a row that the check leaves alone keeps it in all
// its cells.
constexpr State T = State::OnProcessState;

// The row is as long as the text and not as long as a puzzle's word, so rows that do not fit can
// be made too.
std::shared_ptr<DailyWordAttemptData> Typed(std::u16string_view letters) {
    auto row = std::make_shared<DailyWordAttemptData>(letters.size(), 0);
    for (const char16_t c : letters) {
        row->TryAddKey(c);
    }
    return row;
}

std::vector<State> States(const DailyWordAttemptData& row) {
    std::vector<State> states;
    for (const auto& cell : row.DailyWordChars) {
        states.push_back(cell.State);
    }
    return states;
}

TEST(DailyWordItemTest, StartAndEndAreStrictlyBeforeNow) {
    const auto clock = std::make_shared<ManualClock>();
    // The time is worked out first and the clock moved by the same 100000 seconds after it, so
    // both agree when the items are asked.
    const std::int64_t now = clock->UnixSecondsNow() + 100000;
    clock->Advance(std::chrono::seconds(100000));
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t end;
        bool started;
        bool ended;
        bool active;
        std::int64_t before;
        std::int64_t left;
    };
    // Both limits are strict: a puzzle starting this second has not started, and one ending this
    // second is still active with 0 left. The times stop at 0 and do not go negative. A record
    // whose start lies after its end counts as started and ended, though both dates are still to
    // come.
    const Case cases[] = {
        {"to come", now + 90, now + 200, false, false, false, 90, 200},
        {"starting now", now, now + 200, false, false, false, 0, 200},
        {"running", now - 10, now + 200, true, false, true, 0, 200},
        {"ending now", now - 10, now, true, false, true, 0, 0},
        {"ended", now - 200, now - 10, true, true, false, 0, 0},
        {"start after end", now + 500, now + 100, true, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyWordItem item(DailyWordRecord(1, c.start, c.end, "APPLE"), clock);
        EXPECT_EQ(item.IsStarted(), c.started);
        EXPECT_EQ(item.IsEnded(), c.ended);
        EXPECT_EQ(item.IsActive(), c.active);
        EXPECT_EQ(item.TimeBeforeStart(), std::chrono::seconds(c.before));
        EXPECT_EQ(item.TimeLeft(), std::chrono::seconds(c.left));
    }
}

TEST(DailyWordItemTest, RefusesARecordItCannotPlayAndNamesIt) {
    struct Case {
        const char* name;
        DailyWordDto record;
    };
    std::vector<Case> cases;
    // The record takes its limits in the order rows, hammers, price. Everything else in it is
    // valid, so each case can be refused for one reason only.
    cases.push_back({"no rows", DailyWordRecord(7, 1, 2, "APPLE", 0)});
    cases.push_back({"nine rows", DailyWordRecord(7, 1, 2, "APPLE", 9)});
    cases.push_back({"negative hammers", DailyWordRecord(7, 1, 2, "APPLE", 6, -1)});
    cases.push_back({"negative price", DailyWordRecord(7, 1, 2, "APPLE", 6, 2, -5)});
    Case noEnglish{"no en word", DailyWordRecord(7, 1, 2, "APPLE")};
    // The words are a flat list of a language followed by its word. English has to be among them,
    // and no language may come twice.
    noEnglish.record.set = std::vector<std::string>{"de", "APFEL"};
    cases.push_back(noEnglish);
    Case twice{"a language twice", DailyWordRecord(7, 1, 2, "APPLE")};
    twice.record.set = std::vector<std::string>{"en", "APPLE", "en", "PAPER"};
    cases.push_back(twice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DailyWordItem item(c.record, nullptr);
            // Reached only if the constructor did not throw. Another type of exception is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            // The message has to name the id, so that a bad record can be found among many.
            EXPECT_NE(std::string(e.what()).find("DailyWord 7"), std::string::npos) << e.what();
        }
    }
}

TEST(DailyWordItemTest, ColoursASubmittedRow) {
    struct Case {
        const char* word;
        std::u16string guess;
        std::vector<State> expected;
        bool correct;
    };
    // Exact places are settled first, and each letter of the word colours only one cell. PAPER
    // against APPLE has its second P in place, the first P, the A and the E elsewhere, and no R.
    // HELLO has two L's for the two of LLAMA. ROBOT has two O's, both matched in place, so the
    // other three O's of OOOOO find none left.
    const Case cases[] = {
        {"APPLE", u"PAPER", {Y, Y, G, Y, N}, false},
        {"HELLO", u"LLAMA", {Y, Y, N, N, N}, false},
        {"ROBOT", u"OOOOO", {N, G, N, G, N}, false},
        {"apple", u"APPLE", {G, G, G, G, G}, false},
        {"APPLE", u"APPLE", {G, G, G, G, G}, true},
        // A longer and a shorter row than the word keep their states.
        {"APPLE", u"APPLES", {T, T, T, T, T, T}, false},
        {"APPLE", u"APP", {T, T, T}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + DailyWordToUtf8(c.guess));
        DailyWordItem item(DailyWordRecord(1, 1, 2, c.word), nullptr);
        auto row = Typed(c.guess);
        item.CheckDailyWordAttempt(*row);
        EXPECT_EQ(States(*row), c.expected);
        // Colouring ignores case but this comparison does not: APPLE against "apple" is green
        // throughout and still not correct.
        EXPECT_EQ(item.CheckWordCorrect(*row), c.correct);
    }
}

TEST(DailyWordItemTest, EraseSkipsALockedLetterAtTheEnd) {
    DailyWordAttemptData row(3, 0);
    row.TryAddKey(u'A');
    row.TryAddKey(u'B');
    // A revealed letter is a locked cell. It counts as filled, so the row is complete with two
    // typed letters.
    row.DailyWordChars[2] = {u'C', G, true};
    EXPECT_TRUE(row.CheckDailyWordAttemptComplete());
    EXPECT_FALSE(row.TryAddKey(u'D')) << "a full row takes no key";
    // Erasing walks back from the end past the locked C and takes the B, then the A. With only the
    // locked letter left there is nothing to remove.
    ASSERT_TRUE(row.TryRemoveKey());
    EXPECT_EQ(row.GetWord(), "A C");
    ASSERT_TRUE(row.TryRemoveKey());
    EXPECT_FALSE(row.TryRemoveKey()) << "the revealed letter stays";
    EXPECT_EQ(row.GetWord(), "  C");
}

class DailyWordPlayTest : public ::testing::Test {
protected:
    // Starts the feature and returns its current puzzle, so the records, and the language where it
    // matters, have to be set before the call.
    std::shared_ptr<DailyWordItem> Current() {
        feature = world.Start();
        std::shared_ptr<DailyWordItem> item;
        EXPECT_TRUE(feature->TryGetCurrentItem(item));
        return item;
    }
    void Configure(std::vector<DailyWordDto> records) {
        world.records->config->c.emplace();
        for (auto& r : records) {
            world.records->config->c->push_back(std::move(r));
        }
    }
    void ConfigureToday(std::string word = "APPLE", std::int32_t hammers = 2) {
        // The puzzle runs from an hour ago to an hour ahead, well clear of both strict limits.
        Configure({DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, std::move(word), 6, hammers)});
    }

    Testing::DailyWordWorld world;
    std::shared_ptr<DailyWordFeature> feature;
};

TEST_F(DailyWordPlayTest, ARevealThatCannotHappenSpendsNoHammer) {
    ConfigureToday();
    auto item = Current();
    SetBalance(*world.player, SkuId::Hammer, 5);
    item->InitCurrentLevel();
    auto row = item->GetAttemptData();
    // Fills cell 0, which makes it the first refused case below; the row's cells are 0 to 4.
    row->TryAddKey(u'A');
    std::optional<DailyWordCharData> cell;
    struct Case {
        const char* name;
        std::int32_t index;
    };
    const Case refused[] = {{"a filled cell", 0}, {"before the row", -1}, {"after the row", 5}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(item->TryRevealChar(*row, c.index, cell));
        EXPECT_FALSE(cell.has_value());
        // Checked after each refusal, since a hammer taken before the cell is looked at would show
        // only here.
        EXPECT_EQ(world.Balance(SkuId::Hammer), 5);
    }
    // Two reveals bring the inventory from 5 to 4 to 3. The third is refused although 3 hammers
    // are left, because the puzzle's allowance of 2 is a limit of its own.
    ASSERT_TRUE(item->TryRevealChar(*row, 2, cell));
    EXPECT_EQ(cell->Symbol, u'P');
    EXPECT_EQ(world.Balance(SkuId::Hammer), 4);
    EXPECT_FALSE(item->TryRevealChar(*row, 2, cell)) << "a locked cell";
    ASSERT_TRUE(item->TryRevealChar(*row, 3, cell));
    EXPECT_FALSE(item->TryRevealChar(*row, 4, cell)) << "the allowance of 2 is reached";
    EXPECT_EQ(world.Balance(SkuId::Hammer), 3);
    EXPECT_EQ(item->UsedHammersCount(), 2);
    EXPECT_FALSE(item->CanUseHammer());
    row->IsWordComplete = true;
    EXPECT_FALSE(item->TryRevealChar(*row, 1, cell)) << "a complete row";
    EXPECT_EQ(world.Balance(SkuId::Hammer), 3);
}

TEST_F(DailyWordPlayTest, NoHammerAllowanceLeavesTheInventoryAlone) {
    // An allowance of 0 refuses the reveal at once, even with an empty cell and a hammer at hand.
    ConfigureToday("APPLE", 0);
    auto item = Current();
    SetBalance(*world.player, SkuId::Hammer, 1);
    auto row = item->GetAttemptData();
    std::optional<DailyWordCharData> cell;
    EXPECT_FALSE(item->TryRevealChar(*row, 0, cell));
    EXPECT_EQ(world.Balance(SkuId::Hammer), 1);
}

TEST_F(DailyWordPlayTest, RightToLeftRevealsTheMirroredPosition) {
    auto record = DailyWordRecord(1, world.Now() - 3600, world.Now() + 3600, "APPLE");
    record.set = std::vector<std::string>{"en", "APPLE", "he", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xD7\x94"};
    Configure({record});
    // Set before the start, so that the puzzle is played with its "he" word and not the English
    // one.
    world.player->SetLanguage("he");
    auto item = Current();
    SetBalance(*world.player, SkuId::Hammer, 1);
    ASSERT_EQ(item->LanguageCode(), "he");
    auto row = item->GetAttemptData();
    std::optional<DailyWordCharData> cell;
    ASSERT_TRUE(item->TryRevealChar(*row, 0, cell));
    // The index is counted from the other end for a right-to-left word: 0 of five cells is
    // position 5 - 1 - 0 = 4. The stored position and the locked cell both use the mirrored
    // number.
    EXPECT_EQ(item->RevealedPositions(), std::vector<std::int32_t>{4});
    EXPECT_EQ(cell->Symbol, u'\x05D4');
    EXPECT_TRUE(row->DailyWordChars[4].IsLocked);
}

TEST_F(DailyWordPlayTest, OnceMoreDropsTheOldestRowAndRenumbersTheRest) {
    ConfigureToday();
    auto item = Current();
    item->InitCurrentLevel();
    std::vector<std::u16string> guesses{u"PAPER", u"HELLO", u"CRANE"};
    for (const auto& guess : guesses) {
        auto row = item->GetAttemptData();
        for (char16_t c : guess) {
            row->TryAddKey(c);
        }
        // Set by hand, as no list check is involved; each guess is then submitted and coloured, so
        // the three rows are 0, 1 and 2.
        row->IsWordComplete = true;
        item->SetAttemptValid(*row);
        item->CheckDailyWordAttempt(*row);
    }
    std::vector<std::pair<std::int32_t, std::string>> changed;
    // Subscribed after the guesses, so the list holds only what the extra row changes.
    auto subscription = item->AttemptChanged().Subscribe([&](const DailyWordItem&, const DailyWordItem::Row& row) {
        changed.emplace_back(row->AttemptIndex, row->GetWord());
    });
    ASSERT_TRUE(item->CanUseOnceMore());
    item->TryOnceMore();
    // PAPER in row 0 goes, HELLO moves from 1 to 0 and CRANE from 2 to 1, each told with its new
    // number. The last submitted row falls from 2 to 1 with them; left at 2 it would mark the new
    // open row as submitted.
    EXPECT_EQ(changed, (std::vector<std::pair<std::int32_t, std::string>>{{0, "HELLO"}, {1, "CRANE"}}));
    EXPECT_FALSE(item->CanUseOnceMore());
    EXPECT_EQ(item->LastValidatedAttempt(), 1) << "the submitted rows moved up";
    auto open = item->GetAttemptData();
    EXPECT_EQ(open->AttemptIndex, 2);

    // The open row stays open across a restart.
    auto again = world.Restart();
    std::shared_ptr<DailyWordItem> restored;
    ASSERT_TRUE(again->TryGetCurrentItem(restored));
    // All three rows are saved, the empty one too, and the flags show that only the last is still
    // to play.
    ASSERT_EQ(restored->CurrentAttempts().size(), 3U);
    EXPECT_FALSE(restored->CurrentAttempts()[2]->IsValidated);
    EXPECT_TRUE(restored->CurrentAttempts()[1]->IsValidated);
}

TEST_F(DailyWordPlayTest, PaidOnceMoreSpendsThePriceOrNothing) {
    ConfigureToday();
    auto item = Current();
    // One coin short of the price of 100: the purchase is refused and the offer stays open.
    SetBalance(*world.player, SkuId::Coins, 99);
    EXPECT_FALSE(item->PurchaseTryOnceMore(nullptr));
    EXPECT_TRUE(item->CanUseOnceMore());
    SetBalance(*world.player, SkuId::Coins, 150);
    EXPECT_TRUE(item->PurchaseTryOnceMore(nullptr));
    // 150 less 100 leaves 50, and the puzzle's single extra row is now used.
    EXPECT_EQ(world.Balance(SkuId::Coins), 50);
    EXPECT_FALSE(item->CanUseOnceMore());
}

TEST_F(DailyWordPlayTest, GetStateFollowsActivityAndProgress) {
    // Puzzles 1 and 2 ended an hour ago and differ only in how far they were played; puzzle 3 is
    // running.
    Configure({DailyWordRecord(1, world.Now() - 90000, world.Now() - 3600, "APPLE"),
               DailyWordRecord(2, world.Now() - 90000, world.Now() - 3600, "PAPER"),
               DailyWordRecord(3, world.Now() - 3600, world.Now() + 3600, "HELLO")});
    feature = world.Start();
    std::shared_ptr<DailyWordItem> unfinished;
    std::shared_ptr<DailyWordItem> guessed;
    std::shared_ptr<DailyWordItem> active;
    ASSERT_TRUE(feature->TryGetDailyWordItemById(1, unfinished));
    ASSERT_TRUE(feature->TryGetDailyWordItemById(2, guessed));
    ASSERT_TRUE(feature->TryGetDailyWordItemById(3, active));
    EXPECT_FALSE(unfinished->GetState()) << "never started";
    // Starting the level is what makes progress: the same ended puzzle answers false before it and
    // true after it.
    unfinished->InitCurrentLevel();
    EXPECT_TRUE(unfinished->GetState()) << "started, ended unfinished";
    guessed->InitCurrentLevel();
    // Finishing with a win turns the answer back to false, as nothing is left to play.
    guessed->SetDailyWordFinished(true);
    EXPECT_FALSE(guessed->GetState());
    EXPECT_TRUE(active->GetState()) << "the active puzzle, even without progress";
}

TEST_F(DailyWordPlayTest, ClearStateKeepsTheTriesAndTheNextPlayCountsOne) {
    ConfigureToday();
    auto item = Current();
    item->InitCurrentLevel();
    // Set so that the check below can tell a kept cost from one reset by the clearing.
    item->SetDailyWordCost("100");
    item->GetAttemptData()->TryAddKey(u'A');
    EXPECT_EQ(item->CompleteTriesCount(), 1);
    // Clearing drops the rows but keeps the count of tries and the cost, so the next start of the
    // level counts as try 2 and not as 1 again.
    item->ClearState();
    EXPECT_TRUE(item->CurrentAttempts().empty());
    EXPECT_EQ(item->CompleteTriesCount(), 1);
    EXPECT_EQ(item->DailyWordCost(), "100");
    item->InitCurrentLevel();
    EXPECT_EQ(item->CompleteTriesCount(), 2);
}

TEST(DailyWordLockCampaignTest, LocksTheLevelsBetweenBothEndsIncluded) {
    const DailyWordLockCampaign lock(5, 12);
    EXPECT_FALSE(lock.IsDailyWordLocked(4));
    EXPECT_TRUE(lock.IsDailyWordLocked(5));
    EXPECT_TRUE(lock.IsDailyWordLocked(12));
    EXPECT_FALSE(lock.IsDailyWordLocked(13));
}

TEST(DailyWordStandInTest, NoPuzzleRuns) {
    NoDailyWordFeature feature;
    std::shared_ptr<const DailyWordItem> item;
    std::shared_ptr<const DailyWordLockCampaign> lock;
    EXPECT_FALSE(feature.IsInitializedAndEnabled());
    EXPECT_FALSE(feature.TryGetCurrentItem(item));
    EXPECT_FALSE(feature.TryGetActiveLockCampaign(lock));
    // The answer is true so that a caller asking whether a reward waits finds none, which is the
    // same answer as after a loss.
    EXPECT_TRUE(feature.IsRewardClaimed()) << "no reward is left to claim";
}

} // namespace
} // namespace Corvella::Tillora
