#pragma once

// The end-level reward: a configured bundle added to the level-completed screen every few player levels, a
// limited number of times per campaign. The first campaign of the "endLevelReward" data set, in configuration
// order, that is inside its dates and shares a segment with the player becomes the active one at start-up. Its
// count (capacity left, the player level of the first consultation, the level of the last payment) is saved
// under "EndLevelReward" and taken over only for the same campaign and first segment; any other start begins a
// fresh count.
//
// Paid once: UseUpCapacityOfRewardItem only stages the lowered count in the player record, and the level flow
// adds the reward to the inventory in the same frame, before the level's save: the save file holds the count
// and the coins together or neither. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/product/AbstractFeature.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/TimeProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

// The saved count of the active campaign.
struct EndLevelRewardFeatureState {
    std::int32_t cid = 0;
    std::int32_t sid = 0;
    std::int32_t cap = -1;
    std::int32_t l = -1;
    std::int32_t lcl = -1;
};
CORVELLA_JSON_FIELDS(EndLevelRewardFeatureState, cid, sid, cap, l, lcl)

struct EndLevelRewardCampaign {
    explicit EndLevelRewardCampaign(const EndLevelRewardCampaignDto& record);

    // The first segment id; 0 without segments.
    std::int32_t FirstSegment() const { return Segments.empty() ? 0 : Segments.front(); }

    std::int32_t Id;
    std::vector<std::int32_t> Segments;
    UtcTime StartDate;
    UtcTime EndDate;
    bool Chest;
    std::int32_t Capacity;
    std::int32_t ImpressionsPeriod;
    // Read-only; never null.
    std::shared_ptr<const SkuBundle> Reward;
};

struct EndLevelRewardFeatureStateModel {
    std::int32_t CampaignId = 0;
    std::int32_t SegmentId = 0;
    std::int32_t Capacity = -1;
    std::int32_t InitialPlayerLevel = -1;
    std::int32_t LastCollectedLevel = -1;
};

class EndLevelRewardFeature final : public AbstractFeatureOf<EndLevelRewardConfig, EndLevelRewardFeatureState> {
public:
    static constexpr const char* FeatureTag = "EndLevelReward";
    static constexpr std::int32_t FeatureSegment = 376;

    explicit EndLevelRewardFeature(std::shared_ptr<FeatureContext> context);

    // The active campaign when it pays at the player's current level: capacity left, not paid at this level,
    // and the level window open (the first consulted level, then every ImpressionsPeriod levels; a period of 0
    // opens only the first, -1 every level). The first consultation records the player's level.
    bool TryGetEndLevelRewardsCampaign(std::shared_ptr<const EndLevelRewardCampaign>& campaign);
    // One payment made at the player's current level; staged in the player record (see above).
    void UseUpCapacityOfRewardItem();
    // Both of the above: the campaign's reward filtered for the player, with one payment used up; false when
    // nothing is due or the reward is empty (nothing used up then).
    bool TryTakeReward(SkuBundle& reward);

    const std::shared_ptr<const EndLevelRewardCampaign>& ActiveCampaign() const noexcept { return active_; }
    const std::optional<EndLevelRewardFeatureStateModel>& Model() const noexcept { return model_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<EndLevelRewardConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<EndLevelRewardFeatureState> state, CancellationToken token) override;
    const EndLevelRewardFeatureState* GetFeatureState(EndLevelRewardFeatureState& record) override;

private:
    bool IsLevelWindowOpen(std::int32_t level) const;

    std::vector<std::shared_ptr<const EndLevelRewardCampaign>> campaigns_;
    std::shared_ptr<const EndLevelRewardCampaign> active_;
    std::optional<EndLevelRewardFeatureStateModel> model_;
};

} // namespace Corvella::Tillora
