// The calendar feature on a fake clock: which page each month shows for the player's segments, the row shared by
// two months, the three setup checks, pages of months without configuration, rewards granted once, retries
// bought, earned and used up, and the saved state (also damaged) read back.

#include "DailyWordCalendarSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::DailyWordCalendarWorld;

using Testing::D;

// Fixture for the calendar tests. A test first sets the clock, puzzles, pages and saved state on
// the world, and then calls StartCalendar, which applies them. Calling StartCalendar again plays a
// restart over the same store, so changes to the clock or configuration show after the next start.
class DailyWordCalendarFeatureTest : public ::testing::Test {
protected:
    // March 2027 (1 March is a Monday; its last row ends on 4 April) and April 2027, every day two puzzles,
    // today Wednesday 10 March.
    void MarchAndApril() {
        // 10 March leaves days of the month on both sides of today, which the setup treats
        // differently: a day up to today needs two puzzles, a later one may have fewer.
        world.SetNow(2027, 3, 10);
        // 63 days from 1 March reach 2 May, the Sunday that ends April's last row (26 April to 2
        // May), so no day of the two pages lacks puzzles.
        world.AddPuzzles(D(2027, 3, 1), 63);
        world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 20270301));
        // April is configured with four rows of its own, from Monday 5 April. The days 1 to 4
        // April lie in March's fifth row, which April's page shows as its first.
        world.AddMonth(DailyWordCalendarWorld::Month(202704, D(2027, 4, 1), 4, 20270405));
    }
    // Parses the stored text anew on each call, so an expectation on it proves that a change
    // reached the player's record and not just the calendar's memory.
    DailyWordCalendarFeatureState Saved() const {
        return Json::FieldBased::FromJson<DailyWordCalendarFeatureState>(world.CalendarState());
    }
    // Finds a puzzle through the page of its month, so the calendar must have been started. The
    // checks are EXPECT because gtest's ASSERT macros need a function returning void; a missing
    // page, day or index therefore records a failure and returns null.
    std::shared_ptr<DailyWordItem> Puzzle(std::int64_t date, std::size_t index = 0) {
        const auto page = world.calendar->GetMonthPage(date);
        EXPECT_NE(page, nullptr);
        const auto* words = page ? page->GetDailyWordsByCalendarDate(date) : nullptr;
        EXPECT_TRUE(words != nullptr && words->size() > index);
        return words != nullptr && words->size() > index ? (*words)[index] : nullptr;
    }
    void Win(std::int64_t date, std::size_t index) {
        world.daily->CompleteDailyWordLevel(Puzzle(date, index), true, nullptr, true, true);
    }

    // gtest builds a new fixture for each test, so nothing carries over between tests. Loops
    // inside one test do share this world and must reset what an earlier round left.
    DailyWordCalendarWorld world;
};

// Both pages cover the same March and the player is in both segments, so the choice rests on
// priority and on the page ids saved as started.
TEST_F(DailyWordCalendarFeatureTest, AHigherPrioritySegmentsPageWinsUnlessTheMonthStartedWithAnother) {
    world.SetNow(2027, 3, 10);
    world.AddPuzzles(D(2027, 3, 1), 35);
    world.segments->members.insert(world.segments->members.end(), {10, 20});
    // The larger number wins: segment 20 with 5 beats segment 10 with 1, so page 2 is shown unless
    // page 1 had already started.
    world.segments->priorities = {{10, 1}, {20, 5}};
    world.AddMonth(DailyWordCalendarWorld::Month(1, D(2027, 3, 1), 5, 100, 10));
    world.AddMonth(DailyWordCalendarWorld::Month(2, D(2027, 3, 1), 5, 200, 20));
    struct Case {
        const char* name;
        const char* state;
        std::int32_t shown;
        bool warned;
    };
    // An id that matches no page must not hold the month: with 77 saved twice, page 2 is chosen as
    // if nothing were saved, and the 77s are gone from the stored list.
    for (const Case& c : std::vector<Case>{{"no saved state", "", 2, false},
                                           {"segment 10's page started", R"({"sc":[1]})", 1, true},
                                           {"an unknown started id", R"({"sc":[77,77]})", 2, false}}) {
        SCOPED_TRACE(c.name);
        // The second round logs the warning and the third expects none, so lines left from an
        // earlier round would fail it.
        world.logs->Clear();
        // Replaces what the round before stored. Otherwise the 2 saved by the first round would
        // count as a started page in the second.
        world.SetCalendarState(c.state);
        world.StartCalendar();
        ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
        EXPECT_EQ(world.calendar->GetMonthPage(D(2027, 3, 15))->Id(), c.shown);
        EXPECT_EQ(world.Logged("Ignore higher priority campaign with id 2 because already have started campaign (1)"),
                  c.warned);
        EXPECT_EQ(Saved().sc, std::vector<std::int32_t>{c.shown}) << "the month keeps it from now on";
    }
}

