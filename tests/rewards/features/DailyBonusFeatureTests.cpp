/*
 * Runs the daily bonus calendar on a manual clock with a saved state, and checks what can be
 * collected, when the next day opens and what a restart restores. Configure writes the campaign's
 * record and Start builds and initializes a feature from that record and the saved state, so both
 * must be in place before Start. Tests then collect through the campaign object and move the
 * clock, with Update letting the feature notice the new time.
 */
#include "rewards/features/CalendarAnalytics.h"
#include "rewards/features/DailyBonusFeature.h"

#include "DayCalendarTestSupport.h"

#include <limits>
#include <optional>

namespace Corvella::Tillora {
namespace {

using namespace Testing;

// Names the message types whose texts go into `log`, so that the tests can count them, and starts
// with a campaign of seven rewards.
class DailyBonusTest : public DayCalendarFixture {
protected:
    DailyBonusTest() {
        Log<DailyBonusCountdownStartedMessage>();
        Log<DailyBonusReadyMessage>();
        Log<DailyBonusCollectedMessage>();
        Log<DailyBonusCampaignStartedMessage>();
        Log<DailyBonusCampaignCompletedMessage>();
        Configure(7);
    }

    // `days` rewards of 100, 200, ... coins.
    void Configure(std::int32_t days, std::vector<std::string> dx = {}) {
        // Replaces the whole "daily_bonus" record, so a test that wants other rewards calls it
        // again before Start. `dx` is a flat list of keys and values in turn, and is left unset
        // when empty.
        DailyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.n = "Daily";
        if (!dx.empty()) {
            campaign.dx = std::move(dx);
        }
        // Creates the list before the loop, so that 0 days give a present but empty list.
        campaign.r.emplace();
        for (std::int32_t day = 1; day <= days; ++day) {
            DailyBonusRewardDto reward;
            reward.r.skus = {CalendarCoins, 100 * day};
            campaign.r->push_back(reward);
        }
        DailyBonusConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("daily_bonus", config);
    }
    std::shared_ptr<DailyBonusFeature> Start() {
        Features::FeatureOptions options;
        // The same key as in the tests' calls of Saved, Save and SetValue; with another one they
        // would look at a state this feature does not use.
        options.SerializationKey = "SevenDaysBonus";
        auto feature = Features::AbstractFeature::Create<DailyBonusFeature>(
            Context(), options, std::make_shared<DailyBonusAnalytics>(analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    static std::shared_ptr<DailyBonusCampaign> Campaign(DailyBonusFeature& feature) {
        std::shared_ptr<DailyBonusCampaign> campaign;
        EXPECT_TRUE(feature.TryGetCampaign(campaign));
        return campaign;
    }
    // Returns -1 when the collection is refused, 0 when it is accepted without coins, and the
    // coins otherwise. The tests rely on the difference between -1 and 0.
    static std::int64_t Collect(DailyBonusCampaign& campaign) {
        std::shared_ptr<const SkuBundle> reward;
        if (!campaign.TryCollectReward(nullptr, reward)) {
            return -1;
        }
        return reward ? reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)) : 0;
    }
    // A saved state as the feature reads it: `d` is the index of the next day and `ts` the last
    // collection in Unix seconds. The default `cid` is the id that Configure gives its campaign.
    static std::string State(std::int32_t d, std::int64_t ts, std::int32_t cid = 1) {
        return "{\"cid\":" + std::to_string(cid) + ",\"tsa\":1,\"d\":" + std::to_string(d) +
               ",\"ts\":" + std::to_string(ts) + ",\"cd\":[0]}";
    }
};

TEST_F(DailyBonusTest, AFreshCalendarOffersDayOneAtOnceAndAdvancesToTheNextMidnight) {
    // The player may already own coins, so the test compares the difference and not the total.
    const std::int64_t coins = Amount(SkuId::Coins);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->CanCollectReward());
    EXPECT_EQ(log.Count("DailyBonusReadyMessage"), 0U) << "the ready message follows with the update";
    // The first update reports the open window; the second must not report it again.
    feature->Update();
    feature->Update();
    EXPECT_EQ(log.Count("DailyBonusReadyMessage"), 1U) << "once per window";

