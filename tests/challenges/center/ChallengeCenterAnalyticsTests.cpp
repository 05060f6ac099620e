// The challenge center's analytics: the x type, the target's calculation type and the end reason of a challenge,
// and the events with their parameters in order, the funnel's last.

#include "challenges/center/ChallengeCenterAnalytics.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Builds a daily view whose timer runs 24 hours from 1,700,000,000,000 ms, so it ends at
// 1,700,086,400,000 ms. Tests change the returned copy to get a skipped or an untimed challenge.
ChallengeAnalyticsView Daily(std::int32_t target, std::int32_t progress) {
    ChallengeAnalyticsView challenge;
    challenge.Id = "CompleteXChallenges";
    challenge.AnalyticsId = "cc_daily_7";
    challenge.Group = ChallengeGroupType::Daily;
    challenge.StartedAtMs = 1'700'000'000'000;
    challenge.TimeToComplete = std::chrono::hours(24);
    challenge.Target = target;
    challenge.Progress = progress;
    return challenge;
}

// Keeps order and duplicates, so comparing the result with a vector checks the order of the
// parameters as well as which ones are present.
std::vector<std::string> Names(const std::vector<Analytics::AnalyticsParameter>& parameters) {
    std::vector<std::string> names;
    for (const auto& parameter : parameters) {
        names.push_back(parameter.Name);
    }
    return names;
}

TEST(ChallengeCenterAnalyticsTest, TheXTypeTheCalculationTypeAndTheEndReasonFollowTheChallenge) {
    // The x type is mostly the text after the X of the id. HelpXTimesToTeamMember does not follow
    // that rule and gives "Helps", and an id without an X gives an empty string.
    EXPECT_EQ(ChallengeCenterAnalytics::XType("CompleteXChallenges"), "Challenges");
    EXPECT_EQ(ChallengeCenterAnalytics::XType("UseXInGameBoosters"), "InGameBoosters");
    EXPECT_EQ(ChallengeCenterAnalytics::XType("HelpXTimesToTeamMember"), "Helps");
    EXPECT_EQ(ChallengeCenterAnalytics::XType("RateUs"), "");

    struct Case {
        std::string property;
        std::int32_t defaultX, minX, maxX, target;
        const char* expected;
    };
    // The rows fix the precedence. Without a user property the numbers do not matter; with one, a
    // target of 5 that is both minimum and default counts as the minimum. A target of 4, below the
    // minimum of 5, is also "bi_min", and 8, which equals none of the three bounds, is
    // "bi_calculated".
    for (const Case& c : {Case{"", 5, 5, 10, 5, "no_bi_default"}, Case{"levels", 5, 5, 10, 5, "bi_min"},
                          Case{"levels", 6, 5, 10, 6, "bi_default"}, Case{"levels", 6, 5, 10, 10, "bi_max"},
                          Case{"levels", 6, 5, 10, 8, "bi_calculated"}, Case{"levels", 6, 5, 10, 4, "bi_min"}}) {
        ChallengeAnalyticsView challenge;
        challenge.UserProperty = c.property;
        challenge.DefaultX = c.defaultX;
        challenge.MinX = c.minX;
        challenge.MaxX = c.maxX;
        challenge.Target = c.target;
        EXPECT_EQ(ChallengeCenterAnalytics::CalculationType(challenge), c.expected) << c.target;
    }

    // Progress is 5 of 5 here, so this also shows that a skip outranks completion when the end
    // reason is chosen.
    auto skipped = Daily(5, 5);
    skipped.Skipped = true;
    EXPECT_EQ(ChallengeCenterAnalytics::EndReason(skipped), "refreshed");
    EXPECT_EQ(ChallengeCenterAnalytics::EndReason(Daily(5, 5)), "completed");
    EXPECT_EQ(ChallengeCenterAnalytics::EndReason(Daily(5, 3)), "out_of_time");
}