TEST_F(DailyWordCalendarFeatureTest, TheRowAcrossTwoMonthsIsOneRowClaimedOnce) {
    MarchAndApril();
    world.StartCalendar();
    ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
    const auto march = world.calendar->GetMonthPage(D(2027, 3, 1));
    const auto april = world.calendar->GetMonthPage(D(2027, 4, 1));
    ASSERT_NE(april, nullptr);
    // Four configured rows plus the one shared with March.
    ASSERT_EQ(april->Weeks().size(), 5u);
    EXPECT_EQ(april->Weeks().front(), march->Weeks().back()) << "the same object";
    EXPECT_EQ(april->Weeks().front()->WeekStart(), D(2027, 3, 29));
    const std::int64_t coins = world.Balance(SkuId::Coins);
    std::shared_ptr<SkuBundle> reward;
    // The claim goes through April's page and is then checked through March's: one row object
    // means one claimed flag and a single payment of 100 coins.
    EXPECT_TRUE(world.calendar->TryGiveReward(nullptr, *april->Weeks().front(), reward));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100);
    EXPECT_TRUE(march->Weeks().back()->RewardClaimed());
    EXPECT_FALSE(world.calendar->TryGiveReward(nullptr, *march->Weeks().back(), reward));
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100);
    // The id is March's: its rows count up from 20270301, so the fifth is 20270305. April adds no
    // id of its own for the shared row.
    EXPECT_EQ(Saved().w, std::vector<std::int32_t>{20270305}) << "written once";
    // A restart (a second fetch over the same pages) shares the row again, without a second copy of it.
    world.StartCalendar();
    const auto again = world.calendar->GetMonthPage(D(2027, 4, 1));
    EXPECT_EQ(again->Weeks().size(), 5u);
    EXPECT_TRUE(again->Weeks().front()->RewardClaimed());
}

// Claims are stored by row id, so two rows with the same id cannot be told apart after a restart.
// Claiming one must mark both at once, or the second could be paid in the same session.
TEST_F(DailyWordCalendarFeatureTest, RowsAPageGivesOneIdShareTheClaimBeforeAndAfterARestart) {
    world.SetNow(2027, 3, 10);
    world.AddPuzzles(D(2027, 3, 1), 35);
    auto month = DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 1);
    (*month.w)[3].id = 2; // rows 1, 2, 3, 2, 5
    // The first row 2 pays nothing the inventory takes, so the grant falls to the second one.
    (*month.w)[1].r.skus = std::vector<std::int64_t>{0, 150};
    world.AddMonth(month);
    world.StartCalendar();
    ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
    const auto rows = world.calendar->GetMonthPage(D(2027, 3, 1))->Weeks();
    std::shared_ptr<SkuBundle> reward;
    // The claim is asked for on rows[1], whose reward gives nothing, yet it succeeds through
    // rows[3], the other row with id 2.
    ASSERT_TRUE(world.calendar->TryGiveReward(nullptr, *rows[1], reward));
    EXPECT_TRUE(rows[1]->RewardClaimed());
    EXPECT_TRUE(rows[3]->RewardClaimed());
    const std::string written = world.CalendarState();
    world.StartCalendar();
    const auto reread = world.calendar->GetMonthPage(D(2027, 3, 1))->Weeks();
    EXPECT_TRUE(reread[1]->RewardClaimed());
    EXPECT_TRUE(reread[3]->RewardClaimed());
    // Compares the whole text, so a restart that stored id 2 once for each of the two rows would
    // fail here.
    EXPECT_EQ(world.CalendarState(), written);
}

