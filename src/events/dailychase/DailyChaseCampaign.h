#pragma once

// One daily-chase campaign: the framework campaign of its record (window, duration, cooldown, segments) with its
// level file ("1" when the record names none, the feature's tutorial level while that has never been completed),
// its milestones, its own reward, the lobby button's look and the items collected in its level (not saved; the
// level's plugin sets them from its saved game). Its saved state adds whether its reward was collected ("isc").
// Activation starts the download of its level file. Main thread only.

#include "events/dailychase/DailyChaseMilestone.h"
#include "events/dailychase/DailyChaseState.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class DailyChaseFeature;

class DailyChaseCampaign final : public Features::FeatureCampaignOf<DailyChaseCampaignDto, DailyChaseCampaignState>,
                                 public IDailyChaseCampaign,
                                 public std::enable_shared_from_this<DailyChaseCampaign> {
public:
    static constexpr const char* DefaultLevelFileName = "1";

    DailyChaseCampaign(DailyChaseFeature& feature, const DailyChaseCampaignDto& record);

    DailyChaseFeature& Feature() const noexcept { return feature_; }
    const std::vector<std::shared_ptr<DailyChaseMilestone>>& DailyChaseMilestones() const noexcept {
        return milestones_;
    }
    // The paths of the record resolved by the content URL resolver (empty when the record has none).
    std::string LobbyButtonIconUrl() const;
    std::string ItemImageUrl() const;
    bool LobbyButtonVisible() const noexcept { return lobbyButtonVisible_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    bool IsCompleted() const noexcept { return completed_; }

    // --- IDailyChaseCampaign
    bool IsLevelDataLoaded() const override;
    std::int32_t CollectedItemsCount() const override { return collected_; }
    std::int32_t MaxItemsToCollect() const override { return maximum_; }
    void ResetCollectedItems(std::int32_t count, std::int32_t maximum) override;
    void CollectItem() override;
    std::int32_t FreeBeesAmount() const override { return freeBeesAmount_; }
    std::string LevelFileName() const override { return levelFileName_; }
    void UnlockMilestonesExtraReward() override;

    bool IsFreeBeesAvailable() const noexcept { return freeBeesAvailable_; }
    void SetFreeBeesAvailable(bool value) noexcept { freeBeesAvailable_ = value; }
    void SetFreeBeesAmount(std::int32_t value) noexcept { freeBeesAmount_ = value; }
    bool NeedToShowTooltip() const noexcept { return needToShowTooltip_; }
    void SetNeedToShowTooltip(bool value) noexcept { needToShowTooltip_ = value; }

    // The milestones reached by the items collected, then the campaign's reward (see DailyChaseFeature).
    bool TryCollectReward(SkuBundle& reward);
    // For the feature's payment: the campaign is marked completed, or back when the payment was refused.
    void SetCompleted(bool completed) noexcept { completed_ = completed; }

    void OnActivate(UtcTime now) override;
    bool CanDeactivate(UtcTime now) override;
    // An ended campaign starts afresh when it runs again (a new chase each day): not completed, no items.
    void OnDeactivate(UtcTime now) override;
    void Serialize(DailyChaseCampaignState& state) const override;
    bool TryDeserialize(UtcTime now, const DailyChaseCampaignState& state) override;

private:
    DailyChaseFeature& feature_;
    std::vector<std::shared_ptr<DailyChaseMilestone>> milestones_;
    std::string iconPath_;
    std::string itemImagePath_;
    bool lobbyButtonVisible_ = false;
    std::shared_ptr<SkuBundle> reward_;
    // The record's level file, and the one played in this activation (the tutorial level's until it is done).
    std::string configuredLevelFileName_;
    std::string levelFileName_;
    bool freeBeesAvailable_ = false;
    std::int32_t freeBeesAmount_ = 0;
    bool needToShowTooltip_ = false;
    bool completed_ = false;
    std::int32_t collected_ = 0;
    std::int32_t maximum_ = 0;
};

} // namespace Corvella::Tillora
