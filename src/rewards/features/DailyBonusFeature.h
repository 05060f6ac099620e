#pragma once

// The daily bonus: a seven-day reward calendar over the "daily_bonus" record. Each UTC day one reward can be
// collected; collecting moves the calendar to the next day's reward, whose window opens at the next UTC midnight and
// lasts a day. After the seventh reward a new campaign starts at day 1. One missed day is forgiven (its reward is
// lost), a longer absence starts a new calendar.
//
// The saved state ("SevenDaysBonus" in the player's features store) is {cid, tsa, d, ts, cd}: the next day's index,
// the last collect time (Unix seconds) and the days collected; an older save's collect time in ticks with its "id"
// is converted once. A saved state is outside input: one the clock cannot hold, a negative index or a finished
// calendar is refused (a time beyond the clock or a negative index logged) and a fresh calendar starts.
//
// A collection moves the calendar and writes it into the player's features store before the reward reaches the
// inventory, so the next save of the player holds both or neither. Main thread only.

#include "rewards/features/CalendarMessages.h"
#include "rewards/features/DailyBonusCollectedMessage.h"
#include "rewards/features/DayCalendar.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/json/JsonFields.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Segments {
class ISegmentQuery;
}

namespace Corvella::Tillora {

struct DailyBonusState : Features::FeatureCampaignState {
    // The index of the next day to collect (0 first).
    std::int32_t d = 0;
    // The last collect time, Unix seconds; 0: none.
    std::int64_t ts = 0;
    // The day indexes collected in this campaign (kept, never decided on).
    std::optional<std::vector<std::int32_t>> cd;
    // Older saves only: with no campaign id, "ts" is in ticks (100 ns since 0001-01-01).
    std::optional<std::int32_t> id;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyBonusState, Features::FeatureCampaignState, d, ts, cd, id)

class DailyBonusCampaign;
class DailyBonusFeature;

class DailyBonusCampaignStartedMessage final : public CalendarCampaignMessage<DailyBonusCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DailyBonusCampaignCompletedMessage final : public CalendarCampaignMessage<DailyBonusCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DailyBonusCountdownStartedMessage final : public CalendarCampaignMessage<DailyBonusCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class DailyBonusReadyMessage final : public CalendarCampaignMessage<DailyBonusCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};

class IDailyBonusAnalytics {
public:
    virtual ~IDailyBonusAnalytics() = default;
    // "icon_clicked" {type "daily_reward"} with the funnel.
    virtual void SendIconClicked(const DailyBonusCampaign& campaign, const std::shared_ptr<const Funnel>& funnel) = 0;
    // "daily_reward_awarded" {bar_type "main", campaign_id, streak = the collected index + 1}.
    virtual void SendCampaignRewardCollected(const DailyBonusCampaign& campaign, const SkuBundle& reward,
                                             std::int32_t daysStreak, const std::shared_ptr<const Funnel>& funnel) = 0;
};

class DailyBonusCampaign final : public DayCalendarCampaign<DailyBonusFeature, DailyBonusCampaignDto, DailyBonusState> {
public:
    DailyBonusCampaign(DailyBonusFeature& feature, const DailyBonusCampaignDto& record);

    // Collects today's reward into the inventory; false (no reward) when nothing can be collected or the campaign
    // is not the feature's enabled active one.
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& reward);
    // The day's picture path through the content resolver ("" stays ""); none without rewards.
    std::optional<std::string> GetRewardBundleImageUrl(std::int32_t dayIndex) const;
    // The feature's periodic pass: a new campaign after the seventh day, the ready message once per window.
    void Update();

    // Cheats: the day ready now; the next window `countdown` from now (a negative one opened already).
    void SetActiveDayIndex(std::int32_t dayIndex);
    void SetRewardTimer(Span countdown);

    void OnActivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(DailyBonusState& state) const override;
    bool TryDeserialize(UtcTime now, const DailyBonusState& state) override;

private:
    void SendReadyOrCountdown();

    std::vector<std::string> rewardBundleImageUrls_;
};

class DailyBonusFeature;

// The daily bonus's cheats, on the active campaign.
class DailyBonusCheats {
public:
    explicit DailyBonusCheats(DailyBonusFeature& feature) : feature_(feature) {}
    // Day 1 and below: index 0; else day - 1 (at most day 7).
    void SetActiveDay(std::int32_t day);
    void SetNextRewardTimerMinutes(double minutes);

private:
    DailyBonusFeature& feature_;
};

