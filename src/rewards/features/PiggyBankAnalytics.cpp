/*
 * Builds a single purchase event from the broken piggy, its reward and its campaign, adds the
 * price and times only where a source for them exists, and sends it once complete.
 */
#include "rewards/features/PiggyBankAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void PiggyBankAnalytics::SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy,
                                             const SkuBundle& reward, SkuTransactionFlags,
                                             const std::shared_ptr<const Funnel>& funnel) {
    if (campaign == nullptr || piggy == nullptr || !events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, PurchasedEvent);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("sku_id", piggy->PaymentOption())
        .AddParameter("sku_amount", reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)))
        .AddParameter("piggy_id", piggy->Ordinal())
        .AddParameter("piggy_cap", piggy->Capacity());
    if (price_) {
        event.AddParameter("price_usd", price_(piggy->PaymentOption()));
    }
    // Both times are still set here because TryReward clears them only after announcing the
    // reward; cleared sooner, these two parameters would be missing.
    if (const auto start = campaign->FirstAddedCoinsTime()) {
        event.AddParameter("piggy_start_ts", *start);
    }
    if (const auto capped = campaign->CappedTime()) {
        event.AddParameter("piggy_cap_reached_ts", *capped);
    }
    event.Send();
}

} // namespace Corvella::Tillora
