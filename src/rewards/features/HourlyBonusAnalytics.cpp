/*
 * Turns the hourly bonus's icon tap and its collection into analytics events, each built on the
 * event provider and sent within the same call. Both paths return before building an event when
 * the campaign or the provider is null, while a null funnel is passed on to the extension helpers.
 */
#include "rewards/features/HourlyBonusAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::Tillora {

void HourlyBonusAnalytics::SendIconClicked(const HourlyBonusCampaign* campaign,
                                           const std::shared_ptr<const Funnel>& funnel) {
    if (campaign == nullptr || !events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "icon_clicked");
    AnalyticsExtensions::AddGameFunnel(event, appInfo_.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AnalyticsExtensions::AddTimer(event, campaign->CountdownTimer());
    event.Send();
}

void HourlyBonusAnalytics::SendRewardCollected(const HourlyBonusCampaign* campaign, const SkuBundle&,
                                               const std::shared_ptr<const Funnel>& funnel) {
    if (campaign == nullptr || !events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, "hourly_bonus_collected");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    // Describes this collection, since the campaign sets the flag before it raises the collected
    // event.
    event.AddParameter("in_row", campaign->CollectedInRow());
    event.Send();
}

} // namespace Corvella::Tillora
