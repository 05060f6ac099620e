/*
 * Turns piggy bank icon clicks, purchase clicks and collected rewards into analytics events. A
 * sender first checks that a provider is set, then opens an event on it, adds its parameters and
 * sends it. The purchase click and the reward find the payment option through one shared helper,
 * and both cope with getting none.
 */
#include "store/features/PiggyBankAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "player/skus/SkuId.h"
#include "store/pages/PaymentPageOption.h"

namespace Corvella::Tillora {

// The function is tested before the call because calling an empty std::function throws. It may
// also return null itself, so callers must accept a null option either way.
PaymentPage::OptionPtr PiggyBankAnalytics::OptionOfPiggy(const PiggyBank& piggy) const {
    return optionOf_ ? optionOf_(piggy.PaymentOption()) : nullptr;
}

void PiggyBankAnalytics::SendIconClicked(const PiggyBankCampaign*, const PiggyBank*,
                                         const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, IconClickedEvent);
    AnalyticsExtensions::AddGameFunnel(event, appInfo_.get());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("type", "piggy");
    event.Send();
}

void PiggyBankAnalytics::SendPurchaseClicked(const PiggyBankCampaign*, const PiggyBank* piggy, bool,
                                             const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, BuyClickedEvent);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    // A click without a piggy is still reported, only with a null option. The local shared pointer
    // keeps the option alive while its raw pointer is in use.
    const auto option = piggy != nullptr ? OptionOfPiggy(*piggy) : nullptr;
    AnalyticsExtensions::AddPaymentOption(event, option.get(), true);
    AnalyticsExtensions::AddGameFunnel(event, appInfo_.get());
    event.AddParameter("payment_page_SOURCE", "piggy");
    event.Send();
}

void PiggyBankAnalytics::SendRewardCollected(const PiggyBankCampaign* campaign, const PiggyBank* piggy,
                                             const SkuBundle& reward, SkuTransactionFlags,
                                             const std::shared_ptr<const Funnel>& funnel) {
    // Unlike the clicks, this event needs both objects, since their values are read below.
    if (campaign == nullptr || piggy == nullptr || !events_) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*events_, PurchasedEvent);
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("sku_id", piggy->PaymentOption())
        .AddParameter("sku_amount", reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)))
        .AddParameter("piggy_id", piggy->Ordinal())
        .AddParameter("piggy_cap", piggy->Capacity());
    // An unknown price is left out, not sent as zero.
    if (const auto option = OptionOfPiggy(*piggy)) {
        event.AddParameter("price_usd", option->PriceUsd());
    }
    if (const auto start = campaign->FirstAddedCoinsTime()) {
        event.AddParameter("piggy_start_ts", *start);
    }
    if (const auto capped = campaign->CappedTime()) {
        event.AddParameter("piggy_cap_reached_ts", *capped);
    }
    event.Send();
}

} // namespace Corvella::Tillora
