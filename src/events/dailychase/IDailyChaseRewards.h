#pragma once

// What the level screen asks of the daily-chase feature around a level: whether the daily-chase tutorial level
// has been completed (the pre-level advert waits for it), and the reward a completed level collects from the
// running campaign.

#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/LiveOpsServices.h"

namespace Corvella::Tillora {

class IDailyChaseRewards {
public:
    virtual ~IDailyChaseRewards() = default;
    virtual bool IsTutorialLevelCompleted() const = 0;
    // The campaign's reward for the level just completed; false, or an empty bundle, when there is none.
    virtual bool TryCollectReward(IDailyChaseCampaign& campaign, SkuBundle& reward) = 0;
};

} // namespace Corvella::Tillora