// The first three cases fail for want of a usable page covering the current month, the last for a
// day with too few puzzles. Each case builds its own world, so the fixture's is not used.
TEST_F(DailyWordCalendarFeatureTest, TheSetupChecksTurnTheCalendarOffWithTheirReason) {
    struct Case {
        const char* name;
        std::function<void(DailyWordCalendarWorld&)> setUp;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no page for this month",
         [](DailyWordCalendarWorld& w) { w.AddMonth(DailyWordCalendarWorld::Month(1, D(2027, 4, 5), 4, 10)); },
         "required week rewards isn't set"},
        {"this month's page from a Wednesday without a page before it",
         [](DailyWordCalendarWorld& w) { w.AddMonth(DailyWordCalendarWorld::Month(1, D(2027, 3, 3), 4, 10)); },
         "required week rewards isn't set"},
        {"this month's page for another segment",
         [](DailyWordCalendarWorld& w) { w.AddMonth(DailyWordCalendarWorld::Month(1, D(2027, 3, 1), 5, 10, 4444)); },
         "required week rewards isn't set"},
        {"a past day with one visible puzzle",
         [](DailyWordCalendarWorld& w) {
             w.records->config->c->back()->s = std::vector<std::int32_t>{4444};
             w.AddMonth(DailyWordCalendarWorld::Month(1, D(2027, 3, 1), 5, 10));
         },
         "doesn't have enough dailywords for every day of current month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWordCalendarWorld w;
        w.SetNow(2027, 3, 10);
        // Two a day to 9 March, then the last one only on the 9th (a past day), then two a day again.
        w.AddPuzzles(D(2027, 3, 1), 9);
        // Must run between the two AddPuzzles calls: the last case changes the final puzzle in the
        // list, which at this point is the second one of 9 March. After the next call it would be
        // a puzzle in April, a future day, and the check would pass.
        c.setUp(w);
        w.AddPuzzles(D(2027, 3, 10), 30);
        w.StartCalendar();
        EXPECT_FALSE(w.calendar->IsInitializedAndEnabled());
        EXPECT_TRUE(w.Logged(std::string("Not valid feature setup. Reason: ") + c.reason));
    }
}

TEST_F(DailyWordCalendarFeatureTest, AFutureDayWithOnePuzzleIsAcceptedAndAPastOneDropsItsMonth) {
    MarchAndApril();
    // One puzzle on 20 March (a future day) and on 2 April (the next month's page, also in the future).
    world.records->config->c->erase(world.records->config->c->begin() + 2 * 19);
    world.StartCalendar();
    ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
    EXPECT_EQ(world.calendar->GetMonthPage(D(2027, 3, 20))->GetDailyWordsByCalendarDate(D(2027, 3, 20))->size(), 1u);
    // Today is past that day now: March is dropped and the setup fails.
    world.SetNow(2027, 3, 21);
    // The day's puzzles are unchanged; moving the clock from 10 to 21 March is what turns the
    // accepted gap into a failure. The check runs at start, so a restart is needed to see it.
    world.StartCalendar();
    EXPECT_FALSE(world.calendar->IsInitializedAndEnabled());
}