class DailyBonusFeature : public DayCalendarFeature<DailyBonusConfig, DailyBonusState, DailyBonusCampaign,
                                                    DailyBonusCampaignDto, DailyBonusState> {
public:
    static constexpr const char* BonusType = "DailyBonus";
    static constexpr std::int32_t UpdateIntervalMilliseconds = 5000;
    // Unix time 0 in ticks.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

    DailyBonusFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                      std::shared_ptr<IDailyBonusAnalytics> analytics = nullptr);

    const std::shared_ptr<IDailyBonusAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    DailyBonusCheats& Cheats();

    // The reward into the inventory (bonus type "DailyBonus"); only when something was added, the collected
    // message and "daily_reward_awarded". The feature is marked changed in every case.
    void CollectReward(DailyBonusCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                       const std::shared_ptr<const Funnel>& funnel);
    void BonusCountdownStarted(DailyBonusCampaign& campaign);
    void BonusReady(DailyBonusCampaign& campaign);

protected:
    virtual void OnBonusCountdownStarted(DailyBonusCampaign& campaign);
    virtual void OnBonusReady(DailyBonusCampaign& campaign);
    virtual void OnBonusCollected(DailyBonusCampaign& campaign, const SkuBundle& reward, std::int32_t daysStreak,
                                  const std::shared_ptr<const Funnel>& funnel);

    std::shared_ptr<DailyBonusState> GetSerializableState() override;
    // Converts an older save (ticks and "id", no campaign id) before the campaign is restored.
    Task<> FetchWithStateAsync(std::shared_ptr<DailyBonusState> state, CancellationToken token) override;
    void OnCampaignStarted(DailyBonusCampaign& campaign) override;
    void OnCampaignCompleted(DailyBonusCampaign& campaign) override;
    std::shared_ptr<DailyBonusCampaign> CreateCampaign(const DailyBonusCampaignDto& record) override;
    std::optional<DailyBonusState> TryDeserializeCampaign(const DailyBonusState& state) override { return state; }

private:
    std::shared_ptr<IDailyBonusAnalytics> analytics_;
    std::unique_ptr<DailyBonusCheats> cheats_;
};

// Readers of the daily bonus campaign's data keys.
struct DailyBonusExtensions {
    // "show_lobby_button_segments" while a reward can be collected, else "show_lobby_when_no_reward_segments":
    // false when absent, empty or without segments; else whether the player is in one of them.
    static bool GetIfLobbyButtonVisible(const DailyBonusCampaign& campaign, const Segments::ISegmentQuery* segments);
    // The same on "notifications_segments".
    static bool IsLocalNotificationsEnabled(const DailyBonusCampaign& campaign,
                                            const Segments::ISegmentQuery* segments);
    // "auto_collect_from_level", 2147483647 when absent, 0 when it is no number.
    static std::int32_t GetAutoCollectLogicEnableLevel(const DailyBonusCampaign& campaign);
    // The level reached "auto_collect_from_level" or the days since install reached "auto_collect_from_day".
    static bool IsAutoCollectEnabled(const DailyBonusCampaign& campaign, std::int32_t playerLevel,
                                     std::int32_t daysSinceInstall);
    // The index is in "golden_days".
    static bool IsDailyBonusDayGolden(const DailyBonusCampaign& campaign, std::int32_t dayIndex);
    // The index-th integer of "reward_bundle_images"; 0 when absent or out of range.
    static std::int32_t GetRewardBundleImageIndex(const DailyBonusCampaign& campaign, std::int32_t rewardIndex);
    // The feature data "enable_notif_inapp"; 0 when absent.
    static std::int32_t GetNotificationPermissionReminderInappId(DailyBonusFeature& feature);
    // A value read as one integer: `absent` when the key is missing, 0 when it reads as no number.
    static std::int32_t ReadInt(const Features::FeatureCampaign& campaign, std::string_view key, std::int32_t absent);
    // A value read as comma-separated integers (the pieces that are no number skipped).
    static std::vector<std::int32_t> ReadInts(const Features::FeatureCampaign& campaign, std::string_view key);
};

} // namespace Corvella::Tillora
