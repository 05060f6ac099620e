#pragma once

// The analytics of the three-parted promotion: the lobby icon pressed, the popup opened (two events and one per
// visible offer), closed without a purchase, an offer pressed, claimed, and rewarded for a video. Parameters are
// added in a fixed order (a name may come twice); a text without value is left out. Main thread only.

#include "analytics/IAnalyticsEventLogger.h"
#include "features/segments/ISegmentQuery.h"

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class ThreePartedPromotionCampaign;
class ThreePartedPromotionOffer;

class IThreePartedPromotionFeatureAnalytics {
public:
    virtual ~IThreePartedPromotionFeatureAnalytics() = default;
    virtual void SendIconClicked(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel) = 0;
    virtual void SendPopupOpened(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel,
                                 const std::string& taskLocationId) = 0;
    virtual void SendPopupClosed(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel) = 0;
    virtual void SendOfferClicked(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                                  const std::string& taskLocationId) = 0;
    virtual void SendOfferPurchased(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                                    const std::string& source) = 0;
    virtual void SendOfferRewardForVideo(const ThreePartedPromotionOffer& offer, const Funnel* funnel) = 0;
};

struct ThreePartedPromotionAnalyticsServices {
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Events;
    // The application's game funnel id.
    std::function<std::string()> GameFunnelId;
    // The player's segments (none: no segments).
    std::shared_ptr<Segments::ISegmentQueryable> Segments;
    // A fresh id of 32 hexadecimal digits.
    std::function<std::string()> NewEventId;
};

class ThreePartedPromotionAnalytics final : public IThreePartedPromotionFeatureAnalytics {
public:
    explicit ThreePartedPromotionAnalytics(ThreePartedPromotionAnalyticsServices services);

    void SendIconClicked(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel) override;
    // "promotion_popup_opened_a" and "_b" with one event id, then "offer_opened" for each valid unlocked offer
    // (not the third of a OnePlusOne campaign).
    void SendPopupOpened(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel,
                         const std::string& taskLocationId) override;
    void SendPopupClosed(const ThreePartedPromotionCampaign& campaign, const Funnel* funnel) override;
    void SendOfferClicked(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                          const std::string& taskLocationId) override;
    void SendOfferPurchased(const ThreePartedPromotionOffer& offer, const Funnel* funnel,
                            const std::string& source) override;
    void SendOfferRewardForVideo(const ThreePartedPromotionOffer& offer, const Funnel* funnel) override;
    void SendOfferOpened(const ThreePartedPromotionCampaign& campaign, const ThreePartedPromotionOffer& offer,
                         const Funnel* funnel, const std::string& source);

private:
    std::string PlayerSegments() const;

    ThreePartedPromotionAnalyticsServices services_;
};

} // namespace Corvella::Tillora
