#pragma once

// The monthly rewards over the "monthly_rewards" record: a campaign counts the UTC days the player uses the game,
// once each, up to its length `dur`; each reward unlocks when the count reaches its target and is collected with
// the others reached when the daily bonus popup opens. A count past the length starts a new campaign. The feature is
// enabled only while the daily bonus is.
//
// The saved state ("WeeklyRewards" in the player's features store) is {c: {cid, tsa, adc, lad, lcr}}: the days
// counted, the last counted day (Unix seconds) and the index of the last reward collected (-1: none); an older
// save's active day offsets "ad" are converted once. A collection marks its reward and writes the state into the
// player's features store before the reward reaches the inventory. Main thread only.

#include "rewards/features/CalendarMessages.h"
#include "rewards/features/DailyBonusFeature.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct MonthlyRewardsCampaignState : Features::FeatureCampaignState {
    // Active days counted.
    std::int32_t adc = 0;
    // The date of the last counted day, Unix seconds; 0: never.
    std::int64_t lad = 0;
    // The index of the last reward collected; -1: none.
    std::int32_t lcr = -1;
    // Older saves only: the day offsets since the activation date the player was active on.
    std::optional<std::vector<std::int32_t>> ad;
};
CORVELLA_JSON_DERIVED_FIELDS(MonthlyRewardsCampaignState, Features::FeatureCampaignState, adc, lad, lcr, ad)

struct MonthlyRewardsState {
    std::optional<MonthlyRewardsCampaignState> c;
};
CORVELLA_JSON_FIELDS(MonthlyRewardsState, c)

class MonthlyRewardsCampaign;
class MonthlyRewardsFeature;

class MonthlyRewardsCampaignStartedMessage final : public CalendarCampaignMessage<MonthlyRewardsCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
class MonthlyRewardsCampaignCompletedMessage final : public CalendarCampaignMessage<MonthlyRewardsCampaign> {
public:
    using CalendarCampaignMessage::CalendarCampaignMessage;
};
// "(Campaign=<campaign>, DaysCount=<n>)".
class MonthlyRewardsCampaignActiveDaysAddedMessage final : public CalendarCampaignMessage<MonthlyRewardsCampaign> {
public:
    MonthlyRewardsCampaignActiveDaysAddedMessage(std::shared_ptr<const MonthlyRewardsCampaign> campaign,
                                                 std::int32_t daysCount, std::shared_ptr<const Corvella::Funnel> funnel)
        : CalendarCampaignMessage(std::move(campaign), std::move(funnel)), daysCount_(daysCount) {}
    std::int32_t DaysCount() const noexcept { return daysCount_; }

private:
    std::string Extra() const override { return ", DaysCount=" + std::to_string(daysCount_); }
    std::int32_t daysCount_;
};
// "(Campaign=<campaign>, Reward=<bundle>, Day=<target>)".
class MonthlyRewardsCampaignRewardCollectedMessage final : public CalendarRewardMessage<MonthlyRewardsCampaign> {
public:
    MonthlyRewardsCampaignRewardCollectedMessage(std::shared_ptr<const MonthlyRewardsCampaign> campaign,
                                                 SkuBundle reward, std::int32_t day,
                                                 std::shared_ptr<const Corvella::Funnel> funnel)
        : CalendarRewardMessage(std::move(campaign), std::move(reward), std::move(funnel)), day_(day) {}
    std::int32_t Day() const noexcept { return day_; }

private:
    std::string Extra() const override { return ", Reward=" + Reward().ToString() + ", Day=" + std::to_string(day_); }
    std::int32_t day_;
};

class MonthlyReward;

class IMonthlyRewardsAnalytics {
public:
    virtual ~IMonthlyRewardsAnalytics() = default;
    virtual void SendCampaignStarted(const MonthlyRewardsCampaign& campaign) = 0;
    virtual void SendCampaignCompleted(const MonthlyRewardsCampaign& campaign) = 0;
    // "daily_reward_awarded" {bar_type "extra_gift", campaign_id, streak = the reward's target}.
    virtual void SendCampaignRewardCollected(const MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData,
                                             const SkuBundle& reward, std::int32_t day,
                                             const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendActiveDayAdded(const MonthlyRewardsCampaign& campaign, std::int32_t day,
                                    const std::shared_ptr<const Funnel>& funnel) = 0;
};

// One reward of a campaign.
class MonthlyReward {
public:
    MonthlyReward(MonthlyRewardsCampaign& campaign, const MonthlyRewardDto& record, std::int32_t rewardIndex);

