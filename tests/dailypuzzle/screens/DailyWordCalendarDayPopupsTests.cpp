// The calendar's day tooltip, retry purchase, info and reward popups on the headless UI, from the shipped
// layouts: a guessed word (also a short one) and a countdown that turns into a play button; which puzzles play
// and which need a retry; the tutorial's free retry, a video's and a store purchase's, each playing the puzzle
// once with its cost; a purchase that completes after its popup closed; a retry that cannot be sold; a week and
// then its month handed out one after the other.

#include "DailyWordCalendarScreensFixture.h"

#include "dailypuzzle/model/DailyWordAttemptData.h"
#include "dailypuzzle/screens/DailyWordPurchasePopup.h"
#include "dailypuzzle/screens/DailyWordTooltipPopup.h"
#include "dailypuzzle/screens/DailyWordWhizPopup.h"

#include "player/skus/SkuId.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Popups::PopupID;
using Tillora::Testing::D;
using Tillora::Testing::DailyWordCalendarWorld;
using Tillora::Testing::DailyWordRecord;

constexpr std::int64_t Hour = 3600;

// Shared steps for the day popups. Each test fills the configuration first (March or its own
// months), then calls Start, and only then works with world.calendar and opens popups.
class DailyWordCalendarDayPopupsTest : public Testing::DailyWordCalendarScreensTest {
protected:
    // March 2027, today Wednesday 10 March at 10:00; two puzzles a day, except the days given their own.
    void March(std::vector<DailyWordDto> own = {}, std::vector<std::int64_t> ownDays = {}) {
        world.SetNow(2027, 3, 10);
        // Runs over 35 days, 1 March up to and including 4 April, which fills the five
        // Monday-to-Sunday rows of the month added below. A day listed in ownDays gets no
        // generated puzzles, so its records must come from own.
        for (std::int64_t day = D(2027, 3, 1); day < D(2027, 4, 5); day += 24 * Hour) {
            if (std::find(ownDays.begin(), ownDays.end(), day) == ownDays.end()) {
                world.AddPuzzles(day, 1);
            }
        }
        // The own records go in behind the generated ones, so the configuration is not ordered by
        // start time.
        for (auto& record : own) {
            world.records->config->c->push_back(std::move(record));
        }
        world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 20270301));
    }
    // The player's saved calendar holds a bought retry of the puzzle.
    bool SavedRetry(std::int32_t id) const {
        // Reads the state as saved with the player, not the feature's memory, so it shows that a
        // retry was really written and not just granted. A state without the list counts as no
        // retry.
        const auto state = Json::FieldBased::FromJson<DailyWordCalendarFeatureState>(world.CalendarState());
        const auto& bought = state.b.value_or(std::vector<std::int32_t>{});
        return std::find(bought.begin(), bought.end(), id) != bought.end();
    }
    // Looked up afresh on each call and null when the popup is not showing, so tests call it again
    // after each step instead of keeping the pointer.
    DailyWordTooltipPopup* Tooltip() const { return Shown<DailyWordTooltipPopup>(PopupID::dailyword_calendar_tooltip); }
    DailyWordPurchasePopup* Purchase() const {
        return Shown<DailyWordPurchasePopup>(PopupID::dailyword_calendar_purchase);
    }
    // Opens the calendar (its tutorial done unless asked), taps the day and presses its first puzzle's play.
    void PlayFirstOf(unsigned day) {
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. Callers
        // therefore check the popup they need before they use it.
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(Type("day " + std::to_string(day)));
        ASSERT_NE(Tooltip(), nullptr);
        // Invoked through the button itself rather than by its text, because both puzzles of a day
        // can show the same label.
        Tooltip()->_playButtonOne->OnClick().Invoke();
        Run(0.6);
    }
};