    EXPECT_EQ(Collect(*campaign), 100);
    EXPECT_EQ(Amount(SkuId::Coins) - coins, 100);
    EXPECT_EQ(campaign->DayIndex(), 1);
    EXPECT_FALSE(campaign->CanCollectReward());
    // The clock stands at noon, so 12 hours remain. The wait runs to midnight and not for 24 hours
    // from the collection.
    EXPECT_EQ(campaign->CountdownTimer(), std::chrono::seconds(12h));
    EXPECT_EQ(Collect(*campaign), -1) << "a second collection the same day pays nothing";
    EXPECT_EQ(log.Count("DailyBonusCollectedMessage"), 1U);
    ASSERT_EQ(Events("daily_reward_awarded").size(), 1U);
    // The event counts from 1, while the index of the same day was 0.
    EXPECT_NE(Events("daily_reward_awarded")[0].find("streak=1"), std::string::npos);
    EXPECT_NE(Events("daily_reward_awarded")[0].find("bar_type=main"), std::string::npos);
}

TEST_F(DailyBonusTest, TheCollectionIsSavedWithTheReward) {
    auto feature = Start();
    auto campaign = Campaign(*feature);
    std::string savedWhenPaid;
    // Reads the store from inside the message handler, which shows that the state is already saved
    // when the message goes out. The string is both the result and the recipient of the
    // registration.
    MessengerExtensions::Register<DailyBonusCollectedMessage>(
        *messenger, savedWhenPaid, [this](std::string& saved, DailyBonusCollectedMessage& m) {
            saved = Saved("SevenDaysBonus");
            EXPECT_EQ(m.DayIndex(), 0) << "the message names the day collected";
        });
    ASSERT_EQ(Collect(*campaign), 100);
    // The recipient is a local variable, so it is unregistered before it goes away.
    MessengerExtensions::UnregisterAll(*messenger, savedWhenPaid);
    EXPECT_NE(savedWhenPaid.find("\"d\":1"), std::string::npos) << savedWhenPaid;
    EXPECT_NE(savedWhenPaid.find("\"ts\":" + std::to_string(Unix(Day0()))), std::string::npos) << savedWhenPaid;

    // A restart that reads the store finds the day collected: nothing is paid twice.
    const std::int64_t coins = Amount(SkuId::Coins);
    Restart();
    auto again = Start();
    auto restored = Campaign(*again);
    EXPECT_EQ(restored->DayIndex(), 1);
    EXPECT_EQ(Collect(*restored), -1);
    EXPECT_EQ(Amount(SkuId::Coins), coins);
}

// Each case writes a state, starts a feature on it and compares the day offered, whether it can be
// collected, the last collection and whether a warning was logged.
TEST_F(DailyBonusTest, ASavedCalendarIsRestoredByItsGapInDays) {
    struct Case {
        const char* what;
        std::string state;
        std::int32_t day;
        bool canCollect;
        // The restored last collect time; none: a fresh calendar (yesterday's date).
        std::optional<UtcTime> last;
        bool logged = false;
    };
    const UtcTime today = CalendarDays::Date(Day0());
    // Ticks are 100 nanoseconds long, so 10,000,000 to a second, counted from an origin earlier
    // than Unix time; UnixEpochTicks is the distance between the two.
    const auto ticks = [](UtcTime t) { return Unix(t) * 10'000'000 + DailyBonusFeature::UnixEpochTicks; };
    // Midnights are counted, not hours. At index 3, a gap of one day offers 3, two days skip to 4,
    // and three days start again at 0. Index 7 means that all seven are collected: it stays closed
    // for the rest of that day and starts over on any later one. A ticks value of 5 lies before
    // the Unix origin and is refused.
    const Case cases[] = {
        {"the same day at index 3", State(3, Unix(Day0() - 1h)), 3, false, Day0() - 1h},
        {"a day later", State(3, Unix(Day0() - 24h)), 3, true, Day0() - 24h},
        {"two days later: 4 is offered, 3 is lost", State(3, Unix(Day0() - 48h)), 4, true, Day0() - 48h},
        {"three days later", State(3, Unix(Day0() - 72h)), 0, true, std::nullopt},
        {"the seventh collected yesterday", State(7, Unix(Day0() - 24h)), 0, true, std::nullopt},
        {"the seventh collected two days ago", State(7, Unix(Day0() - 48h)), 0, true, std::nullopt},
        {"the seventh collected today", State(7, Unix(Day0() - 1h)), 7, false, Day0() - 1h},
        {"a collect time in the future", State(2, Unix(Day0() + 1h)), 0, true, std::nullopt},
        {"the older ticks", "{\"cid\":0,\"d\":3,\"id\":0,\"ts\":" + std::to_string(ticks(Day0() - 24h)) + "}", 3, true,
         Day0() - 24h},
        {"ticks before Unix time", "{\"cid\":0,\"d\":3,\"id\":0,\"ts\":5}", 0, true, std::nullopt, true},
        {"a time no clock holds", State(3, std::numeric_limits<std::int64_t>::max()), 0, true, std::nullopt, true},
        {"a negative index", State(-2, Unix(Day0() - 24h)), 0, true, std::nullopt, true},
        {"unreadable", "{\"d\":\"x\"", 0, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // The order matters: restart, clear the log, write the state, then start. A log cleared
        // later would lose the warnings, and a state written later would not be read.
        Restart();
        logs->Clear();
        Save("SevenDaysBonus", c.state);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr) << c.what;
        EXPECT_EQ(campaign->DayIndex(), c.day) << c.what;
        EXPECT_EQ(campaign->CanCollectReward(), c.canCollect) << c.what;
        // A fresh calendar counts as collected at yesterday's midnight, which is what makes day
        // one available at once.
        EXPECT_EQ(campaign->LastCollectTime(), c.last.value_or(today - 24h)) << c.what;
        bool warned = false;
        for (const auto& entry : logs->Entries()) {
            // Only damaged states warn. A calendar that starts over because days were missed, or
            // because the collect time lies in the future, does so without a warning.
            warned = warned || entry.Level >= Logging::LogLevel::Warning;
        }
        EXPECT_EQ(warned, c.logged) << c.what;
    }
}

TEST_F(DailyBonusTest, ACollectionJustBeforeMidnightOpensTheNextWindowAtMidnight) {
    // At 23:59 the window is one minute long, which tells a calendar day apart from a period of 24
    // hours.
    clock->SetUtcNow(CalendarDays::Date(Day0()) + 23h + 59min);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_EQ(Collect(*campaign), 100);
    EXPECT_EQ(campaign->CountdownTimer(), 60s);
    clock->Advance(60s);
    feature->Update();
    EXPECT_TRUE(campaign->CanCollectReward());
    // No update ran before the first collection, so the single ready message belongs to the second
    // window.
    EXPECT_EQ(log.Count("DailyBonusReadyMessage"), 1U);
    EXPECT_EQ(Collect(*campaign), 200);
}

TEST_F(DailyBonusTest, TheSeventhDayEndsTheCalendarAtTheNextMidnight) {
    auto feature = Start();
    auto campaign = Campaign(*feature);
    for (std::int32_t day = 1; day <= 7; ++day) {
        ASSERT_EQ(Collect(*campaign), 100 * day) << "day " << day;
        // Goes from noon to noon and crosses one midnight each time. The pass for day 7 crosses it
        // too, and its update ends the campaign and starts the next, hence one completed and two
        // started messages.
        clock->Advance(24h);
        feature->Update();
    }
    EXPECT_EQ(log.Count("DailyBonusCampaignCompletedMessage"), 1U);
    EXPECT_EQ(log.Count("DailyBonusCampaignStartedMessage"), 2U);
    // Asks the feature again, since the calendar collected above has ended.
    auto next = Campaign(*feature);
    EXPECT_EQ(next->DayIndex(), 0);
    EXPECT_EQ(Collect(*next), 100);
}

TEST_F(DailyBonusTest, FewerRewardsRepeatTheLastAndNoneAdvanceTheCalendarWithoutPaying) {
    Configure(3);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // Index 2 holds the last of three rewards. Later indexes get the same 300 coins, even 8, which
    // is past the seven days.
    for (std::int32_t index : {3, 4, 5, 6, 8}) {
        EXPECT_EQ(campaign->GetReward(index).GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 300) << index;
    }

    Restart();
    Configure(0);
    // Removes the saved state, so the second feature starts a fresh calendar.
    player->Features().SetValue("SevenDaysBonus", std::nullopt);
    // The first feature shares this log and the analytics, so both are emptied for the checks on
    // absent messages and events.
    log.texts.clear();
    analytics->Clear();
    auto empty = Start();
    auto none = Campaign(*empty);
    EXPECT_TRUE(none->GetReward(0).IsEmpty());
    EXPECT_FALSE(none->GetRewardBundleImageUrl(0).has_value());
    // Accepted, but without coins: 0 and not -1.
    EXPECT_EQ(Collect(*none), 0);
    EXPECT_EQ(none->DayIndex(), 1) << "the day is consumed";
    EXPECT_EQ(log.Count("DailyBonusCollectedMessage"), 0U);
    EXPECT_TRUE(Events("daily_reward_awarded").empty());
}

TEST_F(DailyBonusTest, TheCheatsMoveTheCalendar) {
    auto feature = Start();
    auto campaign = Campaign(*feature);
    // Takes a day number from 1, so day 5 is index 4. A number past the end is held at day 7: 12
    // gives index 6.
    feature->Cheats().SetActiveDay(5);
    EXPECT_EQ(campaign->DayIndex(), 4);
    EXPECT_TRUE(campaign->CanCollectReward());
    feature->Cheats().SetActiveDay(12);
    EXPECT_EQ(campaign->DayIndex(), 6) << "at most day 7";
    feature->Cheats().SetActiveDay(1);
    EXPECT_EQ(campaign->DayIndex(), 0);
    ASSERT_EQ(Collect(*campaign), 100);
    // A time one minute in the past opens the window again, although today's reward was just
    // collected.
    feature->Cheats().SetNextRewardTimerMinutes(-1);
    EXPECT_TRUE(campaign->CanCollectReward());
    feature->Cheats().SetNextRewardTimerMinutes(30);
    EXPECT_EQ(campaign->CountdownTimer(), 1800s);
}

TEST_F(DailyBonusTest, TheDataKeysAreReadLeniently) {
    struct Case {
        std::vector<std::string> dx;
        std::int32_t level, days;
        bool autoCollect;
        std::int32_t enableLevel;
    };
    // Reaching either the level or the day is enough: level 5 fails against 10, but 2 days meet a
    // day setting of 2. Without a level key the enable level is the largest integer, so no
    // ordinary level reaches it. A day that is no number still turns collecting on, at 0 days
    // already.
    const Case cases[] = {
        {{}, 50, 50, false, std::numeric_limits<std::int32_t>::max()},
        {{"auto_collect_from_level", "2"}, 2, 0, true, 2},
        {{"auto_collect_from_level", "10"}, 5, 1, false, 10},
        {{"auto_collect_from_level", "10", "auto_collect_from_day", "2"}, 5, 2, true, 10},
        {{"auto_collect_from_day", "x"}, 1, 0, true, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        Restart();
        Configure(7, c.dx);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        EXPECT_EQ(DailyBonusExtensions::IsAutoCollectEnabled(*campaign, c.level, c.days), c.autoCollect)
            << c.level << " " << c.days;
        EXPECT_EQ(DailyBonusExtensions::GetAutoCollectLogicEnableLevel(*campaign), c.enableLevel);
    }

    Restart();
    // The "x" among the golden days is skipped and the blanks around numbers are ignored, so 2 and
    // 6 remain.
    Configure(7, {"golden_days", "2, x,6", "reward_bundle_images", "0,1,2", "show_lobby_button_segments", "4, 0",
                  "show_lobby_when_no_reward_segments", "9"});
    auto feature = Start();
    auto campaign = Campaign(*feature);
    EXPECT_TRUE(DailyBonusExtensions::IsDailyBonusDayGolden(*campaign, 6));
    EXPECT_TRUE(DailyBonusExtensions::IsDailyBonusDayGolden(*campaign, 2));
    EXPECT_FALSE(DailyBonusExtensions::IsDailyBonusDayGolden(*campaign, 1));
    EXPECT_EQ(DailyBonusExtensions::GetRewardBundleImageIndex(*campaign, 2), 2);
    // Index 5 is past the three images listed, so the first image's 0 is used.
    EXPECT_EQ(DailyBonusExtensions::GetRewardBundleImageIndex(*campaign, 5), 0);
    const auto query = segments->Query();
    EXPECT_TRUE(DailyBonusExtensions::GetIfLobbyButtonVisible(*campaign, query.get())) << "a reward waits: segment 0";
    // Without a segment query the button stays hidden, even while a reward waits.
    EXPECT_FALSE(DailyBonusExtensions::GetIfLobbyButtonVisible(*campaign, nullptr));
    // Collecting switches the button from the first segment list to the second. The player is in
    // 0, which only the first one names.
    ASSERT_EQ(Collect(*campaign), 100);
    EXPECT_FALSE(DailyBonusExtensions::GetIfLobbyButtonVisible(*campaign, query.get())) << "no reward: segment 9";
    // The data holds no key for notifications here, and they are then off.
    EXPECT_FALSE(DailyBonusExtensions::IsLocalNotificationsEnabled(*campaign, query.get()));
}

} // namespace
} // namespace Corvella::Tillora
