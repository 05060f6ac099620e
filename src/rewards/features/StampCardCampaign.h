#pragma once

// One stamp card: the campaign record it was chosen from (stamps needed, coin multiplier, the positions a video
// may fill, the default stamp cost, the info message and the extra reward bundle) and the stamps that landed on it,
// in arrival order, each remembering its coin value. The card's life ends at FinishCampaignTime (zero while no
// card runs). Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/FeatureCampaign.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuItem.h"

#include "framework/common/Funnel.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class StampCardFeature;

class StampCardCampaign final : public Features::FeatureCampaign {
public:
    StampCardCampaign(StampCardFeature& feature, const StampCardCampaignDto& record);

    std::int32_t CardsNeed() const noexcept { return cardsNeed_; }
    std::int32_t InfoInapp() const noexcept { return infoInapp_; }
    float MultiplierCoins() const noexcept { return multiplierCoins_; }
    const std::vector<std::int32_t>& ForAdsPositions() const noexcept { return forAdsPositions_; }
    std::int32_t DefaultStampCost() const noexcept { return defaultStampCost_; }
    const SkuBundle& RewardBundle() const noexcept { return *rewardBundle_; }
    const std::vector<SkuItem>& StampCards() const noexcept { return stampCards_; }
    UtcTime FinishCampaignTime() const noexcept { return finishCampaignTime_; }
    void SetFinishCampaignTime(UtcTime value) noexcept { finishCampaignTime_ = value; }
    // The record's window as configured (Unix seconds; 0 or less: open on that side).
    std::int64_t WindowStart() const noexcept { return windowStart_; }
    std::int64_t WindowEnd() const noexcept { return windowEnd_; }

    bool IsCompleted() const noexcept { return static_cast<std::int64_t>(stampCards_.size()) >= cardsNeed_; }
    // The finish time lies before the device's UTC now.
    bool TimeExpired() const;
    // The finish time minus the feature's now; zero when that is not positive.
    Span TimeLeft() const override;
    // One paid stamp, the reward of a watched video.
    static SkuBundle RewardForAds();
    // The average of the stamps' positive values (CalculateCardPrice with no SKU).
    std::int64_t RewardCoins() const;
    // The coins the card pays: RewardCoins × (1 + multiplier) in single precision, truncated; 0 when that is not
    // a positive number a balance can hold.
    std::int64_t RewardCoinsWithMultiplier() const;
    // Grants the card's reward through the feature (TryRewardedPlayer); always true.
    bool CollectReward(const std::shared_ptr<const Funnel>& funnel, std::shared_ptr<SkuBundle>& rewardBundle);

    void AddStampCards(SkuItem stamp) { stampCards_.push_back(stamp); }
    // Empties the card and stops its timer.
    void ClearStampCards();
    void CreateStampCards(std::vector<SkuItem> stamps) { stampCards_ = std::move(stamps); }

    // (int)(value × multiplier + value) in single precision, saturated to the 32-bit range (a multiplier that is
    // no number gives the value itself): the multiplied coin texts of the popup and the panel.
    static std::int32_t Multiplied(std::int64_t value, float multiplier);

private:
    StampCardFeature* feature_;
    std::int32_t cardsNeed_;
    UtcTime finishCampaignTime_{};
    std::int32_t infoInapp_;
    float multiplierCoins_;
    std::vector<std::int32_t> forAdsPositions_;
    std::int32_t defaultStampCost_;
    std::shared_ptr<SkuBundle> rewardBundle_;
    std::vector<SkuItem> stampCards_;
    std::int64_t windowStart_;
    std::int64_t windowEnd_;
};

} // namespace Corvella::Tillora