TEST_F(DailyWordCalendarDayPopupsTest, AGuessedWordShowsItsLettersAndACountdownTurnsIntoAPlayButtonWhenItStarts) {
    // It is 10:00 on 10 March: 500 is already running, and 501 starts at 15:00, five hours ahead.
    // The two puzzles of 9 March test a word of three letters beside one of five.
    March({DailyWordRecord(500, D(2027, 3, 10), D(2027, 3, 11), "APPLE"),
           DailyWordRecord(501, D(2027, 3, 10) + 15 * Hour, D(2027, 3, 11), "ROBOT"),
           DailyWordRecord(502, D(2027, 3, 9), D(2027, 3, 10), "CAT"),
           DailyWordRecord(503, D(2027, 3, 9), D(2027, 3, 10), "PLUMS")},
          {D(2027, 3, 9), D(2027, 3, 10)});
    Start();
    world.calendar->SetTutorialComplete();
    Win(D(2027, 3, 10), 0);
    WinDay(D(2027, 3, 9));
    ASSERT_NE(Open(), nullptr);

    ASSERT_TRUE(Type("day 10"));
    ASSERT_NE(Tooltip(), nullptr);
    EXPECT_TRUE(Has("APPLE \xE2\x9C\x93")) << ::testing::PrintToString(Lines());
    EXPECT_TRUE(Has("Play in: 05:00:00"));
    EXPECT_TRUE(Tooltip()->TimerState());
    // The countdown line also contains "Play", so this check relies on Has comparing a whole text
    // and not a part of it.
    EXPECT_FALSE(Has("Play"));
    // Moves the clock to 15:00:02, just past the start of 501. The UI then has to run for more
    // than a second, because the tooltip redraws its countdown from time to time and not when the
    // clock is moved.
    world.clock->Advance(std::chrono::seconds(5 * Hour + 2));
    Run(1.2);
    EXPECT_FALSE(Tooltip()->TimerState()) << "redrawn within a second of its start";
    EXPECT_TRUE(Has("Play"));
    EXPECT_TRUE(Tooltip()->_starTwo->Enabled()) << "a playable puzzle's green star";

    ASSERT_TRUE(Press("Close"));
    ASSERT_TRUE(Type("day 9"));
    EXPECT_TRUE(Has("CAT \xE2\x9C\x93")) << "a shorter word leaves the rest empty";
    EXPECT_TRUE(Has("PLUMS \xE2\x9C\x93"));
}

// One press of a day's first puzzle: whether it was lost and whether a retry was granted
// beforehand, and whether it should then play. PrintTo makes a failure show the case's name
// instead of its raw bytes.
struct PlayCase {
    const char* name;
    unsigned day;
    bool lost;
    bool retry;
    bool played;
    friend void PrintTo(const PlayCase& value, std::ostream* out) { *out << value.name; }
};

class DailyWordCalendarPlayTest : public DailyWordCalendarDayPopupsTest,
                                  public ::testing::WithParamInterface<PlayCase> {};

// Today's puzzles run through today; 9 March's first through tomorrow (still active yesterday's).
TEST_P(DailyWordCalendarPlayTest, APlayablePuzzleGoesToTheCalendarAndAnyOtherToTheRetryPurchase) {
    const PlayCase& c = GetParam();
    // 600 ends at midnight on 11 March, so at 10:00 on the 10th it is yesterday's puzzle but still
    // active. 601 ended at midnight on the 10th.
    March({DailyWordRecord(600, D(2027, 3, 9), D(2027, 3, 11), "APPLE"),
           DailyWordRecord(601, D(2027, 3, 9), D(2027, 3, 10), "ROBOT")},
          {D(2027, 3, 9)});
    Start();
    world.calendar->SetTutorialComplete();
    const auto puzzle = Puzzle(D(2027, 3, c.day), 0);
    ASSERT_NE(puzzle, nullptr);
    // The loss comes before the retry, so that the retry is granted to a puzzle that is already
    // lost.
    if (c.lost) {
        Lose(D(2027, 3, c.day), 0);
    }
    if (c.retry) {
        world.calendar->ReceivedDailyWordRetryForRV(*puzzle);
    }
    PlayFirstOf(c.day);
    EXPECT_EQ(Tooltip(), nullptr) << "the tooltip hides either way";
    // Chosen must be the very puzzle fetched above. The check that it is no longer lost has weight
    // in YesterdayLostWithARetry, the one case that is both lost and played.
    if (c.played) {
        EXPECT_EQ(Chosen(), puzzle);
        EXPECT_EQ(Shown<DailyWordCalendarPopup>(PopupID::dailyword_calendar), nullptr);
        EXPECT_FALSE(puzzle->IsLost()) << "a lost puzzle played again starts afresh";
        EXPECT_EQ(world.calendar->LastOpenPageId(), 202703);
    } else {
        ASSERT_NE(Purchase(), nullptr);
        EXPECT_EQ(Purchase()->Data()->SelectedDailyWord, puzzle);
        EXPECT_EQ(Chosen(), nullptr);
        EXPECT_TRUE(Has("$0.99"));
    }
}

