#pragma once

// The hourly bonus: a configured reward once per period (the campaign's "d" seconds, one hour when 0). The lobby
// button shows the countdown, then collects; collecting adds the reward to the inventory at once and starts the
// next period with a fresh campaign activation. Each DoubleHourlyBonus held doubles the coins of one collection
// (HourlyBonusRewardModifier).
//
// The saved state ("HourlyBonus" in the player's features store) is the next collect time {cid, tsa, cts}; an
// older save's last collect time "ts" is read, never written. A saved time more than one period ahead of the
// clock is refused (logged) and the campaign starts a fresh period. A collection writes the state with the
// period restarted into the player's features store before the inventory gets the reward, so any save that
// holds the reward holds the collection too. Main thread only.

#include "rewards/features/HourlyBonusMessages.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/json/JsonFields.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// The feature's saved state, also its campaign's.
struct HourlyBonusState : Features::FeatureCampaignState {
    // The next collect time, Unix seconds; 0: none (a collection is under way).
    std::int64_t cts = 0;
    // The last collect time of older saves, Unix seconds; read only.
    std::int64_t ts = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(HourlyBonusState, Features::FeatureCampaignState, cts, ts)

class HourlyBonusCampaign;
class HourlyBonusFeature;

// The analytics of the hourly bonus; a null campaign sends nothing.
class IHourlyBonusAnalytics {
public:
    virtual ~IHourlyBonusAnalytics() = default;
    // "icon_clicked" with the game funnel, the funnel and the countdown's "timer" while it runs.
    virtual void SendIconClicked(const HourlyBonusCampaign* campaign, const std::shared_ptr<const Funnel>& funnel) = 0;
    // "hourly_bonus_collected" with the funnel and "in_row" (the campaign's CollectedInRow).
    virtual void SendRewardCollected(const HourlyBonusCampaign* campaign, const SkuBundle& reward,
                                     const std::shared_ptr<const Funnel>& funnel) = 0;
};

class HourlyBonusCampaign final : public Features::FeatureCampaignOf<HourlyBonusCampaignDto, HourlyBonusState> {
public:
    using Span = std::chrono::seconds;

    HourlyBonusCampaign(HourlyBonusFeature& feature, const HourlyBonusCampaignDto& record);

    // The configured reward.
    const SkuBundle& Reward() const noexcept { return *reward_; }
    // The configured period: "d", or one hour when it is 0.
    Span GetPeriod() const;
    // The running period (next less last collect time) when both are set and in order, else GetPeriod.
    Span Period() const;
    // The time left to the next collection; zero once it can be collected (or none is set).
    Span CountdownTimer() const;
    std::optional<UtcTime> LastCollectTime() const noexcept { return lastCollectTime_; }
    std::optional<UtcTime> NextCollectTime() const noexcept { return nextCollectTime_; }
    bool IsReady() const noexcept { return ready_; }
    // The last collection came at most two hours after the one before it (read before the collection moved the
    // last collect time).
    bool CollectedInRow() const noexcept { return collectedInRow_; }

    // The next collect time has come (and is later than the last one).
    bool CanCollectReward() const;
    // Collects into the inventory and starts the next period; false (no reward) while disabled or not ready.
    // Without a funnel one is made with no source and the trigger "TryCollectReward".
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& reward);
    // The feature's periodic pass: raises "ready" once when the countdown has ended.
    void Update();
    // Takes `next` as the next collect time; refused when it is more than one period ahead of `now`.
    bool TrySetState(UtcTime now, std::optional<UtcTime> next);

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    bool CanDeactivate(UtcTime now) override;
    void OnReset() override;
    void Serialize(HourlyBonusState& state) const override;
    bool TryDeserialize(UtcTime now, const HourlyBonusState& state) override;

private:
    UtcTime Now() const;

    HourlyBonusFeature& feature_;
    std::shared_ptr<SkuBundle> reward_;
    std::optional<UtcTime> lastCollectTime_;
    std::optional<UtcTime> nextCollectTime_;
    bool ready_ = false;
    bool collectedInRow_ = false;
};

class HourlyBonusFeature
    : public Features::SingleCampaignFeature<HourlyBonusConfig, HourlyBonusState, HourlyBonusCampaign,
                                             HourlyBonusCampaignDto, HourlyBonusState> {
public:
    static constexpr const char* BonusType = "HourlyBonus";
    static constexpr std::int32_t UpdateIntervalMilliseconds = 1000;

    // The application sets the analytics tag "hourly_bonus"; tag and serialization key stay "HourlyBonus".
    HourlyBonusFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                       std::shared_ptr<IHourlyBonusAnalytics> analytics = nullptr);

    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return rewardModifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        rewardModifier_ = std::move(modifier);
    }
    const std::shared_ptr<IHourlyBonusAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }

    // A filtered writable copy of the reward changed by the reward modifier (when set); a failing filter or
    // modifier is logged and the configured (or filtered) bundle is used.
    SkuBundle ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    // Writes the state into the player's features store now (the next save writes it to the file).
    void WriteStateNow();

    // The campaign's events: the handler (logged when it fails), then the feature is marked changed.
    void RaiseCountdownStarted(HourlyBonusCampaign& campaign);
    void RaiseReady(HourlyBonusCampaign& campaign);
    void RaiseCollected(HourlyBonusCampaign& campaign, const SkuBundle& reward,
                        const std::shared_ptr<const Funnel>& funnel);

protected:
    // Sends HourlyBonusCountdownStartedMessage.
    virtual void OnBonusCountdownStarted(HourlyBonusCampaign& campaign);
    // Sends HourlyBonusReadyMessage.
    virtual void OnBonusReady(HourlyBonusCampaign& campaign);
    // Sends HourlyBonusCollectedMessage, then the analytics' "hourly_bonus_collected".
    virtual void OnBonusCollected(HourlyBonusCampaign& campaign, const SkuBundle& reward,
                                  const std::shared_ptr<const Funnel>& funnel);

    void OnUpdate() override;
    std::shared_ptr<HourlyBonusState> GetSerializableState() override;
    // {cid, tsa, cts}: the older saves' "ts" is never written.
    std::string SerializeState(const HourlyBonusState& state) override;
    std::shared_ptr<HourlyBonusCampaign> CreateCampaign(const HourlyBonusCampaignDto& record) override;
    // A state saved with campaign 0 is campaign 1's.
    std::optional<HourlyBonusState> TryDeserializeCampaign(const HourlyBonusState& state) override;

private:
    std::shared_ptr<Features::IFeatureRewardModifier> rewardModifier_;
    std::shared_ptr<IHourlyBonusAnalytics> analytics_;
};

} // namespace Corvella::Tillora
