/*
 * Reports a taken offer as one event; with the fallback in use, a video offer goes out under its
 * fallback type, and the choice of price follows that type too.
 */
#include "promotions/rolling/RollingShopAnalytics.h"

#include "promotions/rolling/RollingShopCampaign.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "store/pages/PaymentPageOption.h"

namespace Corvella::Tillora::Rolling {

RollingShopFeatureAnalytics::RollingShopFeatureAnalytics(RollingAnalyticsServices services)
    : services_(std::move(services)) {}

void RollingShopFeatureAnalytics::SendOfferPurchased(const RollingShopOffer& offer, const Funnel* funnel,
                                                     bool useFallback) {
    Analytics::AnalyticsEventBuilder event(*services_.Events, "rolling_shop_collected");
    AddRollingCampaignHead(event, offer.Campaign(), funnel, services_.GameFunnelId);
    const MultiPromotionOfferType type = offer.GetType(useFallback);
    event.AddParameter("slot_id", offer.Slot().Id());
    event.AddParameter("item_id", offer.Id());
    event.AddParameter("offer_type", OfferTypeName(type));
    if (type == MultiPromotionOfferType::Soft) {
        event.AddParameter("price", offer.CoinPrice());
    } else if (type == MultiPromotionOfferType::Hard && offer.PpOption()) {
        // The option is null when the offer names no group or the lookup found none. The condition
        // above tests it first, so such a money offer is reported without an option id or price
        // instead of dereferencing null.
        event.AddParameter("option_ID", offer.PpOption()->Id());
        event.AddParameter("price", offer.PpOption()->PriceUsd());
    }
    event.Send();
}

} // namespace Corvella::Tillora::Rolling