TEST(ChallengeCenterAnalyticsTest, TheEventsCarryTheirParametersInOrderWithTheFunnelLast) {
    auto provider = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    ChallengeCenterAnalytics analytics(provider, [] { return std::string("session-9"); });
    // The completed count of 5 is above the bar size of 3 on purpose: it is the case in which the
    // count has to be clamped.
    ChallengeCampaignAnalyticsView campaign{.Id = 4, .Segments = {1, 7}, .DailyBarSize = 3, .CompletedDailyCount = 5};
    // This funnel goes to the started event alone. The other sends pass null, so their names end
    // with the event's own parameters.
    const auto funnel = Funnel::CreateExplicit("f1", "ChallengeCenter", "icon", "Challenge");

    auto challenge = Daily(5, 5);
    // The reward has to be added before the sends below, because the text checked for the
    // collected event, 50 coins, comes from it.
    challenge.Reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50));
    analytics.SendChallengeStarted(campaign, challenge, funnel);
    analytics.SendChallengeCompleted(campaign, challenge, nullptr);
    // At 2 of 5 this challenge is unfinished, which is why its end is later reported as
    // "out_of_time". Clearing the two optionals covers the paths without a timer and without an
    // analytics id.
    auto untimed = Daily(5, 2);
    untimed.TimeToComplete.reset();
    untimed.AnalyticsId.reset();
    analytics.SendChallengeProgressed(campaign, untimed, nullptr);
    analytics.SendChallengeCompleted(campaign, untimed, nullptr);
    analytics.SendChallengeRewardCollected(campaign, challenge, challenge.Reward, nullptr);
    analytics.SendChallengeActionClicked(challenge, "popup", "store", nullptr);

    const auto events = provider->Events();
    // This is an assertion that stops the test, because the checks below index up to events[5] and
    // would read past the end of a shorter list. The indexes follow the order of the sends above.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].Name, "challenge_started");
    // The last four names, from purchase_funnel_id to type, come from the funnel; the event's own
    // parameters precede them.
    EXPECT_EQ(Names(events[0].Parameters),
              (std::vector<std::string>{"session_id", "challenge_analytics_id", "campaign_id", "challenge_group_type",
                                        "challenge_type", "is_bi_properties", "is_timed", "end_of_timer_ts",
                                        "habit_percent_modifier", "is_after_refresh", "extra_params",
                                        "challenge_params", "purchase_funnel_id", "source", "trigger", "type"}));
    const std::string started = events[0].ToString();
    // The x type is derived from the id CompleteXChallenges, and the campaign's segments 1 and 7
    // are joined with a comma.
    EXPECT_NE(started.find("x_param_type:Challenges;y_param:;is_repeatable:False;segment:1,7;"), std::string::npos)
        << started;
    // The start of 1,700,000,000,000 ms plus 24 hours, which is 86,400,000 ms.
    EXPECT_NE(started.find("1700086400000"), std::string::npos) << "the end of the timer: " << started;

    // A completed daily challenge reports the bar, clamped to its size.
    EXPECT_EQ(events[1].Name, "challenge_ended");
    EXPECT_EQ(Names(events[1].Parameters).back(), "bar_size");
    EXPECT_NE(events[1].ToString().find("completed"), std::string::npos) << events[1].ToString();

    // An untimed challenge without an analytics id: no id parameter, an empty end of the timer, no bar.
    EXPECT_EQ(Names(events[2].Parameters),
              (std::vector<std::string>{"session_id", "total_steps", "step_completed", "is_challenge_completed",
                                        "challenge_started_ts", "end_of_timer_ts"}));
    // Campaign and group are the same as for events[1], where bar_size came last, so the missing
    // bar follows from the challenge and not from the campaign.
    EXPECT_EQ(Names(events[3].Parameters).back(), "x_param_completed");
    EXPECT_NE(events[3].ToString().find("out_of_time"), std::string::npos) << events[3].ToString();

    EXPECT_NE(events[4].ToString().find("sku_id:Coins;sku_amount:50;"), std::string::npos) << events[4].ToString();
    // The two strings given to the click, "popup" and "store", are reported as one value joined by
    // a slash.
    EXPECT_NE(events[5].ToString().find("popup/store"), std::string::npos) << events[5].ToString();
}

} // namespace
} // namespace Corvella::Tillora