// A month without a page still gets one to display, with id 0 and no reward. Its rows start on the
// Monday on or before the 1st: 1 May 2027 is a Saturday, so the first row starts on 26 April.
TEST_F(DailyWordCalendarFeatureTest, MonthsWithoutConfigurationShowEmptyRowsUpToAYearAhead) {
    MarchAndApril();
    world.StartCalendar();
    const auto may = world.calendar->GetMonthPage(D(2027, 5, 1));
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->Id(), 0);
    EXPECT_EQ(may->Reward(), nullptr);
    EXPECT_EQ(may->Weeks().front()->WeekStart(), D(2027, 4, 26));
    EXPECT_NE(may->Weeks().front(), world.calendar->GetMonthPage(D(2027, 4, 1))->Weeks().back())
        << "a row still ahead is not shared";
    EXPECT_NE(world.calendar->GetMonthPage(D(2028, 2, 1)), nullptr) << "11 months ahead";
    EXPECT_EQ(world.calendar->GetMonthPage(D(2028, 4, 1)), nullptr) << "13 months ahead";
    EXPECT_EQ(world.calendar->GetMonthPage(D(2027, 2, 1)), nullptr) << "before the configured months";
}

TEST_F(DailyWordCalendarFeatureTest, AnUnconfiguredMonthWhoseFirstRowHasBegunSharesItWithTheMonthBefore) {
    MarchAndApril();
    // Wednesday 28 April lies in the row of 26 April to 2 May. Having begun, that row is April's
    // own object in May's page too, unlike in the test above, where today is 10 March.
    world.SetNow(2027, 4, 28);
    world.StartCalendar();
    ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
    const auto may = world.calendar->GetMonthPage(D(2027, 5, 1));
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->Weeks().front(), world.calendar->GetMonthPage(D(2027, 4, 1))->Weeks().back())
        << "the puzzles of 26 to 30 April show in May's first row";
    EXPECT_EQ(may->Weeks().back()->WeekStart(), D(2027, 5, 31));
}

TEST_F(DailyWordCalendarFeatureTest, ARetryIsBoughtOnceAndItsPayloadIsThePuzzleIdAsText) {
    MarchAndApril();
    world.StartCalendar();
    const auto item = Puzzle(D(2027, 3, 2));
    const auto funnel = Funnel::Create(std::string("a"), std::string("b"), std::string("c"));
    // This only sends a request to the store. The retry belongs to the player once Consume has
    // handled the answer.
    world.calendar->BuyRetry(*item, funnel);
    ASSERT_EQ(world.purchasing->requests.size(), 1u);
    EXPECT_EQ(world.purchasing->requests[0].option, world.option);
    // The pointer form of any_cast gives null unless the payload is exactly a std::string, so a
    // payload holding the puzzle object or a char pointer fails the next check instead of
    // throwing.
    const auto* payload = std::any_cast<std::string>(&world.purchasing->requests[0].payload);
    ASSERT_NE(payload, nullptr) << "a text payload survives a restart";
    EXPECT_EQ(*payload, std::to_string(item->Id()));
    EXPECT_EQ(world.calendar->GetRetryPurchasePrice(), "$0.99");

    // The store's answer, as the purchase manager hands it over (also after a restart: from the text alone).
    int changed = 0;
    auto subscription = world.calendar->Changed().Subscribe([&] { ++changed; });
    PurchaseResult result(nullptr, world.option, funnel, std::any(*payload), false);
    EXPECT_TRUE(world.calendar->Consume(result));
    EXPECT_TRUE(world.calendar->HasPurchasedDailyWordTry(item->Id()));
    EXPECT_EQ(Saved().b, std::vector<std::int32_t>{item->Id()}) << "in the player's store before it returns";
    EXPECT_EQ(changed, 1);
    // The store may deliver the same purchase twice. The repeat is still reported as handled, but
    // the stored list stays at one entry.
    EXPECT_TRUE(world.calendar->Consume(result));
    EXPECT_EQ(Saved().b, std::vector<std::int32_t>{item->Id()}) << "one retry per puzzle";

    world.calendar->BuyRetry(*item, funnel);
    EXPECT_EQ(world.purchasing->requests.size(), 1u);
    EXPECT_TRUE(world.Logged("BuyRetry called for already purchased retry"));
    // The whole text must be a number: 12x starts with digits and is still refused rather than
    // read as 12.
    for (const char* text : {"", "12x", "object"}) {
        EXPECT_FALSE(
            world.calendar->Consume(PurchaseResult(nullptr, world.option, funnel, std::any(std::string(text)), false)))
            << text;
    }
    // Uses the puzzle of 3 March because the retry for 2 March is already owned, and that call
    // would take the already purchased path seen above.
    EXPECT_THROW(world.calendar->BuyRetry(*Puzzle(D(2027, 3, 3)), nullptr), ArgumentNullException);
}

