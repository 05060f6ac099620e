#pragma once

// The store offers' two events over the analytics provider:
//   "store_personal_offer_shown"      po_id, segment, campaign_name, is_in_store, option_ID, price_usd, po_trigger,
//                                     argument, sku_type, is_popup (the caller's flag), show_time_in_minutes (the
//                                     minutes part, 0-59, of the offer's duration, as the reports read it);
//   "store_personal_offer_purchased"  purchase_funnel_id and the same (less show_time_in_minutes), is_popup when the
//                                     funnel's trigger is "store_offer_popup", is_first_purchase (no deposit yet).

#include "store/offers/StoreOfferFeature.h"

#include "analytics/IAnalyticsProvider.h"

#include <memory>

namespace Corvella::Tillora {

class IPlayer;

class StoreOfferAnalytics final : public IStoreOfferAnalytics {
public:
    static constexpr const char* ShownEvent = "store_personal_offer_shown";
    static constexpr const char* PurchasedEvent = "store_personal_offer_purchased";
    static constexpr const char* PopupTrigger = "store_offer_popup";

    StoreOfferAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> provider, std::shared_ptr<const IPlayer> player);

    void SendOfferShown(const StoreOffer& offer, const std::shared_ptr<const Funnel>& funnel, bool inPopup) override;
    void SendOfferPurchased(const StoreOffer& offer, const Store::PurchaseResult& purchaseResult) override;

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> provider_;
    std::shared_ptr<const IPlayer> player_;
};

} // namespace Corvella::Tillora
