#pragma once

// The no-ads tooltip ("noads_tooltip"): campaigns that, at their trigger's moments, have the tutorial popup of the
// no-ads bundle shown (the placement action, ads/actions NoAdsTooltipAction, shows it). The first trigger record
// of a campaign defines it: its id ("LOGIN", "AFTER_X_LEVEL" or "EVERY_X_LEVELS") and its most shows ("yi"); a
// campaign without triggers is "LOGIN" with one show. A campaign that reached its shows is finished: it leaves
// the active list, its id is kept, and at the next start it is never activated again.
//
// The saved state ("NoAdsTooltip") is {sc: [{cid, tsa, sc}], fc: [ids]}; ids of campaigns no longer configured
// are dropped, and a saved show count below 0 reads as 0. Main thread only.

#include "features/config/schema/AdsConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/FeatureTrigger.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IPlayer;

struct NoAdsTooltipCampaignState : Features::FeatureCampaignState {
    // The shows made.
    std::int32_t sc = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(NoAdsTooltipCampaignState, Features::FeatureCampaignState, sc)

struct NoAdsTooltipFeatureState {
    std::optional<std::vector<NoAdsTooltipCampaignState>> sc;
    std::optional<std::vector<std::int32_t>> fc;
};
CORVELLA_JSON_FIELDS(NoAdsTooltipFeatureState, sc, fc)

class NoAdsTooltipCampaign final
    : public Features::FeatureCampaignOf<NoAdsTooltipCampaignDto, NoAdsTooltipCampaignState> {
public:
    NoAdsTooltipCampaign(Features::IFeatureCampaignContext& context, const NoAdsTooltipCampaignDto& record);

    const std::string& TriggerName() const noexcept { return triggerName_; }
    std::int32_t MaxShowCount() const noexcept { return maxShowCount_; }
    std::int32_t ShowCount() const noexcept { return showCount_; }
    bool IsFinished() const noexcept { return showCount_ >= maxShowCount_; }
    void Show() noexcept { ++showCount_; }
    bool CanActivate(const std::string& trigger) const { return trigger == triggerName_; }
    using FeatureCampaignOf::CanActivate;
    // This campaign's trigger of that name, when it has one.
    std::shared_ptr<Features::FeatureTrigger> FindTrigger(const std::string& name) const;

    bool CanDeactivate(UtcTime now) override;
    void Serialize(NoAdsTooltipCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const NoAdsTooltipCampaignState& state) override;

private:
    std::string triggerName_;
    std::int32_t maxShowCount_;
    std::int32_t showCount_ = 0;
};

// Fires from the player's level "xi" on.
class NoAdsTooltipLargerLevelTrigger final : public Features::FeatureTrigger {
public:
    NoAdsTooltipLargerLevelTrigger(const Features::FeatureTriggerDto& record, std::shared_ptr<const IPlayer> player);
    bool TryUpdate() override;
    std::int32_t LevelToTrigger() const noexcept { return levelToTrigger_; }

private:
    std::shared_ptr<const IPlayer> player_;
    std::int32_t levelToTrigger_;
};

// "LOGIN" and "EVERY_X_LEVELS": plain triggers of the record; "AFTER_X_LEVEL": the level trigger; other ids go to
// the wrapped factory.
class NoAdsTooltipTriggerFactory final : public Features::IFeatureTriggerFactory {
public:
    NoAdsTooltipTriggerFactory(std::shared_ptr<Features::IFeatureTriggerFactory> inner,
                               std::shared_ptr<const IPlayer> player,
                               std::shared_ptr<const ITimeProvider> timeProvider);
    std::shared_ptr<Features::FeatureTrigger> CreateTrigger(const Features::FeatureTriggerDto& record) override;

private:
    std::shared_ptr<Features::IFeatureTriggerFactory> inner_;
    std::shared_ptr<const IPlayer> player_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
};

class NoAdsTooltipFeature final : public Features::CampaignListFeature<NoAdsTooltipConfig, NoAdsTooltipFeatureState,
                                                                       NoAdsTooltipCampaign, NoAdsTooltipCampaignDto> {
public:
    static constexpr const char* FeatureTag = "NoAdsTooltip";

    // Tag and analytics tag "NoAdsTooltip" unless the options name others.
    NoAdsTooltipFeature(std::shared_ptr<Features::IFeatureContext> context, Features::FeatureOptions options = {});

    // Activates the campaigns of the trigger, then answers the first active one's trigger of that name (its
    // impression filter's next step, or the level test); false while not initialized and enabled, for an empty
    // trigger, and when no active campaign has that trigger.
    bool TryUpdateTrigger(const std::string& trigger);
    // The first active campaign that has a trigger of that name.
    bool TryGetCampaignByTrigger(const std::string& trigger, std::shared_ptr<NoAdsTooltipCampaign>& campaign);
    // One show of the campaign (none: nothing); at its most shows it is finished.
    void ShowCampaign(const std::shared_ptr<NoAdsTooltipCampaign>& campaign);

    const std::vector<std::shared_ptr<NoAdsTooltipCampaign>>& ActiveCampaigns() const noexcept { return active_; }
    const std::vector<std::int32_t>& FinishedCampaigns() const noexcept { return finished_; }

protected:
    std::shared_ptr<NoAdsTooltipFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<NoAdsTooltipFeatureState> state, CancellationToken token) override;
    std::shared_ptr<NoAdsTooltipCampaign> CreateCampaign(const NoAdsTooltipCampaignDto& record) override;
    std::vector<std::shared_ptr<NoAdsTooltipCampaign>> FilterCampaigns(UtcTime time) override;

private:
    NoAdsTooltipFeature(const std::shared_ptr<Features::IFeatureContext>& context,
                        const Features::FeatureOptions& options, int);
    bool IsActive(const NoAdsTooltipCampaign& campaign) const;
    bool IsFinishedId(std::int32_t id) const;

    std::vector<std::shared_ptr<NoAdsTooltipCampaign>> active_;
    std::vector<std::int32_t> finished_;
};

} // namespace Corvella::Tillora