// Buying throws when there is no payment option, while reading the price logs and falls back to
// $0.00, so a screen can still show its text.
TEST_F(DailyWordCalendarFeatureTest, WithoutAnOptionTheRetryCannotBeBoughtAndThePriceReadsZero) {
    MarchAndApril();
    world.StartCalendar(false);
    try {
        world.calendar->BuyRetry(*Puzzle(D(2027, 3, 2)), Funnel::CreateDefault());
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "_ppOption");
    }
    EXPECT_TRUE(world.purchasing->requests.empty());
    EXPECT_EQ(world.calendar->GetRetryPurchasePrice(), "$0.00");
    EXPECT_TRUE(world.Logged("Payment Page Option is null, can't get price"));
}

TEST_F(DailyWordCalendarFeatureTest, ARetryEarnedByAVideoIsWrittenAndUsedUpByThePlay) {
    MarchAndApril();
    world.StartCalendar();
    int written = 0;
    world.calendar->SetStateWritten([&] { ++written; });
    const auto item = Puzzle(D(2027, 3, 2));
    world.calendar->ReceivedDailyWordRetryForRV(*item);
    EXPECT_EQ(Saved().b, std::vector<std::int32_t>{item->Id()});
    EXPECT_EQ(written, 1) << "on disk before the video's result shows";
    // The play is reported to the puzzle feature, not to the calendar, which must react to it and
    // take the used retry out of its stored list.
    world.daily->CompleteDailyWordLevel(item, false, nullptr, false, true);
    EXPECT_FALSE(world.calendar->HasPurchasedDailyWordTry(item->Id()));
    EXPECT_EQ(Saved().b, std::vector<std::int32_t>{});
    // A guessed play marks its date for the animation.
    const auto other = Puzzle(D(2027, 3, 4));
    world.daily->CompleteDailyWordLevel(other, true, nullptr, false, true);
    EXPECT_EQ(world.calendar->JustCompleteDailyWordDate(), D(2027, 3, 4));
    world.calendar->JustCompletedDailyWordAnimationShown();
    // Once the animation is shown the date goes back to a value before 1970, which stands for no
    // date waiting.
    EXPECT_LT(world.calendar->JustCompleteDailyWordDate(), D(1970, 1, 1));
}

TEST_F(DailyWordCalendarFeatureTest, AClaimedPeriodIsNeverPaidAgainAndAGrantIsWrittenWithItsFlag) {
    MarchAndApril();
    world.StartCalendar();
    const auto march = world.calendar->GetMonthPage(D(2027, 3, 1));
    std::vector<std::string> written;
    // Copies the record at the moment the callback runs. A flag set after the callback would be
    // missing from written[0], and a save taken then could hold the coins without the claim.
    world.calendar->SetStateWritten([&] { written.push_back(world.CalendarState()); });
    const std::int64_t coins = world.Balance(SkuId::Coins);
    std::shared_ptr<SkuBundle> reward;
    ASSERT_TRUE(world.calendar->TryGiveReward(nullptr, *march, reward));
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 1500);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find(R"("m":[202703])"), std::string::npos) << "the flag is in the record the save takes";
    // A new configuration changes the days' puzzles: the claimed month is behind again, and still claimed.
    world.StartCalendar();
    // The page is fetched again because the claim has to be found on what the restart built, not
    // on the object claimed before it.
    const auto reread = world.calendar->GetMonthPage(D(2027, 3, 1));
    EXPECT_TRUE(reread->RewardClaimed());
    EXPECT_FALSE(world.calendar->TryGiveReward(nullptr, *reread, reward));
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 1500);
    EXPECT_EQ(written.size(), 1u);
    // A refused addition leaves the row unclaimed.
    DailyWordCalendarWeekRow stranger(D(2027, 3, 1));
    EXPECT_FALSE(world.calendar->TryGiveReward(nullptr, stranger, reward)) << "no row has id 0";
}

