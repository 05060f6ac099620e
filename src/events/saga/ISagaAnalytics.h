#pragma once

// The saga's analytics events, sent by the feature when it has an adapter (the application's sits with the
// booster purchases' analytics). Main thread only.

#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class SagaCampaign;
class SagaLevelRewardCampaign;

class ISagaAnalytics {
public:
    virtual ~ISagaAnalytics() = default;
    virtual void SendIconClicked(const SagaCampaign& campaign, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendCampaignStarted(const SagaCampaign& campaign) = 0;
    virtual void SendLevelRewardCollected(const SagaLevelRewardCampaign& campaign, const SkuBundle& reward,
                                          const std::shared_ptr<const Funnel>& funnel) = 0;
    // The trial's ordinal (from 1), the levels it opens and the saga level it ends at.
    virtual void SendTrialStarted(const SagaCampaign& campaign, std::int32_t trialNumber, std::int32_t levelsCount,
                                  std::int32_t endLevel) = 0;
};

} // namespace Corvella::Tillora
