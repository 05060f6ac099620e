/*
 * Builds one event per call, fills in its parameters and sends it before the method returns. The
 * two award reports of the daily and monthly calendars share one helper, so they differ only in
 * the bar type and in how the day number is formed; the dormant calendar writes its own events.
 * The provider is the only state, and it is checked before a builder is made because the builder
 * takes it by reference.
 */
#include "rewards/features/CalendarAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

namespace {

// Takes the provider by reference, so the caller must have checked the pointer first. The streak
// goes out exactly as given: turning an index into a day number is the caller's job.
void SendAwarded(Analytics::IAnalyticsProvider& events, const char* barType, std::int32_t campaignId,
                 std::int32_t streak, const std::shared_ptr<const Funnel>& funnel) {
    Analytics::AnalyticsEventBuilder event(events, "daily_reward_awarded");
    event.AddParameter("bar_type", std::string(barType));
    event.AddParameter("campaign_id", campaignId);
    event.AddParameter("streak", streak);
    // Without a funnel the "event_ID" parameter is left out rather than sent empty, and AddFunnel
    // below receives a null pointer.
    if (funnel) {
        event.AddParameter("event_ID", funnel->Id());
    }
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

} // namespace

// The campaign is not used: the event tells only that a daily reward icon was clicked, not which
// campaign it belonged to.
void DailyBonusAnalytics::SendIconClicked(const DailyBonusCampaign&, const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "icon_clicked");
    event.AddParameter("type", std::string("daily_reward"));
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

void DailyBonusAnalytics::SendCampaignRewardCollected(const DailyBonusCampaign& campaign, const SkuBundle&,
                                                      std::int32_t daysStreak,
                                                      const std::shared_ptr<const Funnel>& funnel) {
    if (events_) {
        // daysStreak is the zero-based index of the collected day, so the first day (0) is
        // reported as streak 1 and the seventh (6) as 7.
        SendAwarded(*events_, "main", campaign.Id(), daysStreak + 1, funnel);
    }
}

void DailyBonusAnalytics::SendCampaignRewardCollected(const MonthlyRewardsCampaign& campaign, const MonthlyReward&,
                                                      const SkuBundle&, std::int32_t day,
                                                      const std::shared_ptr<const Funnel>& funnel) {
    if (events_) {
        // Here the day is sent unchanged, with no 1 added as for the main bar.
        SendAwarded(*events_, "extra_gift", campaign.Id(), day, funnel);
    }
}

void DormantCalendarAnalytics::SendCampaignRewardCollected(const DormantCalendarCampaign& campaign, const SkuBundle&,
                                                           std::int32_t daysStreak,
                                                           const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    // Like the daily streak, the step counts from 1: daysStreak 0 gives step 1.
    const std::int32_t step = daysStreak + 1;
    Analytics::AnalyticsEventBuilder event(*events_, "dormant_calendar_reward_awarded");
    event.AddParameter("campaign_id", campaign.Id());
    event.AddParameter("step", step);
    // True from the fifth step on: daysStreak 3 gives step 4 and false, daysStreak 4 gives step 5
    // and true. The limit is fixed here and is not read from the campaign, so it has to change
    // together with the calendar's length.
    event.AddParameter("is_last_step", step > 4);
    if (funnel) {
        event.AddParameter("event_ID", funnel->Id());
    }
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

void DormantCalendarAnalytics::SendCampaignTryingToActivate(std::int32_t skipDaysToShowCalendar,
                                                            std::int32_t totalInactiveDays,
                                                            std::optional<UtcTime> lastSessionStartTime,
                                                            const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "dormant_calendar_trying_to_activate");
    event.AddParameter("skip_days_to_activate", skipDaysToShowCalendar);
    event.AddParameter("total_inactive_days", totalInactiveDays);
    // The time is sent as text, not as a number. A player without a known last session gets "0",
    // so the parameter is present in both cases.
    event.AddParameter(
        "last_session_time",
        std::to_string(lastSessionStartTime ? DateTimeUtility::ToUnixTimestampMs(*lastSessionStartTime) : 0));
    if (funnel) {
        event.AddParameter("event_ID", funnel->Id());
    }
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

} // namespace Corvella::Tillora