// Repeated ids collapse to one, and in m and w the ids that no page or row has (5 and 9) are
// dropped, while b keeps the unknown 7. In sc the unknown 3 goes and 202704 is added, as the start
// picks April's page as well.
TEST_F(DailyWordCalendarFeatureTest, TheSavedStateReadsBackAndDamagedPartsAreIgnored) {
    MarchAndApril();
    struct Case {
        const char* name;
        const char* state;
        DailyWordCalendarFeatureState expected;
    };
    const std::vector<Case> cases = {
        {"repeated and unknown ids",
         R"({"m":[202703,202703,5],"w":[20270301,20270301,9],"b":[1001,1001,7],"lp":202704,"ip":true,"sc":[202703,202703,3]})",
         {std::vector<std::int32_t>{202703}, std::vector<std::int32_t>{20270301}, std::vector<std::int32_t>{1001, 7},
          202704, true, std::vector<std::int32_t>{202703, 202704}}},
        {"unreadable",
         R"({"m":"x)",
         {std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, 0, false,
          std::vector<std::int32_t>{202703, 202704}}},
        {"wrong types",
         R"({"m":{"a":1},"b":"no"})",
         {std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, 0, false,
          std::vector<std::int32_t>{202703, 202704}}},
    };
    // All cases run on one world, so the state is overwritten before each start. The second start
    // checks that cleaning a state is stable: its result, read again, gives the identical text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.SetCalendarState(c.state);
        world.StartCalendar();
        ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
        EXPECT_EQ(Saved(), c.expected);
        // And a written state reads back the same.
        const std::string text = world.CalendarState();
        world.StartCalendar();
        EXPECT_EQ(world.CalendarState(), text);
    }
}

// The purchase handler has to work while the calendar is off. Storing the retry rewrites the whole
// state, so what was saved for the dropped March page must be written back with it.
TEST_F(DailyWordCalendarFeatureTest, ARetryPaidWhileTheSetupIsInvalidKeepsTheSavedStateAndTheRetry) {
    MarchAndApril();
    world.SetCalendarState(R"({"m":[202703],"w":[20270301],"b":[],"lp":202703,"ip":true,"sc":[202703,202704]})");
    // Today has one puzzle only: the setup fails, and the store delivers a retry all the same.
    world.records->config->c->erase(world.records->config->c->begin() + 2 * 9);
    world.StartCalendar();
    ASSERT_FALSE(world.calendar->IsInitializedAndEnabled());
    EXPECT_TRUE(
        world.calendar->Consume(PurchaseResult(nullptr, world.option, nullptr, std::any(std::string("1003")), false)));
    const auto saved = Saved();
    EXPECT_EQ(saved.b, std::vector<std::int32_t>{1003});
    EXPECT_EQ(saved.m, std::vector<std::int32_t>{202703}) << "the claimed month is not lost";
    // The order is part of the check: April, whose page is still there, comes first and the kept
    // March id follows. The extra parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(saved.sc, (std::vector<std::int32_t>{202704, 202703})) << "March keeps its page";
    EXPECT_TRUE(saved.ip);
}

// The repeated id turns the calendar off even though the second page starts on 3 May and overlaps
// neither of the others. The purchase consumer is registered all the same, so a retry paid earlier
// can still be delivered.
TEST_F(DailyWordCalendarFeatureTest, ThePagesInitializeAfterThePuzzlesAndARepeatedPageIdFails) {
    MarchAndApril();
    world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 5, 3), 4, 1));
    world.StartCalendar();
    EXPECT_FALSE(world.calendar->IsInitializedAndEnabled());
    EXPECT_TRUE(world.daily->IsInitializedAndEnabled()) << "the puzzle feature started first";
    EXPECT_EQ(world.purchasing->consumers.count(static_cast<std::int32_t>(PaymentPageTypes::DailyWordCalendar)), 1u);
}

} // namespace
} // namespace Corvella::Tillora
