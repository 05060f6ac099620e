/*
 * Checks when ReminderNotifications schedules or cancels its local notifications, and with which
 * texts. FakeSources and FakeDailyWord supply the inputs through public fields, and
 * FakeNotifications records the results as short texts plus the full data. ReminderTest wires them
 * together around one clock, and a table of cases runs one action each and compares the whole list
 * of calls. Separate tests cover translated texts, reminders requested before the notification
 * feature is ready, and the rebuild after a language change.
 */
#include "app/modes/ReminderNotifications.h"

#include "dailypuzzle/model/DailyWordItem.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "support/MapLocalization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Corvella::App::Modes {
namespace {

using namespace std::chrono_literals;
using Tillora::NotificationData;

class FakeNotifications final : public Tillora::ILocalNotifications {
public:
    bool IsInitialized() const override { return initialized; }
    Event<>& Initialized() override { return initializedEvent; }
    // The text shows the timer in whole seconds, with a fraction cut off, while `scheduled` keeps
    // the exact data. A required notification gets " required" at the end, so a case that expects
    // the plain text also checks that the flag was off.
    void ScheduleNotification(const NotificationData& data, bool required) override {
        calls.push_back("schedule " + data.Id + " " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(data.Timer).count()) + "s" +
                        (required ? " required" : ""));
        scheduled.push_back(data);
    }
    void CancelNotification(const std::string& id) override { calls.push_back("cancel " + id); }
    void CancelAllNotifications() override { calls.push_back("cancel all"); }
    void ScheduleDailyNotifications() override { calls.push_back("configured dailies"); }

    bool initialized = true;
    Event<> initializedEvent;
    std::vector<std::string> calls;
    // Holds scheduled items only, so its indexes differ from those in `calls` once something has
    // been cancelled.
    std::vector<NotificationData> scheduled;
};

class FakeSources final : public IReminderSources {
public:
    std::optional<HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const override { return hourly; }
    std::optional<DailyBonusCampaignView> ActiveDailyBonusCampaign() const override { return daily; }
    std::string WordGameWord() const override { return storedWord; }
    std::optional<std::string> NextWordOfRunningLevel() const override { return levelWord; }
    std::chrono::hours WordNotificationDelay() const override { return 24h; }
    std::optional<LivesView> RefillableLives() const override { return lives; }

    // The empty defaults mean no campaign, no word and no lives to refill, so a case sets only the
    // source it is about.
    std::optional<HourlyBonusCampaignView> hourly;
    std::optional<DailyBonusCampaignView> daily;
    std::string storedWord;
    std::optional<std::string> levelWord;
    std::optional<LivesView> lives;
};

// A puzzle from `startIn` to `endIn` seconds from now.
std::shared_ptr<const Tillora::DailyWordItem> PuzzleBetween(const std::shared_ptr<ManualClock>& clock,
                                                            std::int64_t startIn, std::int64_t endIn) {
    Tillora::DailyWordDto record;
    record.id = 1;
    // Both ends count from the clock that the item also gets, so a negative startIn, such as -10,
    // makes a puzzle that has already begun.
    record.st = clock->UnixSecondsNow() + startIn;
    record.et = clock->UnixSecondsNow() + endIn;
    record.a = 6;
    record.set = std::vector<std::string>{"en", "APPLE"};
    return std::make_shared<Tillora::DailyWordItem>(record, clock);
}

class FakeDailyWord final : public Tillora::IDailyWordFeature {
public:
    bool IsInitializedAndEnabled() const override { return true; }
    bool IsPaused() const override { return false; }
    bool IsRewardClaimed() const override { return true; }
    // `found` is written either way: with no item set the caller gets null together with false.
    bool TryGetCurrentItem(std::shared_ptr<const Tillora::DailyWordItem>& found) override {
        found = item;
        return item != nullptr;
    }
    // There is never a lock here, and the caller's pointer is cleared so that an old value cannot
    // pass for one.
    bool TryGetActiveLockCampaign(std::shared_ptr<const Tillora::DailyWordLockCampaign>& lock) override {
        lock.reset();
        return false;
    }
    std::shared_ptr<const Funnel> SendIconClicked(std::int32_t) override { return nullptr; }
    Event<>& Changed() override { return changed; }

