#pragma once

// The returning-player calendar over the "dormant_calendar" record: a player back after at least `xid` inactive days
// (since the last session's start) gets a five-day calendar, one reward a UTC day, collected when its popup shows at
// a level's start. A missed day costs its reward; a calendar that would run past its fifth day ends. Once a calendar
// has run, the campaign may open again five days plus its cooldown ("cd", used without a duration too) after the
// day it opened, while it is inside its window.
//
// The saved state ("DormantCalendar" in the player's features store) is {cid, tsa, ld, ts, cd}: the next day's index,
// the last collect time (Unix seconds) and the day numbers collected. A time the clock cannot hold or a negative
// index is logged and a fresh calendar may start. A collection moves the calendar and writes it into the player's
// features store before the reward reaches the inventory. Main thread only.

#include "rewards/features/CalendarMessages.h"
#include "rewards/features/DailyBonusFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IPlayer;

struct DormantCalendarState : Features::FeatureCampaignState {
    // The index of the next day to collect (0 first).
    std::int32_t ld = 0;
    // The last collect time, Unix seconds; 0: none.
    std::int64_t ts = 0;
    // The day numbers collected (1 first; kept, never decided on).
    std::optional<std::vector<std::int32_t>> cd;
};
CORVELLA_JSON_DERIVED_FIELDS(DormantCalendarState, Features::FeatureCampaignState, ld, ts, cd)

class DormantCalendarCampaign;

class DormantCalendarCampaignStartedMessage final : public CalendarCampaignMessage<DormantCalendarCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DormantCalendarCampaignCompletedMessage final : public CalendarCampaignMessage<DormantCalendarCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DormantCalendarCountdownStartedMessage final : public CalendarCampaignMessage<DormantCalendarCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DormantCalendarReadyMessage final : public CalendarCampaignMessage<DormantCalendarCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DormantCalendarCollectedMessage final : public CalendarRewardMessage<DormantCalendarCampaign> {
public:
    using CalendarRewardMessage::CalendarRewardMessage;
};

class IDormantCalendarAnalytics {
public:
    virtual ~IDormantCalendarAnalytics() = default;
    // "dormant_calendar_reward_awarded" {campaign_id, step = index + 1, is_last_step}.
    virtual void SendCampaignRewardCollected(const DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                             std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) = 0;
    // "dormant_calendar_trying_to_activate" {skip_days_to_activate, total_inactive_days, last_session_time}.
    virtual void SendCampaignTryingToActivate(std::int32_t skipDaysToShowCalendar, std::int32_t totalInactiveDays,
                                              std::optional<UtcTime> lastSessionStartTime,
                                              const std::shared_ptr<const Funnel>& funnel) = 0;
};

class DormantCalendarFeature;

class DormantCalendarCampaign final
    : public DayCalendarCampaign<DormantCalendarFeature, DormantCalendarCampaignDto, DormantCalendarState> {
public:
    static constexpr std::int32_t CalendarDays = 5;

    DormantCalendarCampaign(DormantCalendarFeature& feature, std::shared_ptr<IPlayer> player,
                            const DormantCalendarCampaignDto& record);

    std::int32_t ActiveAfterInactiveDays() const noexcept { return activeAfterInactiveDays_; }
    std::optional<UtcTime> ActivationTime() const noexcept { return activationTime_; }
    // The configured cooldown ("cd" seconds), also without a duration.
    Span CalendarCooldown() const noexcept { return cooldown_; }

    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& reward);
    void Update();

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(DormantCalendarState& state) const override;
    bool TryDeserialize(UtcTime now, const DormantCalendarState& state) override;

private:
    std::shared_ptr<IPlayer> player_;
    std::int32_t activeAfterInactiveDays_ = 0;
    Span cooldown_{0};
    std::optional<UtcTime> activationTime_;
    bool canActivateAnalyticsSent_ = false;
    // The framework activated (or ended) this campaign since it was made or reset.
    bool frameworkActivated_ = false;
};

class DormantCalendarFeature
    : public DayCalendarFeature<DormantCalendarConfig, DormantCalendarState, DormantCalendarCampaign,
                                DormantCalendarCampaignDto, DormantCalendarState> {
public:
    static constexpr const char* BonusType = "DormantCalendar";
    static constexpr std::int32_t UpdateIntervalMilliseconds = 5000;

    DormantCalendarFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                           std::shared_ptr<IDormantCalendarAnalytics> analytics = nullptr);

    const std::shared_ptr<IDormantCalendarAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }

    void CollectReward(DormantCalendarCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                       const std::shared_ptr<const Funnel>& funnel);
    void CalendarCountdownStarted(DormantCalendarCampaign& campaign);
    void CalendarReady(DormantCalendarCampaign& campaign);
    void CalendarIsAboutToActivate(std::int32_t skipDays, std::int32_t totalInactiveDays,
                                   std::optional<UtcTime> lastSessionStartTime,
                                   const std::shared_ptr<const Funnel>& funnel);

protected:
    virtual void OnCalendarCountdownStarted(DormantCalendarCampaign& campaign);
    virtual void OnCalendarReady(DormantCalendarCampaign& campaign);
    virtual void OnCalendarCollected(DormantCalendarCampaign& campaign, const SkuBundle& reward,
                                     std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel);

    std::shared_ptr<DormantCalendarState> GetSerializableState() override;
    void OnCampaignStarted(DormantCalendarCampaign& campaign) override;
    void OnCampaignCompleted(DormantCalendarCampaign& campaign) override;
    std::shared_ptr<DormantCalendarCampaign> CreateCampaign(const DormantCalendarCampaignDto& record) override;
    std::optional<DormantCalendarState> TryDeserializeCampaign(const DormantCalendarState& state) override {
        return state;
    }

private:
    std::shared_ptr<IDormantCalendarAnalytics> analytics_;
};

} // namespace Corvella::Tillora
