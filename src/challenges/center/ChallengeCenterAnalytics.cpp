/*
 * Turns the plain views of a campaign and a challenge into analytics events. A Send method builds
 * its event on the provider, adds the parameters in a fixed order and ends in SendWithFunnel,
 * which appends the funnel and sends. Values that need working out come from the static helpers,
 * which read only their arguments. Between calls the object keeps just the provider and the source
 * of the session id, so the Send methods can be called in any order.
 */
#include "challenges/center/ChallengeCenterAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/core/Exceptions.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <sstream>

namespace Corvella::Tillora {

namespace {

using Analytics::AnalyticsEventBuilder;

// Appends to what is already there, so the calling order is the order in the text. An empty value
// still leaves its pair: ("y_param", "") gives "y_param:;", whereas an event parameter without a
// value is left out.
void AddPair(std::string& text, const std::string& name, const std::string& value) {
    text += name;
    text += ':';
    text += value;
    text += ';';
}

std::string StartedTs(const ChallengeAnalyticsView& challenge) {
    return std::to_string(challenge.StartedAtMs);
}

// The start plus the time allowed: 1700000000000 and one hour (3600000 ms) give "1700003600000".
// An untimed challenge gives an empty text, by which the parameter drops out of the event.
std::string EndOfTimerTs(const ChallengeAnalyticsView& challenge) {
    if (!challenge.TimeToComplete) {
        return {};
    }
    return std::to_string(challenge.StartedAtMs + challenge.TimeToComplete->count());
}

// The last step of a Send method, since nothing can be added once the event is sent. Without a
// funnel the four parameters are missing, but the event still goes out.
void SendWithFunnel(AnalyticsEventBuilder& event, const std::shared_ptr<const Funnel>& funnel) {
    if (funnel) {
        event.AddParameter("purchase_funnel_id", funnel->Id())
            .AddParameter("source", funnel->Source())
            .AddParameter("trigger", funnel->Trigger())
            .AddParameter("type", funnel->Type());
    }
    event.Send();
}

} // namespace

ChallengeCenterAnalytics::ChallengeCenterAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider,
                                                   std::function<std::string()> sessionId)
    : provider_(std::move(provider)), sessionId_(std::move(sessionId)) {
    // The member is tested because the argument has been moved from. An empty `sessionId` is
    // accepted: SessionId() then gives an empty text.
    if (!provider_) {
        throw ArgumentNullException("provider");
    }
}

// A value outside the enumeration leaves the switch and is reported as "None" too. With no default
// label, a compiler can warn when a new group has no case.
const char* ChallengeCenterAnalytics::GroupName(ChallengeGroupType group) {
    switch (group) {
    case ChallengeGroupType::Daily:
        return "Daily";
    case ChallengeGroupType::General:
        return "General";
    case ChallengeGroupType::None:
        break;
    }
    return "None";
}

std::string ChallengeCenterAnalytics::XType(const std::string& challengeId) {
    // Answered before the split, which would give "TimesToTeamMember" for this id.
    if (challengeId == "HelpXTimesToTeamMember") {
        return "Helps";
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = challengeId.find('X', start);
        parts.push_back(challengeId.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            break;
        }
        start = at + 1;
    }
    // The piece after the last X is pushed too, so an id has one part more than it has capital
    // X's. "CompleteXChallenges" gives "Challenges"; an id with no X (one part) or with two (three
    // parts) gives an empty text.
    return parts.size() == 2 ? parts[1] : std::string();
}

// The order of the tests decides where the bounds coincide. With default 10, minimum 5 and maximum
// 20, a target of 10 is "bi_default", 20 or more "bi_max", 14 "bi_calculated" and 5 or less
// "bi_min". With default and minimum both 5, a target of 5 is "bi_min", as that test comes before
// the default's; with default and maximum both 20, a target of 20 is "bi_default".
std::string ChallengeCenterAnalytics::CalculationType(const ChallengeAnalyticsView& challenge) {
    if (challenge.UserProperty.empty()) {
        return "no_bi_default";
    }
    if (challenge.DefaultX == challenge.MinX && challenge.Target == challenge.MinX) {
        return "bi_min";
    }
    if (challenge.Target == challenge.DefaultX) {
        return "bi_default";
    }
    if (challenge.Target >= challenge.MaxX) {
        return "bi_max";
    }
    if (challenge.Target > challenge.MinX) {
        return "bi_calculated";
    }
    return "bi_min";
}

// The skip is tested first: a skipped challenge is "refreshed" even when its progress has reached
// the target.
std::string ChallengeCenterAnalytics::EndReason(const ChallengeAnalyticsView& challenge) {
    if (challenge.Skipped) {
        return "refreshed";
    }
    return challenge.Progress >= challenge.Target ? "completed" : "out_of_time";
}

