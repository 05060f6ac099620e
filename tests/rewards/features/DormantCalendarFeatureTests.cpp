/*
 * Runs the dormant calendar on a manual clock and checks when it opens, which day it stands on,
 * what it pays and when it ends. A test first sets what the feature reads at its start (campaign,
 * last session, saved state); Start then builds and initializes the feature, and the campaign
 * taken from it is collected or inspected. A second Start in one test comes after Restart, which
 * drops the context but keeps the player and the records.
 */
#include "rewards/features/CalendarAnalytics.h"
#include "rewards/features/DormantCalendarFeature.h"

#include "DayCalendarTestSupport.h"

#include "player/record/PlayerDto.h"

namespace Corvella::Tillora {
namespace {

using namespace Testing;

class DormantCalendarTest : public DayCalendarFixture {
protected:
    DormantCalendarTest() {
        Log<DormantCalendarReadyMessage>();
        Log<DormantCalendarCollectedMessage>();
        Log<DormantCalendarCampaignStartedMessage>();
        Configure();
    }

    // Day n pays 100 n coins.
    void Configure(std::int32_t xid = 7, std::int64_t endTime = 0) {
        // The default end time of 0 does not keep a calendar from opening. The amount differs per
        // day (day 3 pays 300), so the coins tell which day was paid.
        DormantCalendarCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.xid = xid;
        campaign.et = endTime;
        campaign.r.emplace();
        for (std::int32_t day = 1; day <= 5; ++day) {
            DormantCalendarRewardDto reward;
            reward.r.skus = {CalendarCoins, 100 * day};
            campaign.r->push_back(reward);
        }
        DormantCalendarConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("dormant_calendar", config);
    }
    // The player's last session started that long ago.
    void LastSession(std::chrono::hours ago) {
        // Both times count from Day0, not from the clock, which a test may have advanced. tsi lies
        // 100 days back, earlier than the sessions the tests set.
        PlayerDto dto;
        dto.uid = "u";
        dto.tsi = Unix(Day0() - 2400h);
        dto.tsr = Unix(Day0() - ago);
        player->Initialize(dto);
    }
    std::shared_ptr<DormantCalendarFeature> Start() {
        Features::FeatureOptions options;
        options.Tag = "DormantCalendar";
        auto feature = Features::AbstractFeature::Create<DormantCalendarFeature>(
            Context(), options, std::make_shared<DormantCalendarAnalytics>(analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    static std::shared_ptr<DormantCalendarCampaign> Campaign(DormantCalendarFeature& feature) {
        std::shared_ptr<DormantCalendarCampaign> campaign;
        feature.TryGetCampaign(campaign);
        return campaign;
    }
    // A refused collection gives -1, which no configured reward equals, so one comparison checks
    // both that it went through and what it paid.
    static std::int64_t Collect(DormantCalendarCampaign& campaign) {
        std::shared_ptr<const SkuBundle> reward;
        if (!campaign.TryCollectReward(nullptr, reward)) {
            return -1;
        }
        return reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    }
    static std::string State(std::int32_t ld, UtcTime last, UtcTime activated) {
        return "{\"cid\":1,\"tsa\":" + std::to_string(Unix(activated)) + ",\"ld\":" + std::to_string(ld) +
               ",\"ts\":" + std::to_string(Unix(last)) + "}";
    }
};

TEST_F(DormantCalendarTest, APlayerBackAfterTheInactiveDaysGetsTheCalendar) {
    LastSession(8 * 24h);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->CanCollectReward());
    EXPECT_EQ(Collect(*campaign), 100);
    const auto events = Events("dormant_calendar_reward_awarded");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_NE(events[0].find("step=1"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("is_last_step=False"), std::string::npos) << events[0];

    // Without removing the saved state, the calendar just collected from could be restored and
    // hide the check on three inactive days. Clearing the analytics leaves the count of events to
    // this run.
    Restart();
    analytics->Clear();
    player->Features().SetValue("DormantCalendar", std::nullopt);
    LastSession(3 * 24h);
    auto early = Start();
    EXPECT_EQ(Campaign(*early), nullptr) << "three days are not enough";
    early->Update();
    const auto trying = Events("dormant_calendar_trying_to_activate");
    ASSERT_EQ(trying.size(), 1U) << "once a run";
    EXPECT_NE(trying[0].find("total_inactive_days=3"), std::string::npos) << trying[0];
    EXPECT_NE(trying[0].find("skip_days_to_activate=7"), std::string::npos) << trying[0];
}

TEST_F(DormantCalendarTest, ASavedCalendarLosesADayPerMissedDay) {
    struct Case {
        const char* what;
        std::int32_t ld;
        std::chrono::hours since;
        bool restored;
        std::int32_t day;
        bool canCollect;
    };
    // Three days after a collection two days went by unused: ld 1 becomes 1 + 2 = 3 and can be
    // collected, while ld 3 becomes 5, the calendar's length, and is not restored. On the day of
    // the collection ld stays and nothing can be collected; a day later ld 5 has no day left.
    const Case cases[] = {
        {"ld 1, three days later", 1, 72h, true, 3, true}, {"ld 3, three days later", 3, 72h, false, 0, false},
        {"ld 2, the same day", 2, 1h, true, 2, false},     {"ld 5, the same day", 5, 1h, true, 5, false},
        {"ld 5, a day later", 5, 24h, false, 0, false},
    };
    // A session an hour ago keeps the inactivity rule from opening a new calendar, so a null
    // campaign below means that the saved one ended.
    LastSession(1h);
    for (const Case& c : cases) {
        Restart();
        Save("DormantCalendar", State(c.ld, Day0() - c.since, Day0() - c.since - 24h));
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_EQ(campaign != nullptr, c.restored) << c.what;
        if (campaign) {
            EXPECT_EQ(campaign->DayIndex(), c.day) << c.what;
            EXPECT_EQ(campaign->CanCollectReward(), c.canCollect) << c.what;
        }
    }
}

TEST_F(DormantCalendarTest, TheFifthDayEndsTheCalendarAndItOpensAgainOnlyInsideItsWindow) {
    LastSession(8 * 24h);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    for (std::int32_t day = 1; day <= 5; ++day) {
        ASSERT_EQ(Collect(*campaign), 100 * day) << "day " << day;
        clock->Advance(24h);
        feature->Update();
    }
    // The next midnight after the fifth: a new calendar, five days after the first opened.
    auto next = Campaign(*feature);
    ASSERT_NE(next, nullptr) << "an active player gets the calendar again";
    EXPECT_EQ(next->DayIndex(), 0);
    EXPECT_EQ(log.Count("DormantCalendarCampaignStartedMessage"), 2U);

    // The same ended calendar after the campaign's end: refused.
    Restart();
    // The clock stands at Day0 + 120 hours after the loop, so this window is over, while the saved
    // calendar opened five days ago, as in the first half.
    Configure(7, Unix(Day0() + 96h));
    Save("DormantCalendar", State(5, Day0() + 96h, Day0()));
    auto ended = Start();
    EXPECT_EQ(Campaign(*ended), nullptr) << "outside the campaign's window";
    std::shared_ptr<DormantCalendarCampaign> asked;
    ASSERT_TRUE(ended->Campaigns().TryGetCampaign(1, asked));
    EXPECT_FALSE(asked->CanActivate(clock->UtcNow())) << "five days after the last calendar, but past the window";
}

TEST_F(DormantCalendarTest, AnUnreadableCalendarIsLoggedAndEnds) {
    LastSession(1h);
    // Both texts are well-formed JSON with unusable values: a negative day, and the largest 64-bit
    // number as a time. Clearing the logs ties the warning to the state under test.
    for (const std::string& state :
         {std::string("{\"cid\":1,\"tsa\":1,\"ld\":-3,\"ts\":" + std::to_string(Unix(Day0() - 24h)) + "}"),
          std::string("{\"cid\":1,\"tsa\":1,\"ld\":1,\"ts\":9223372036854775807}")}) {
        Restart();
        logs->Clear();
        Save("DormantCalendar", state);
        auto feature = Start();
        EXPECT_EQ(Campaign(*feature), nullptr) << state;
        bool warned = false;
        for (const auto& entry : logs->Entries()) {
            warned = warned || entry.Level == Logging::LogLevel::Warning;
        }
        EXPECT_TRUE(warned) << state;
    }
}

} // namespace
} // namespace Corvella::Tillora