// The cases show the rule: an active puzzle plays unless it was lost, a past one does not play
// even if it was never tried, and a granted retry lets either a lost or a past one play. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Days, DailyWordCalendarPlayTest,
                         ::testing::Values(PlayCase{"Today", 10, false, false, true},
                                           PlayCase{"TodayLost", 10, true, false, false},
                                           PlayCase{"YesterdayStillActiveAndLost", 9, true, false, false},
                                           PlayCase{"YesterdayLostWithARetry", 9, true, true, true},
                                           PlayCase{"PastWithoutARetry", 3, false, false, false},
                                           PlayCase{"PastWithARetry", 3, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RetryCase {
    const char* name;
    bool tutorial;
    bool video;
    // The button pressed; empty: none.
    const char* pressed;
    // What the popup offers besides the price.
    bool freeShown;
    // What DailyWordCost reports once the puzzle is chosen, which tells how its retry was paid
    // for. It is not checked in a case that presses nothing.
    const char* cost;
    // The popup's background is taller when the video button is there: 942.8 with it, 840 without.
    float woodHeight;
    friend void PrintTo(const RetryCase& value, std::ostream* out) { *out << value.name; }
};

class DailyWordCalendarRetryTest : public DailyWordCalendarDayPopupsTest,
                                   public ::testing::WithParamInterface<RetryCase> {};

TEST_P(DailyWordCalendarRetryTest, ARetryGrantedForFreeOrAVideoPlaysThePuzzleOnceWithItsCost) {
    const RetryCase& c = GetParam();
    March();
    Start();
    videoAvailable = c.video;
    if (!c.tutorial) {
        world.calendar->SetTutorialComplete();
    }
    ASSERT_NE(Open(), nullptr);
    // During the tutorial a message comes first and is pressed away before the day is tapped.
    if (c.tutorial) {
        ASSERT_TRUE(Press("Got it"));
    }
    ASSERT_TRUE(Type("day 3"));
    ASSERT_NE(Tooltip(), nullptr);
    Tooltip()->_playButtonOne->OnClick().Invoke();
    Run(0.6);
    ASSERT_NE(Purchase(), nullptr);
    // Taken while the popup is up, since Purchase() is null after the press.
    const auto puzzle = Purchase()->Data()->SelectedDailyWord;
    EXPECT_EQ(Has("Free"), c.tutorial) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Has("$0.99"), !c.tutorial);
    // freeShown stands for the video button, not for the "Free" label. TutorialFree has a video
    // available and still expects no such button, as the tutorial's free retry takes the place of
    // both the price and the video.
    EXPECT_EQ(Has("Watch video"), c.freeShown);
    EXPECT_FLOAT_EQ(Purchase()->_woodBackground->SizeDelta().y, c.woodHeight);
    // NoVideo ends here: it checks only what is offered.
    if (*c.pressed == '\0') {
        return;
    }
    ASSERT_TRUE(Press(c.pressed));
    EXPECT_EQ(Purchase(), nullptr);
    EXPECT_EQ(Chosen(), puzzle);
    EXPECT_EQ(puzzle->DailyWordCost(), c.cost);
    EXPECT_TRUE(world.calendar->HasPurchasedDailyWordTry(puzzle->Id()));
    EXPECT_TRUE(SavedRetry(puzzle->Id())) << "written at once";
    EXPECT_TRUE(world.calendar->IsTutorialComplete()) << "choosing a puzzle ends the tutorial";
    EXPECT_TRUE(world.purchasing->requests.empty()) << "nothing bought in the store";
}

INSTANTIATE_TEST_SUITE_P(Offers, DailyWordCalendarRetryTest,
                         ::testing::Values(RetryCase{"TutorialFree", true, true, "Free", false, "free", 840.0f},
                                           RetryCase{"Video", false, true, "Watch video", true, "RV", 942.8f},
                                           RetryCase{"NoVideo", false, false, "", false, "", 840.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyWordCalendarDayPopupsTest, AStorePurchasePlaysThePuzzleOnceAndOnlyWhileItsPopupShows) {
    March();
    Start();
    world.calendar->SetTutorialComplete();
    PlayFirstOf(3);
    ASSERT_NE(Purchase(), nullptr);
    const auto puzzle = Purchase()->Data()->SelectedDailyWord;
    ASSERT_TRUE(Press("$0.99"));
    ASSERT_EQ(world.purchasing->requests.size(), 1U);
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into the recorded request, so it should not be used after a further request is
    // recorded, which may move the stored ones; its last use below comes before the second
    // purchase.
    const auto* payload = std::any_cast<std::string>(&world.purchasing->requests[0].payload);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(*payload, std::to_string(puzzle->Id())) << "the puzzle's id as text";
    ASSERT_NE(Purchase(), nullptr) << "the popup waits for the store";
    // The test plays the store's part and delivers the finished purchase by hand. The payload is
    // the only thing here that ties it to the puzzle, as the popup stays open until this call.
    EXPECT_TRUE(world.calendar->Consume(PurchaseResult(nullptr, world.option, nullptr, std::any(*payload), false)));
    Run(0.6);
    EXPECT_EQ(Purchase(), nullptr);
    EXPECT_EQ(Chosen(), puzzle);
    EXPECT_EQ(puzzle->DailyWordCost(), "purchase");
    EXPECT_TRUE(SavedRetry(puzzle->Id())) << "the retry is in the player's store before the puzzle opens";

    // The calendar again; a later change of the feature replays nothing through it.
    ASSERT_NE(Open(), nullptr);
    std::shared_ptr<SkuBundle> reward;
    // Neither a retry granted for another puzzle nor a second delivery for the first one may
    // choose a puzzle or close the calendar, since no purchase popup is waiting for them.
    world.calendar->ReceivedDailyWordRetryForRV(*Puzzle(D(2027, 3, 4), 0));
    world.calendar->Consume(PurchaseResult(nullptr, world.option, nullptr, std::any(*payload), false));
    Run(0.6);
    EXPECT_NE(Shown<DailyWordCalendarPopup>(PopupID::dailyword_calendar), nullptr);
    EXPECT_EQ(Chosen(), nullptr);

    // A purchase that completes after its popup closed keeps the retry for the tooltip and plays nothing.
    PlayFirstOf(5);
    ASSERT_NE(Purchase(), nullptr);
    const auto fifth = Purchase()->Data()->SelectedDailyWord;
    ASSERT_TRUE(Press("$0.99"));
    ASSERT_TRUE(Press("Close"));
    EXPECT_EQ(Purchase(), nullptr);
    // The delivery comes after Close, so the id in the payload must be enough to credit the retry
    // without the popup.
    world.calendar->Consume(
        PurchaseResult(nullptr, world.option, nullptr, std::any(std::to_string(fifth->Id())), false));
    Run(0.6);
    EXPECT_NE(Shown<DailyWordCalendarPopup>(PopupID::dailyword_calendar), nullptr);
    EXPECT_EQ(Chosen(), nullptr);
    EXPECT_TRUE(world.calendar->HasPurchasedDailyWordTry(fifth->Id()));
}

TEST_F(DailyWordCalendarDayPopupsTest, ARetryThatCannotBeSoldKeepsThePopupOpenAndBuysNothing) {
    March();
    // With this start the popup shows $0.00 where the other tests see $0.99. The button can still
    // be pressed, but no request may reach the store.
    Start(false);
    world.calendar->SetTutorialComplete();
    PlayFirstOf(3);
    ASSERT_NE(Purchase(), nullptr);
    EXPECT_TRUE(Has("$0.00"));
    ASSERT_TRUE(Press("$0.00"));
    EXPECT_NE(Purchase(), nullptr) << "the store's error shows over it";
    EXPECT_TRUE(world.purchasing->requests.empty());
    // The second press adds another reason to refuse, purchases being turned off, and must end the
    // same way.
    canPurchase = false;
    ASSERT_TRUE(Press("$0.00"));
    EXPECT_NE(Purchase(), nullptr);
    EXPECT_TRUE(world.purchasing->requests.empty());
}

// February 2027: four rows from Monday 1 February to Sunday 28 February, today the 28th.
TEST_F(DailyWordCalendarDayPopupsTest, AWeeksLastDayCompletingItsMonthHandsOutTheWeekThenTheMonth) {
    world.SetNow(2027, 2, 28);
    // 35 days of puzzles reach from 1 February to 7 March, so the first week of the following
    // month has puzzles as well.
    world.AddPuzzles(D(2027, 2, 1), 35);
    world.AddMonth(DailyWordCalendarWorld::Month(202702, D(2027, 2, 1), 4, 20270201));
    world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 20270301));
    Start();
    world.calendar->SetTutorialComplete();
    for (unsigned day = 1; day <= 28; ++day) {
        WinDay(D(2027, 2, day));
    }
    const auto february = world.calendar->GetMonthPage(D(2027, 2, 1));
    // All 28 days are won, so every row and the month are complete. Claiming the first three rows
    // leaves just the fourth row and the month to be handed out when the calendar opens.
    for (std::size_t row = 0; row < 3; ++row) {
        Claim(february->Weeks()[row]);
    }
    holdRewards = true;
    // Read after the three claims, so that the sums below count only the last week and the month.
    const std::int64_t coins = world.Balance(SkuId::Coins);
    ASSERT_NE(Open(), nullptr);
    Run(1.5);
    ASSERT_NE(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr);
    EXPECT_TRUE(Has(DailyWordWhizPopup::WeekText));
    ASSERT_TRUE(Press("Claim"));
    // The coins arrive with the press on Claim, while the reward popup is still held open.
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100);
    EXPECT_EQ(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr)
        << "the month waits for the reward popup";
    ASSERT_EQ(heldRewards.size(), 1U);
    // Ends the held reward popup, which is what lets the month's popup follow.
    heldRewards.front()();
    Run(0.6);
    ASSERT_NE(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr);
    EXPECT_TRUE(Has(DailyWordWhizPopup::MonthText));
    ASSERT_TRUE(Press("Claim"));
    // 100 for the week and 1500 for the month make 1600 over the starting balance, each paid once.
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100 + 1500);
    EXPECT_EQ(rewardsShown, (std::vector<std::string>{"+100 Coins", "+1500 Coins"}));
    EXPECT_TRUE(february->RewardClaimed());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
