/*
 * Runs the monthly rewards on top of a real daily bonus, with the fixture's clock, records and
 * saved texts standing in for a live game. The config records, and a saved text where a test needs
 * one, are written first; Start then builds the daily bonus and the monthly feature from them. A
 * test moves the clock, calls Update and reads the campaign's day count, then checks payouts
 * through the inventory, the logged messages, the analytics events and the text saved again. A
 * config or save changed after Start would come too late for that feature.
 */
#include "rewards/features/CalendarAnalytics.h"
#include "rewards/features/MonthlyRewardsFeature.h"

#include "DayCalendarTestSupport.h"

namespace Corvella::Tillora {
namespace {

using namespace Testing;

class MonthlyRewardsTest : public DayCalendarFixture {
protected:
    MonthlyRewardsTest() {
        // The logs are opened before any Start, because the start itself counts a day and its
        // message belongs to the totals the tests compare.
        Log<MonthlyRewardsCampaignActiveDaysAddedMessage>();
        Log<MonthlyRewardsCampaignRewardCollectedMessage>();
        Log<MonthlyRewardsCampaignStartedMessage>();
        Log<MonthlyRewardsCampaignCompletedMessage>();
        ConfigureDaily(true);
        // The targets sit at places 0 to 3, and both Rewards() and the saved lcr count by place:
        // target 14 is place 1.
        Configure(28, {7, 14, 21, 28});
    }

