#pragma once

// The rolling shop's analytics: an offer collected ("rolling_shop_collected"), with the rolling features' campaign
// head, "slot_id", "item_id", "offer_type" and the price: the coin price for coins, the option's own id and its
// US-dollar price for money.

#include "promotions/rolling/RollingPuzzleAnalytics.h"

namespace Corvella::Tillora::Rolling {

class RollingShopOffer;

class IRollingShopFeatureAnalytics {
public:
    virtual ~IRollingShopFeatureAnalytics() = default;
    virtual void SendOfferPurchased(const RollingShopOffer& offer, const Funnel* funnel, bool useFallback) = 0;
};

class RollingShopFeatureAnalytics final : public IRollingShopFeatureAnalytics {
public:
    explicit RollingShopFeatureAnalytics(RollingAnalyticsServices services);
    void SendOfferPurchased(const RollingShopOffer& offer, const Funnel* funnel, bool useFallback) override;

private:
    RollingAnalyticsServices services_;
};

} // namespace Corvella::Tillora::Rolling