void ChallengeCenterAnalytics::SendIconClicked(const ChallengeCampaignAnalyticsView&,
                                               const std::shared_ptr<const Funnel>& funnel) {
    AnalyticsEventBuilder event(*provider_, "icon_clicked");
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeStarted(const ChallengeCampaignAnalyticsView& campaign,
                                                    const ChallengeAnalyticsView& challenge,
                                                    const std::shared_ptr<const Funnel>& funnel) {
    std::string segments;
    for (std::size_t i = 0; i < campaign.Segments.size(); ++i) {
        // Joined by commas, as a semicolon would end the pair: segments 3 and 7 give
        // "segment:3,7;".
        segments += (i ? "," : "") + std::to_string(campaign.Segments[i]);
    }
    std::string extra;
    AddPair(extra, "x_param_type", XType(challenge.Id));
    AddPair(extra, "y_param", challenge.Y);
    AddPair(extra, "is_repeatable", challenge.HasCooldown ? "True" : "False");
    AddPair(extra, "segment", segments);
    // A stream writes a double without padding zeros, 0.5 as "0.5", where std::to_string would
    // give "0.500000".
    std::ostringstream habit;
    habit << challenge.Habit;
    std::string parameters;
    AddPair(parameters, "bi_user_param", challenge.UserProperty);
    AddPair(parameters, "x_param", std::to_string(challenge.Target));
    AddPair(parameters, "habit", habit.str());
    AddPair(parameters, "x_param_calculation_type", CalculationType(challenge));

    // An empty user property shows twice, as a false is_bi_properties and as the calculation type
    // "no_bi_default"; a false is_timed goes with a missing end_of_timer_ts.
    AnalyticsEventBuilder event(*provider_, "challenge_started");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("campaign_id", campaign.Id)
        .AddParameter("challenge_group_type", GroupName(challenge.Group))
        .AddParameter("challenge_type", challenge.Id)
        .AddParameter("is_bi_properties", !challenge.UserProperty.empty())
        .AddParameter("is_timed", challenge.TimeToComplete.has_value())
        .AddParameter("end_of_timer_ts", EndOfTimerTs(challenge))
        .AddParameter("habit_percent_modifier", challenge.HabitPercentModifier)
        .AddParameter("is_after_refresh", challenge.AfterRefresh)
        .AddParameter("extra_params", extra)
        .AddParameter("challenge_params", parameters);
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeProgressed(const ChallengeCampaignAnalyticsView&,
                                                       const ChallengeAnalyticsView& challenge,
                                                       const std::shared_ptr<const Funnel>& funnel) {
    // Completion is judged by the numbers sent alongside it, progress against target, and a skip
    // plays no part here as it does in EndReason.
    AnalyticsEventBuilder event(*provider_, "challenge_progressed");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("total_steps", challenge.Target)
        .AddParameter("step_completed", challenge.Progress)
        .AddParameter("is_challenge_completed", challenge.Progress >= challenge.Target)
        .AddParameter("challenge_started_ts", StartedTs(challenge))
        .AddParameter("end_of_timer_ts", EndOfTimerTs(challenge));
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeCompleted(const ChallengeCampaignAnalyticsView& campaign,
                                                      const ChallengeAnalyticsView& challenge,
                                                      const std::shared_ptr<const Funnel>& funnel) {
    const std::string reason = EndReason(challenge);
    AnalyticsEventBuilder event(*provider_, "challenge_ended");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("challenge_group_type", GroupName(challenge.Group))
        .AddParameter("end_reason", reason)
        .AddParameter("should_complete_by_ts", EndOfTimerTs(challenge))
        .AddParameter("challenge_started_ts", StartedTs(challenge))
        .AddParameter("x_param_goa", challenge.Target)
        .AddParameter("x_param_completed", challenge.Progress);
    if (reason == "completed" && challenge.Group == ChallengeGroupType::Daily && campaign.DailyBarSize > 0) {
        // More challenges can be completed than the bar has places: 7 completed with a size of 5
        // is reported as 5. std::clamp needs its upper bound not below the lower one, which the
        // size test above ensures.
        event.AddParameter("bar_progression", std::clamp(campaign.CompletedDailyCount, 0, campaign.DailyBarSize))
            .AddParameter("bar_size", campaign.DailyBarSize);
    }
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeRewardCollected(const ChallengeCampaignAnalyticsView&,
                                                            const ChallengeAnalyticsView& challenge, const SkuBundle&,
                                                            const std::shared_ptr<const Funnel>& funnel) {
    // The configured reward of the challenge, item by item.
    std::string extra;
    // The names repeat for each item, so only the order ties an amount to its SKU: the amount must
    // directly follow its id.
    for (const SkuItem& item : challenge.Reward) {
        AddPair(extra, "sku_id", ToString(static_cast<SkuId>(item.Sku)));
        AddPair(extra, "sku_amount", std::to_string(item.Amount));
    }
    AnalyticsEventBuilder event(*provider_, "challenge_prize_collected");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("challenge_group_type", GroupName(challenge.Group))
        .AddParameter("challenge_started_ts", StartedTs(challenge))
        .AddParameter("extra_params", extra);
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeSkipped(const ChallengeCampaignAnalyticsView&,
                                                    const ChallengeAnalyticsView& challenge,
                                                    const std::shared_ptr<const Funnel>& funnel) {
    // Tells of the skip itself; the end that a skip brings about is the "challenge_ended" event
    // with the reason "refreshed".
    AnalyticsEventBuilder event(*provider_, "challenge_refreshed");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("challenge_group_type", GroupName(challenge.Group))
        .AddParameter("challenge_started_ts", StartedTs(challenge));
    SendWithFunnel(event, funnel);
}

void ChallengeCenterAnalytics::SendChallengeActionClicked(const ChallengeAnalyticsView& challenge,
                                                          const std::string& ctaType, const std::string& ctaValue,
                                                          const std::shared_ptr<const Funnel>& funnel) {
    // The slash is written whatever the value: type "screen" with an empty value gives "screen/".
    AnalyticsEventBuilder event(*provider_, "challenge_action_button_clicked");
    event.AddParameter("session_id", SessionId())
        .AddParameter("challenge_started_ts", StartedTs(challenge))
        .AddParameter("challenge_analytics_id", challenge.AnalyticsId)
        .AddParameter("button_leads_to", ctaType + "/" + ctaValue);
    SendWithFunnel(event, funnel);
}

} // namespace Corvella::Tillora
