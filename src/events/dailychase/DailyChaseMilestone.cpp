/*
 * Fixes both rewards at construction but asks the campaign for its item count on each call, so the
 * campaign must outlive the milestone and a changed count moves the goal.
 */
#include "events/dailychase/DailyChaseMilestone.h"

#include "events/dailychase/DailyChaseCampaign.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

DailyChaseMilestone::DailyChaseMilestone(const DailyChaseCampaign& campaign, const DailyChaseMilestoneDto& record)
    : campaign_(campaign), percentage_(record.itcp), reward_(SkuBundleExtensions::ToBundle(record.rw, true)) {
    extendedReward_ = std::make_shared<SkuBundle>(*reward_, false);
    if (record.fbca > 0) {
        extendedReward_->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), record.fbca));
    }
}

std::int32_t DailyChaseMilestone::ItemsToCollect(std::int32_t maximum, std::int32_t percentage) noexcept {
    if (maximum <= 0 || percentage <= 0) {
        return 0;
    }
    // Adding 99 makes the division round up: 30 % of 15 gives 450 + 99 = 549, so 5. The product is
    // taken in 64 bits so that it cannot overflow.
    const std::int64_t items = (static_cast<std::int64_t>(maximum) * percentage + 99) / 100;
    // A percentage above 100 can push the result past 32 bits, so it is capped.
    return static_cast<std::int32_t>(std::min<std::int64_t>(items, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t DailyChaseMilestone::GetItemsCountToCollect() const {
    return ItemsToCollect(campaign_.MaxItemsToCollect(), percentage_);
}

bool DailyChaseMilestone::IsCompleted(std::int32_t collected) const {
    return campaign_.MaxItemsToCollect() > 0 && collected >= GetItemsCountToCollect();
}

} // namespace Corvella::Tillora
