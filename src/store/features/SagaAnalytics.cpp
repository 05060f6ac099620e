/*
 * Reports saga icon clicks and trial starts through the event logger. Both senders return early
 * without a logger, because the event builder is given a reference to it. The other two calls have
 * empty bodies, so callers can make them without any effect.
 */
#include "store/features/SagaAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::Tillora {

SagaAnalytics::SagaAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events) : events_(std::move(events)) {}

void SagaAnalytics::SendIconClicked(const SagaCampaign&, const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "icon_clicked");
    event.AddParameter("type", "saga");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.Send();
}

void SagaAnalytics::SendCampaignStarted(const SagaCampaign&) {}

void SagaAnalytics::SendLevelRewardCollected(const SagaLevelRewardCampaign&, const SkuBundle&,
                                             const std::shared_ptr<const Funnel>&) {}

void SagaAnalytics::SendTrialStarted(const SagaCampaign&, std::int32_t trialNumber, std::int32_t levelsCount,
                                     std::int32_t endLevel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "vip_trial_started");
    // The first trial is number 1, not 0: trialNumber 1 sends true, while 2 sends false. The level
    // count and end level go out unchanged.
    event.AddParameter("duration", levelsCount)
        .AddParameter("trial_end_level", endLevel)
        .AddParameter("is_firt_trial", trialNumber == 1);
    event.Send();
}

} // namespace Corvella::Tillora
