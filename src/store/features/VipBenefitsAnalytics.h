#pragma once

// The VIP subscription's funnel as analytics events: "offer_opened", "offer_clicked", "offer_completed" (each with
// the funnel, "type" "VIPSubscription" and the campaign's name; the clicked and completed ones with the option's
// parameters and its billing period as "subtype") and "vip_subscription_started" (the purchase's funnel, the
// billing period as "type", "is_first_subscription", "vip_renewal_ts" when the subscription's expiry is known). A
// campaign reward sends nothing. Main thread only.

#include "store/features/VipBenefitsFeature.h"

#include "analytics/IAnalyticsEventLogger.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class VipBenefitsAnalytics final : public IVipBenefitsAnalytics {
public:
    // The payment pages as they are at each event (none: the options' parameters are left out).
    using PagesSource = std::function<std::shared_ptr<const PaymentPageCollection>()>;

    // Null events send nothing; null pages leave the options' parameters out.
    VipBenefitsAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events,
                         std::shared_ptr<const PaymentPageCollection> pages);
    VipBenefitsAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events, PagesSource pages);

    void SendOfferOpened(const VipBenefitsCampaign* campaign, const std::shared_ptr<const Funnel>& funnel) override;
    void SendOfferClicked(const PaymentPageOption* option, const VipBenefitsCampaign* campaign,
                          const std::shared_ptr<const Funnel>& funnel) override;
    void SendOfferPurchased(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                            const std::shared_ptr<const Funnel>& funnel) override;
    void SendSubscriptionStarted(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                                 const SkuBundle& reward, bool firstTimeSubscriber) override;
    void SendCampaignRewardCollected(const VipBenefitsCampaign* campaign, const SkuBundle& reward,
                                     const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::shared_ptr<const PaymentPageOption> VipOption(std::int32_t optionId) const;

    std::shared_ptr<Analytics::IAnalyticsEventLogger> events_;
    PagesSource pages_;
};

} // namespace Corvella::Tillora
