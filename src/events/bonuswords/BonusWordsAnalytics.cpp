/*
 * Builds and sends one event for a collected reward or a filled bar, the funnel's parameters going
 * in ahead of the event's own. Without a provider it returns before anything is built, so the
 * callers need no check of their own.
 */
#include "events/bonuswords/BonusWordsAnalytics.h"

#include "events/bonuswords/BonusWordsCampaign.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void BonusWordsAnalytics::SendRewardCollected(const BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                              const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) {
    if (!provider_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*provider_, RewardCollectedEvent);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("campaign_id", campaign.Id());
    event.AddParameter("progress_bar_ordinal", bar.Index() + 1);
    // Looks up the coins alone, so whatever else the reward holds does not appear in the event.
    // The feature passes the reward as it was paid, after its transforms.
    event.AddParameter("coins_award", reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
    event.AddParameter("bar_size", bar.MaxProgress());
    event.Send();
}

void BonusWordsAnalytics::SendMilestoneCompleted(const BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                                 const std::shared_ptr<const Funnel>& funnel) {
    if (!provider_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*provider_, BarCompleteEvent);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("campaign_id", campaign.Id());
    // Bars count from 0 inside the campaign: the bar at index 2 is sent as 3.
    event.AddParameter("progress_bar_ordinal", bar.Index() + 1);
    event.AddParameter("bar_size", bar.MaxProgress());
    event.Send();
}

} // namespace Corvella::Tillora
