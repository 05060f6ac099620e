#pragma once

// One milestone of a daily-chase campaign: a percentage of the level's items, its reward, and the reward with the
// extra coins paid when free bees were placed in the level (FullReward while that flag is set). The items a
// milestone needs are ceil(max × percentage / 100), in integers: 50 % of 7 needs 4, 100 % of 15 needs 15, 0 %
// needs none. A campaign whose level has no items to collect (none counted yet) reaches no milestone.

#include "features/config/schema/InLevelConfigs.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class DailyChaseCampaign;

class DailyChaseMilestone {
public:
    DailyChaseMilestone(const DailyChaseCampaign& campaign, const DailyChaseMilestoneDto& record);

    // ceil(maximum × percentage / 100), 0 for a maximum or percentage of 0 or less.
    static std::int32_t ItemsToCollect(std::int32_t maximum, std::int32_t percentage) noexcept;

    std::int32_t Percentage() const noexcept { return percentage_; }
    IntProgress Progress() const noexcept { return IntProgress(percentage_, 100); }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    const SkuBundle& FullReward() const noexcept { return additionalCoins_ ? *extendedReward_ : *reward_; }
    bool IsAdditionalCoinsUnlocked() const noexcept { return additionalCoins_; }
    void SetAdditionalCoinsUnlock(bool unlocked) noexcept { additionalCoins_ = unlocked; }
    // The items of the campaign's level this milestone needs.
    std::int32_t GetItemsCountToCollect() const;
    // Reached once `collected` covers the items it needs; never while the campaign's level has counted no items
    // to collect (its level never set the chase up), so that nothing collected pays nothing.
    bool IsCompleted(std::int32_t collected) const;

private:
    const DailyChaseCampaign& campaign_;
    std::int32_t percentage_;
    std::shared_ptr<SkuBundle> reward_;
    std::shared_ptr<SkuBundle> extendedReward_;
    bool additionalCoins_ = false;
};

} // namespace Corvella::Tillora
