#pragma once

// The personal offers' funnel as analytics events (the seven of IPersonalOfferAnalytics): "personal_offer_created",
// "icon_clicked", "personal_offer_opened" then "offer_opened", "offer_clicked", "personal_offer_purchased" then
// "offer_completed". Each carries the offer's id, its trigger's name, its campaign name, the option's parameters,
// `timer` (the time left in whole seconds, left out at zero) and `segment` (the offer's first segment, 0 without
// one) as each event lists them; a missing part is left out. Main thread only.

#include "store/features/PersonalOfferFeature.h"

#include "analytics/IAnalyticsEventLogger.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct PersonalOfferAnalyticsServices {
    std::shared_ptr<Analytics::IAnalyticsEventLogger> Events;
    // The app's "game_funnel_id".
    std::function<std::string()> GameFunnelId;
};

class PersonalOfferAnalytics final : public IPersonalOfferAnalytics {
public:
    explicit PersonalOfferAnalytics(PersonalOfferAnalyticsServices services);

    void SendOfferCreated(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) override;
    void SendIconClicked(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) override;
    void SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                         const std::shared_ptr<const Funnel>& funnel) override;
    void SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                          const std::shared_ptr<const Funnel>& funnel) override;
    void SendOfferPurchased(const PersonalOffer& offer, const Store::PurchaseResult& result,
                            const std::optional<std::string>& placement) override;

private:
    std::string GameFunnel() const;

    PersonalOfferAnalyticsServices services_;
};

} // namespace Corvella::Tillora
