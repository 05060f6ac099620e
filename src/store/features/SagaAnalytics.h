#pragma once

// The saga's analytics events over the application's event manager: "icon_clicked" (type "saga", then the
// funnel's parameters when there is one) and "vip_trial_started" ("duration" the trial's levels,
// "trial_end_level" the saga level it ends at, "is_firt_trial" whether it is the first trial; the key is spelt
// so, as the reports read it). A started campaign and a collected level reward send nothing. Main thread only.

#include "events/saga/ISagaAnalytics.h"

#include "analytics/IAnalyticsEventLogger.h"

#include <memory>

namespace Corvella::Tillora {

class SagaAnalytics final : public ISagaAnalytics {
public:
    // Without an event manager nothing is sent.
    explicit SagaAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events);

    const std::shared_ptr<Analytics::IAnalyticsEventLogger>& Events() const noexcept { return events_; }

    void SendIconClicked(const SagaCampaign& campaign, const std::shared_ptr<const Funnel>& funnel) override;
    void SendCampaignStarted(const SagaCampaign& campaign) override;
    void SendLevelRewardCollected(const SagaLevelRewardCampaign& campaign, const SkuBundle& reward,
                                  const std::shared_ptr<const Funnel>& funnel) override;
    void SendTrialStarted(const SagaCampaign& campaign, std::int32_t trialNumber, std::int32_t levelsCount,
                          std::int32_t endLevel) override;

private:
    std::shared_ptr<Analytics::IAnalyticsEventLogger> events_;
};

} // namespace Corvella::Tillora
