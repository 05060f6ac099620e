/*
 * Declares the adapters through which the calendar features report to analytics without knowing
 * the provider. A feature calls its interface, and the adapter turns the call into an event on the
 * provider it was built with. The adapters keep no state between calls besides that provider, so
 * the calls need no particular order.
 */
#pragma once

// The day calendars' analytics over the event manager. `DailyBonusAnalytics` serves the daily bonus and the monthly
// rewards ("icon_clicked", "daily_reward_awarded" with "bar_type" "main" or "extra_gift"); `DormantCalendarAnalytics`
// the returning-player calendar ("dormant_calendar_reward_awarded", "dormant_calendar_trying_to_activate"). Every
// event carries the funnel's parameters when a funnel is given. No provider: nothing is sent.

#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"
#include "rewards/features/MonthlyRewardsFeature.h"

#include "analytics/IAnalyticsProvider.h"

#include <memory>

namespace Corvella::Tillora {

// One object can serve both features, since it implements both interfaces. The two
// SendCampaignRewardCollected overloads are told apart by the campaign type.
class DailyBonusAnalytics final : public IDailyBonusAnalytics, public IMonthlyRewardsAnalytics {
public:
    // A null provider is accepted and turns the sending methods into no-ops.
    explicit DailyBonusAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> events) : events_(std::move(events)) {}

    void SendIconClicked(const DailyBonusCampaign& campaign, const std::shared_ptr<const Funnel>& funnel) override;
    void SendCampaignRewardCollected(const DailyBonusCampaign& campaign, const SkuBundle& reward,
                                     std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) override;

    // Started, completed and active-day notices of the monthly rewards produce no event; the empty
    // bodies only satisfy the interface.
    void SendCampaignStarted(const MonthlyRewardsCampaign&) override {}
    void SendCampaignCompleted(const MonthlyRewardsCampaign&) override {}
    void SendCampaignRewardCollected(const MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData,
                                     const SkuBundle& reward, std::int32_t day,
                                     const std::shared_ptr<const Funnel>& funnel) override;
    void SendActiveDayAdded(const MonthlyRewardsCampaign&, std::int32_t,
                            const std::shared_ptr<const Funnel>&) override {}

private:
    // Set once at construction and shared with its other holders. It may be null, so a new sending
    // method must check it before dereferencing.
    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
};

// Separate from the daily adapter because its events have their own names and parameters, such as
// a step in place of a streak.
class DormantCalendarAnalytics final : public IDormantCalendarAnalytics {
public:
    explicit DormantCalendarAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> events)
        : events_(std::move(events)) {}

    void SendCampaignRewardCollected(const DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                     std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) override;
    void SendCampaignTryingToActivate(std::int32_t skipDaysToShowCalendar, std::int32_t totalInactiveDays,
                                      std::optional<UtcTime> lastSessionStartTime,
                                      const std::shared_ptr<const Funnel>& funnel) override;

private:
    // May be null, under the same rule as in DailyBonusAnalytics.
    std::shared_ptr<Analytics::IAnalyticsProvider> events_;
};

} // namespace Corvella::Tillora