    // The constructor has already enabled the daily bonus; a test that wants it off calls this
    // again with false before Start.
    void ConfigureDaily(bool enabled) {
        DailyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        DailyBonusConfig config;
        config.sg = Segments::LogicGate::And;
        config.f = enabled ? Features::FeatureFlags::None : Features::FeatureFlags::Disabled;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("daily_bonus", config);
    }
    // Target t pays t coins.
    void Configure(std::int32_t duration, std::vector<std::int32_t> targets) {
        MonthlyRewardsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.dur = duration;
        campaign.r.emplace();
        for (std::int32_t target : targets) {
            MonthlyRewardDto reward;
            reward.d = target;
            // A flat list of SKU and amount, so target 7 gives one entry of 7 coins.
            reward.r.skus = {CalendarCoins, target};
            campaign.r->push_back(reward);
        }
        MonthlyRewardsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("monthly_rewards", config);
    }
    std::shared_ptr<MonthlyRewardsFeature> Start() {
        Features::FeatureOptions daily;
        daily.SerializationKey = "SevenDaysBonus";
        dailyBonus = Features::AbstractFeature::Create<DailyBonusFeature>(Context(), daily);
        // The daily bonus is initialised to the end before the monthly feature is built on it,
        // since the monthly campaign depends on its being enabled.
        Pump(dailyBonus->InitializeAsync({}));
        Features::FeatureOptions options;
        // Save and Saved in the tests use this same key; a different one here would make the
        // feature ignore the prepared states.
        options.SerializationKey = "WeeklyRewards";
        auto feature = Features::AbstractFeature::Create<MonthlyRewardsFeature>(
            Context(), dailyBonus, options, std::make_shared<DailyBonusAnalytics>(analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // Gives null when the feature has no campaign. Fetch it again after a day change, as the
    // feature may have replaced the campaign a test still holds.
    static std::shared_ptr<MonthlyRewardsCampaign> Campaign(MonthlyRewardsFeature& feature) {
        std::shared_ptr<MonthlyRewardsCampaign> campaign;
        feature.TryGetCampaign(campaign);
        return campaign;
    }
    // Builds a save of campaign 1, begun ten days before Day0, with adc days counted and lad as
    // the last of them. lcr is the place of the last collected reward and -1 means none: with 7
    // and 14 collected it is 1.
    std::string State(std::int32_t adc, UtcTime lad, std::int32_t lcr = -1) const {
        return "{\"c\":{\"cid\":1,\"tsa\":" + std::to_string(Unix(Day0() - 240h)) + ",\"adc\":" + std::to_string(adc) +
               ",\"lad\":" + std::to_string(Unix(CalendarDays::Date(lad))) + ",\"lcr\":" + std::to_string(lcr) + "}}";
    }

    std::shared_ptr<DailyBonusFeature> dailyBonus;
};

TEST_F(MonthlyRewardsTest, EveryUtcDayCountsOnce) {
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->ActiveDaysCount(), 1) << "the first day counts at once";
    // Eleven hours on is still the first day and twelve hours on is the second, so the test relies
    // on a clock that starts in the hour after noon UTC.
    clock->Advance(11h);
    feature->Update();
    EXPECT_EQ(campaign->ActiveDaysCount(), 1);
    clock->Advance(1h);
    feature->Update();
    feature->Update();
    EXPECT_EQ(campaign->ActiveDaysCount(), 2) << "after midnight";
    // Two midnights pass before the single Update, which adds one day for today and none for the
    // day skipped.
    clock->Advance(48h);
    feature->Update();
    EXPECT_EQ(campaign->ActiveDaysCount(), 3) << "missed days are not counted";
    EXPECT_EQ(log.Count("MonthlyRewardsCampaignActiveDaysAddedMessage"), 3U);
}

TEST_F(MonthlyRewardsTest, TheRewardsReachedAreCollectedAsOneBundle) {
    // Yesterday was the 14th counted day, so the start adds today and makes 15: targets 7 and 14
    // are reached, 21 is not.
    Save("WeeklyRewards", State(14, Day0() - 24h));
    const std::int64_t coins = Amount(SkuId::Coins);
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->ActiveDaysCount(), 15);
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->TryCollectReward(nullptr, reward));
    // The sum 7 + 14 happens to equal the third target, so the two events below are what tell this
    // bundle from a payout of the reward for day 21.
    EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 21) << "7 and 14 together";
    EXPECT_EQ(Amount(SkuId::Coins) - coins, 21);
    const auto events = Events("daily_reward_awarded");
    ASSERT_EQ(events.size(), 2U);
    EXPECT_NE(events[0].find("streak=7"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("streak=14"), std::string::npos) << events[1];
    EXPECT_NE(events[1].find("bar_type=extra_gift"), std::string::npos);
    EXPECT_NE(Saved("WeeklyRewards").find("\"lcr\":1"), std::string::npos) << Saved("WeeklyRewards");
    EXPECT_FALSE(campaign->TryCollectReward(nullptr, reward)) << "nothing twice";

    Restart();
    auto again = Start();
    auto restored = Campaign(*again);
    EXPECT_TRUE(restored->Rewards()[1]->IsRewardCollected());
    EXPECT_FALSE(restored->Rewards()[2]->IsRewardCollected());
    EXPECT_FALSE(restored->TryCollectReward(nullptr, reward));
    EXPECT_EQ(Amount(SkuId::Coins) - coins, 21);
}

TEST_F(MonthlyRewardsTest, ACountPastTheLengthStartsANewCampaign) {
    // Running: day 29 comes while the game runs.
    Save("WeeklyRewards", State(28, Day0()));
    // The last counted day in the save is today, so the start adds nothing and the count stays at
    // 28.
    auto feature = Start();
    auto campaign = Campaign(*feature);
    ASSERT_EQ(campaign->ActiveDaysCount(), 28);
    clock->Advance(24h);
    feature->Update();
    // The campaign held from before is the finished one; the count of its successor is seen only
    // through a new fetch.
    campaign = Campaign(*feature);
    EXPECT_EQ(campaign->ActiveDaysCount(), 0) << "the ending day is the old campaign's";
    EXPECT_EQ(log.Count("MonthlyRewardsCampaignCompletedMessage"), 1U);
    clock->Advance(24h);
    feature->Update();
    EXPECT_EQ(campaign->ActiveDaysCount(), 1);

    // At a start on day 29: the restore is refused, today is the new campaign's first day.
    Restart();
    // Today would be day 29 of 28. Unlike the running case above, no old campaign takes the day,
    // so the new one begins at 1 and not at 0.
    Save("WeeklyRewards", State(28, Day0() - 24h));
    auto started = Start();
    EXPECT_EQ(Campaign(*started)->ActiveDaysCount(), 1);
}

TEST_F(MonthlyRewardsTest, OlderAndEmptySavesAreConvertedOrDropped) {
    struct Case {
        const char* what;
        std::string state;
        std::int32_t days;
    };
    // Day offsets in ad count from this time, three days back, so offset 3 is today. [0,1,3]
    // already holds today and stays at 3 days, while [0,1,2] gains today and becomes 4.
    const std::string tsa = std::to_string(Unix(Day0() - 72h));
    // The expected 1 in the remaining cases is today alone, counted by a new campaign. In the last
    // case a kept state would show at least the 3 days of its adc.
    const Case cases[] = {
        {"ad [0,1,3]: today listed", "{\"c\":{\"tsa\":" + tsa + ",\"ad\":[0,1,3]}}", 3},
        {"ad [0,1,2]: today added", "{\"c\":{\"tsa\":" + tsa + ",\"ad\":[0,1,2]}}", 4},
        {"ad more than six days old", "{\"c\":{\"tsa\":" + std::to_string(Unix(Day0() - 200h)) + ",\"ad\":[0]}}", 1},
        {"adc 0", State(0, Day0() - 24h), 1},
        {"no campaign", "{}", 1},
        {"a counted day no clock holds", "{\"c\":{\"cid\":1,\"tsa\":1,\"adc\":3,\"lad\":9223372036854775807}}", 1},
    };
    for (const Case& c : cases) {
        Restart();
        Save("WeeklyRewards", c.state);
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr) << c.what;
        EXPECT_EQ(campaign->ActiveDaysCount(), c.days) << c.what;
    }
}

// A disabled daily bonus leaves the monthly feature without a campaign, even though its own config
// is complete.
TEST_F(MonthlyRewardsTest, NothingCountsWithoutTheDailyBonus) {
    ConfigureDaily(false);
    auto feature = Start();
    EXPECT_EQ(Campaign(*feature), nullptr);
    EXPECT_EQ(log.Count("MonthlyRewardsCampaignActiveDaysAddedMessage"), 0U);
}

} // namespace
} // namespace Corvella::Tillora