    const SkuBundle& Reward() const noexcept { return *reward_; }
    std::int32_t ActiveDaysTarget() const noexcept { return activeDaysTarget_; }
    std::int32_t RewardIndex() const noexcept { return rewardIndex_; }
    const std::string& BundleImageUrl() const noexcept { return bundleImageUrl_; }
    bool IsRewardCollected() const noexcept { return isCollected_; }
    void SetCollected(bool collected) noexcept { isCollected_ = collected; }
    // Not collected and the target reached.
    bool CanCollectReward() const;
    // Asks the campaign to collect it; false (no reward) when it cannot be collected.
    bool TryCollectReward(const std::shared_ptr<const Funnel>& funnel, std::shared_ptr<const SkuBundle>& reward);

private:
    MonthlyRewardsCampaign& campaign_;
    std::int32_t activeDaysTarget_;
    std::shared_ptr<SkuBundle> reward_;
    std::int32_t rewardIndex_;
    std::string bundleImageUrl_;
    bool isCollected_ = false;
};

class MonthlyRewardsCampaign final
    : public Features::FeatureCampaignOf<MonthlyRewardsCampaignDto, MonthlyRewardsCampaignState> {
public:
    MonthlyRewardsCampaign(MonthlyRewardsFeature& feature, const MonthlyRewardsCampaignDto& record);

    const std::vector<std::unique_ptr<MonthlyReward>>& Rewards() const noexcept { return rewards_; }
    std::int32_t ActiveDaysCount() const noexcept { return activeDaysCount_; }
    std::int32_t MaxProgress() const noexcept { return campaignDurationInDays_; }
    std::int32_t Progress() const noexcept { return activeDaysCount_; }
    std::int32_t LastCollectedRewardIndex() const noexcept { return lastCollectedRewardIndex_; }
    std::optional<UtcTime> LastActiveDayTime() const noexcept { return lastActiveDayTime_; }

    // Every reward reached and not collected, in order, as one bundle; false (no reward) when none.
    bool TryCollectReward(const std::shared_ptr<const Funnel>& funnel, std::shared_ptr<const SkuBundle>& reward);
    // One reward; false when the campaign is not the feature's enabled active one.
    bool TryCollectReward(MonthlyReward& monthlyReward, const std::shared_ptr<const Funnel>& funnel,
                          std::shared_ptr<const SkuBundle>& reward);
    // The feature's periodic pass: today counted, a new campaign past the length.
    void Update();
    // Counts the day of `time` when it is at least a day after the last counted one.
    void UpdateActiveDays(UtcTime time);

    void OnActivate(UtcTime now) override;
    void OnDeactivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(MonthlyRewardsCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const MonthlyRewardsCampaignState& state) override;

private:
    UtcTime Now() const;
    void Clear();

    MonthlyRewardsFeature& feature_;
    std::vector<std::unique_ptr<MonthlyReward>> rewards_;
    std::int32_t campaignDurationInDays_ = 0;
    std::int32_t activeDaysCount_ = 0;
    std::optional<UtcTime> lastActiveDayTime_;
    std::int32_t lastCollectedRewardIndex_ = -1;
};

class MonthlyRewardsFeature
    : public DayCalendarFeature<MonthlyRewardsConfig, MonthlyRewardsState, MonthlyRewardsCampaign,
                                MonthlyRewardsCampaignDto, MonthlyRewardsCampaignState> {
public:
    static constexpr const char* BonusType = "monthly_rewards";
    static constexpr std::int32_t UpdateIntervalMilliseconds = 5000;

    MonthlyRewardsFeature(std::shared_ptr<Features::IFeatureContext> context,
                          std::shared_ptr<DailyBonusFeature> dailyBonus, const Features::FeatureOptions& options,
                          std::shared_ptr<IMonthlyRewardsAnalytics> analytics = nullptr);

    const std::shared_ptr<DailyBonusFeature>& DailyBonus() const noexcept { return dailyBonus_; }
    const std::shared_ptr<IMonthlyRewardsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }

    // The reward into the inventory (bonus type "monthly_rewards"); only when something was added, the collected
    // message and "daily_reward_awarded". The feature is marked changed in every case.
    void CollectReward(MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData, const SkuBundle& reward,
                       std::int32_t day, const std::shared_ptr<const Funnel>& funnel);
    void ActiveDaysAdded(MonthlyRewardsCampaign& campaign, std::int32_t daysCount,
                         const std::shared_ptr<const Funnel>& funnel);

protected:
    virtual void OnActiveDaysAdded(MonthlyRewardsCampaign& campaign, std::int32_t daysCount,
                                   const std::shared_ptr<const Funnel>& funnel);
    virtual void OnCampaignRewardCollected(MonthlyRewardsCampaign& campaign, const MonthlyReward& rewardData,
                                           const SkuBundle& reward, std::int32_t day,
                                           const std::shared_ptr<const Funnel>& funnel);

    std::shared_ptr<MonthlyRewardsState> GetSerializableState() override;
    void OnCampaignStarted(MonthlyRewardsCampaign& campaign) override;
    void OnCampaignCompleted(MonthlyRewardsCampaign& campaign) override;
    std::shared_ptr<MonthlyRewardsCampaign> CreateCampaign(const MonthlyRewardsCampaignDto& record) override;
    std::optional<MonthlyRewardsCampaignState> TryDeserializeCampaign(const MonthlyRewardsState& state) override;

private:
    std::shared_ptr<DailyBonusFeature> dailyBonus_;
    std::shared_ptr<IMonthlyRewardsAnalytics> analytics_;
};

// "reward_bundle_images" of a monthly campaign read as pairs (reward index, picture index): the picture of the first
// pair of that reward, else 0.
std::int32_t GetRewardBundleImageIndex(const MonthlyRewardsCampaign& campaign, std::int32_t rewardIndex);

} // namespace Corvella::Tillora