    std::shared_ptr<const Tillora::DailyWordItem> item;
    Event<> changed;
};

using MapLocalization = Corvella::Testing::MapLocalization;

// The members are public because the table's lambdas reach them through a ReminderTest reference,
// from outside the class.
class ReminderTest : public ::testing::Test {
public:
    UtcTime Now() const { return clock->UtcNow(); }
    // Builds a campaign whose streak ends streakLeft from now, counting 24h from nextCollectTime:
    // for 4h the collect time lies 20h back. The countdown is 5h whatever the arguments.
    DailyBonusCampaignView Daily(std::chrono::milliseconds streakLeft, bool canCollect = true) const {
        DailyBonusCampaignView campaign;
        campaign.nextCollectTime = Now() + streakLeft - 24h;
        campaign.now = Now();
        campaign.dayIndex = 2;
        campaign.localNotificationsEnabled = true;
        campaign.canCollectNow = canCollect;
        campaign.countdown = 5h;
        return campaign;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
    std::shared_ptr<FakeSources> sources = std::make_shared<FakeSources>();
    std::shared_ptr<FakeDailyWord> dailyWord = std::make_shared<FakeDailyWord>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<MapLocalization> localization = std::make_shared<MapLocalization>();
    // Must stay below the members it is built from, since C++ initializes members in the order of
    // their declaration.
    ReminderNotifications reminders{notifications, sources, dailyWord, messenger, clock, localization};
};

struct DelayCase {
    const char* name;
    std::function<void(ReminderTest&, ReminderNotifications&)> act;
    // Compared in full and in order. An empty list demands that nothing was called, not even a
    // cancel.
    std::vector<std::string> expected;
};

class ReminderDelayTest : public ReminderTest, public ::testing::WithParamInterface<DelayCase> {};

// googletest makes a new fixture for each case, so recorded calls and waiting reminders do not
// carry over.
TEST_P(ReminderDelayTest, SchedulesOrCancels) {
    GetParam().act(*this, reminders);
    EXPECT_EQ(notifications->calls, GetParam().expected);
}

// The bonus delays include three extra seconds: ten minutes give 600 + 3 = 603s. With 4h of streak
// left the reminder comes after 3603s, about three hours before the end; with 2h left after 5403s,
// about half an hour before; with twenty minutes left it is cancelled. The final argument turns
// `name` into the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReminderDelayTest,
    ::testing::Values(
        DelayCase{"HourlyDueNow", [](auto&, auto& r) { r.OnHourlyBonusCountdownStarted({0ms}); }, {"cancel hourly"}},
        DelayCase{"HourlyInTenMinutes",
                  [](auto&, auto& r) { r.OnHourlyBonusCountdownStarted({10min}); },
                  {"schedule hourly 603s"}},
        DelayCase{"HourlyReady", [](auto&, auto& r) { r.OnHourlyBonusReady(); }, {"cancel hourly"}},
        DelayCase{"StreakFourHoursLeft",
                  [](auto& t, auto& r) { r.OnDailyBonusReady(t.Daily(4h)); },
                  {"schedule daily 3603s"}},
        DelayCase{
            "StreakTwoHoursLeft", [](auto& t, auto& r) { r.OnDailyBonusReady(t.Daily(2h)); }, {"schedule daily 5403s"}},
        DelayCase{
            "StreakTwentyMinutesLeft", [](auto& t, auto& r) { r.OnDailyBonusReady(t.Daily(20min)); }, {"cancel daily"}},
        DelayCase{"StreakWithoutNotificationSegments",
                  [](auto& t, auto& r) {
                      auto campaign = t.Daily(4h);
                      // With notifications off for the campaign both handlers cancel instead of
                      // doing nothing, so a reminder scheduled earlier does not stay behind.
                      campaign.localNotificationsEnabled = false;
                      r.OnDailyBonusReady(campaign);
                      r.OnDailyBonusCountdownStarted(campaign);
                  },
                  {"cancel daily", "cancel daily"}},
        DelayCase{"DailyCountdownStarted",
                  [](auto& t, auto& r) { r.OnDailyBonusCountdownStarted(t.Daily(4h)); },
                  {"schedule daily 18003s"}},
        DelayCase{"DailyCollected", [](auto&, auto& r) { r.OnDailyBonusCollected(); }, {"cancel daily"}},
        DelayCase{"LanguageDailyNotCollectable",
                  [](auto& t, auto& r) {
                      // The expected 21603s is six hours and 3s, while the countdown handler above
                      // gives 18003s, five hours and 3s, for a campaign with the same 5h
                      // countdown. The two paths do not share one delay.
                      t.sources->daily = t.Daily(4h, false);
                      r.ScheduleDailyBonusNotifications();
                  },
                  {"schedule daily 21603s"}},
        DelayCase{"LanguageDailyCollectableLate",
                  [](auto& t, auto& r) {
                      // Ten minutes of streak are too few for a reminder, so this path cancels, as
                      // the ready handler does with twenty.
                      t.sources->daily = t.Daily(10min);
                      r.ScheduleDailyBonusNotifications();
                  },
                  {"cancel daily"}},
        DelayCase{"LanguageWithoutDailyCampaign", [](auto&, auto& r) { r.ScheduleDailyBonusNotifications(); }, {}},
        DelayCase{"DailyWordStarted",
                  [](auto& t, auto& r) {
                      // This puzzle began 10s ago and runs for another 100s, so it has no start
                      // left to wait for.
                      t.dailyWord->item = PuzzleBetween(t.clock, -10, 100);
                      r.ScheduleDailyWordNotifications();
                  },
                  {"cancel dailyword"}},
        DelayCase{"DailyWordLater",
                  [](auto& t, auto& r) {
                      // Due at the puzzle's start, after exactly 7200s, without the three extra
                      // seconds of the bonus reminders.
                      t.dailyWord->item = PuzzleBetween(t.clock, 7200, 9000);
                      r.ScheduleDailyWordNotifications();
                  },
                  {"schedule dailyword 7200s"}},
        DelayCase{"WordTipOutsideALevelWithoutWord", [](auto&, auto& r) { r.ScheduleExitGameNotification(); }, {}},
        DelayCase{"WordTipFromTheRunningLevel",
                  [](auto& t, auto& r) {
                      // The stored word stays empty, so the tip can come only from the running
                      // level. Its delay is the 24h from WordNotificationDelay, 86400s.
                      t.sources->levelWord = "PEAR";
                      r.ScheduleExitGameNotification();
                  },
                  {"schedule wordpuzzle 86400s"}},
        DelayCase{"WordTipWordCleared", [](auto&, auto& r) { r.OnWordGameWordChanged(""); }, {"cancel wordpuzzle"}},
        DelayCase{"LivesTwoOfFive",
                  [](auto& t, auto& r) {
                      // Three lives are missing: 100.7s for the first and 2 x 1800s for the others
                      // make 3700.7s, shown as 3700s.
                      t.sources->lives =
                          LivesView{.current = 2, .maximum = 5, .secondsToNextLife = 100.7, .secondsPerLife = 1800};
                      r.ScheduleLifesRefillNotifications();
                  },
                  {"schedule lifeRefill_3 3700s"}},
        DelayCase{"LivesNoneLeft",
                  [](auto& t, auto& r) {
                      // With no lives left the reminder is for the first life and not the full
                      // set, so it is due after 100.7s, shown as 100s, and its id ends in 1.
                      t.sources->lives =
                          LivesView{.current = 0, .maximum = 5, .secondsToNextLife = 100.7, .secondsPerLife = 1800};
                      r.ScheduleLifesRefillNotifications();
                  },
                  {"schedule lifeRefill_1 100s"}},
        DelayCase{"LivesNotRefillable", [](auto&, auto& r) { r.ScheduleLifesRefillNotifications(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReminderTest, TextsAreLocalizedWithTheirDefaults) {
    localization->texts["notification.reward_calendar.title"] = "Tag {0}";
    localization->texts["notification.wordpuzzle.text"] = "Broken {0";
    reminders.OnDailyBonusCountdownStarted(Daily(4h));
    reminders.OnWordGameWordChanged("PEAR");
    sources->lives = LivesView{.current = 2, .maximum = 5, .secondsToNextLife = 10, .secondsPerLife = 60};
    reminders.ScheduleLifesRefillNotifications();
    // An ASSERT, because the lines below index the list and must not run when an item is missing.
    ASSERT_EQ(notifications->scheduled.size(), 3u);
    const auto& daily = notifications->scheduled[0];
    // dayIndex is 2 and counts from zero, so the title shows day 3.
    EXPECT_EQ(daily.Title, "Tag 3");
    // Only the title has a translation here, so the text falls back to its default.
    EXPECT_EQ(daily.Text, "Get your Daily Bonus streak going!");
    EXPECT_EQ(daily.Group, "tlr_daily");
    EXPECT_EQ(daily.IosAttachment, "dailybonusios.jpg");
    EXPECT_EQ(daily.AndroidBackground, "dailybonus");
    // A translation that is not a valid format gives the default text.
    const auto& tip = notifications->scheduled[1];
    EXPECT_EQ(tip.Text, "The Compass says \"PEAR\" is an answer!");
    EXPECT_EQ(tip.Title, "Word Tip!");
    EXPECT_EQ(tip.Group, "tlr_general");
    // The title carries three hearts, as many as the lives missing, 5 - 2.
    EXPECT_EQ(notifications->scheduled[2].Title, "Lives refilled ❤️❤️❤️ Let’s go!");
    EXPECT_EQ(notifications->scheduled[2].AndroidBackground, "maxliferefill");
}

TEST_F(ReminderTest, CopiesWaitForTheFeatureAndAreScheduledInOrder) {
    notifications->initialized = false;
    reminders.OnHourlyBonusCountdownStarted({10min});
    reminders.OnDailyBonusCountdownStarted(Daily(4h));
    // A second hourly reminder does not replace the first one: waiting copies are not merged by
    // id, so both are scheduled later, in the order they were requested.
    reminders.OnHourlyBonusCountdownStarted({20min});
    EXPECT_TRUE(notifications->calls.empty());
    EXPECT_EQ(reminders.WaitingCount(), 3u);

    // Set before the raise, so the feature already reports itself ready while the waiting
    // reminders are handled.
    notifications->initialized = true;
    notifications->initializedEvent.Raise();
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"schedule hourly 603s", "schedule daily 18003s", "schedule hourly 1203s"}));
    EXPECT_EQ(reminders.WaitingCount(), 0u);
    // The first raise emptied the waiting list, so a second one must not schedule the same
    // reminders again.
    notifications->initializedEvent.Raise();
    EXPECT_EQ(notifications->calls.size(), 3u);
}

TEST_F(ReminderTest, InitCancelsAllAndALanguageChangeRebuildsEveryReminder) {
    // Init on its own schedules nothing; the reminders follow later from the daily word's change
    // event and the language message.
    reminders.InitNotifications();
    EXPECT_EQ(notifications->calls, std::vector<std::string>{"cancel all"});
    notifications->calls.clear();

    // No puzzle is set, so the change leads to a cancel and not to a new schedule.
    dailyWord->changed.Raise();
    EXPECT_EQ(notifications->calls, std::vector<std::string>{"cancel dailyword"});
    notifications->calls.clear();

    sources->hourly = HourlyBonusCampaignView{30min};
    sources->daily = Daily(4h, false);
    // levelWord and lives stay unset, so the tip comes from the stored word and the list below has
    // no lives reminder.
    sources->storedWord = "FIG";
    // The order of the resulting calls matters: "cancel all" has to come first, since after the
    // rebuild it would remove the new reminders as well.
    MessengerExtensions::Send(*messenger, Tillora::LanguageChangedMessage("de"));
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"cancel all", "configured dailies", "cancel dailyword", "schedule hourly 1803s",
                                        "schedule daily 21603s", "schedule wordpuzzle 86400s"}));
}

} // namespace
} // namespace Corvella::App::Modes
