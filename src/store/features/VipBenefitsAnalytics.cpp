/*
 * Turns the steps of a VIP sale into analytics events. A sending method that has an event returns
 * early without a logger, then builds the event, adds its parameters and sends it in the same
 * call, so nothing is carried from one event to the next. Opening and clicking get what they
 * report from the caller, while the two purchase events get only an option id and find the option
 * through VipOption, which asks for the payment pages anew each time.
 */
#include "store/features/VipBenefitsAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "store/pages/PaymentPageCollection.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

namespace {

using Builder = Analytics::AnalyticsEventBuilder;

constexpr const char* VipType = "VIPSubscription";

// A null option gives an empty period, so callers can pass a failed lookup straight on.
std::string PeriodOf(const PaymentPageOption* option) {
    return option ? VipBenefitsFeature::BillingPeriodName(option->SubscriptionBillingPeriod()) : std::string();
}

std::string NameOf(const VipBenefitsCampaign* campaign) {
    return campaign ? campaign->Name() : std::string();
}

} // namespace

// Wraps the fixed pages in a source so that VipOption has one path; null pages become a source
// that returns null. A bare nullptr for the pages fits both constructors equally well, so a caller
// must pass a typed null.
VipBenefitsAnalytics::VipBenefitsAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events,
                                           std::shared_ptr<const PaymentPageCollection> pages)
    : events_(std::move(events)), pages_([pages = std::move(pages)] { return pages; }) {}

VipBenefitsAnalytics::VipBenefitsAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> events, PagesSource pages)
    : events_(std::move(events)), pages_(std::move(pages)) {}

std::shared_ptr<const PaymentPageOption> VipBenefitsAnalytics::VipOption(std::int32_t optionId) const {
    // Two nulls are possible here: an empty source, which would throw std::bad_function_call if
    // called, and a source that returns no pages.
    const auto pages = pages_ ? pages_() : nullptr;
    return pages ? pages->GetPaymentOption(PaymentPageTypes::VIPSubscription, optionId) : nullptr;
}

void VipBenefitsAnalytics::SendOfferOpened(const VipBenefitsCampaign* campaign,
                                           const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Builder event(*events_, "offer_opened");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("type", VipType);
    event.AddParameter("campaign_name", NameOf(campaign));
    event.Send();
}

void VipBenefitsAnalytics::SendOfferClicked(const PaymentPageOption* option, const VipBenefitsCampaign* campaign,
                                            const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    Builder event(*events_, "offer_clicked");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AnalyticsExtensions::AddPaymentOption(event, option, false);
    event.AddParameter("type", VipType);
    event.AddParameter("subtype", PeriodOf(option));
    event.AddParameter("campaign_name", NameOf(campaign));
    event.Send();
}

void VipBenefitsAnalytics::SendOfferPurchased(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                                              const std::shared_ptr<const Funnel>& funnel) {
    if (!events_) {
        return;
    }
    const auto option = VipOption(result.PpOption());
    Builder event(*events_, "offer_completed");
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    AnalyticsExtensions::AddPaymentOption(event, option.get(), false);
    event.AddParameter("type", VipType);
    event.AddParameter("subtype", PeriodOf(option.get()));
    event.AddParameter("campaign_name", NameOf(campaign));
    event.Send();
}

void VipBenefitsAnalytics::SendSubscriptionStarted(const Store::PurchaseResult& result, const VipBenefitsCampaign*,
                                                   const SkuBundle&, bool firstTimeSubscriber) {
    if (!events_) {
        return;
    }
    const auto option = VipOption(result.PpOption());
    Builder event(*events_, "vip_subscription_started");
    AnalyticsExtensions::AddFunnel(event, result.Funnel().get());
    event.AddParameter("type", PeriodOf(option.get()));
    event.AddParameter("is_first_subscription", firstTimeSubscriber);
    if (option && option->SubscriptionData()) {
        const std::int64_t renewal = DateTimeUtility::ToUnixTimestamp(option->SubscriptionExpireTime());
        // An expiry at or before the Unix epoch counts as unknown, so the parameter is left out
        // rather than sent as zero or a negative time.
        if (renewal > 0) {
            event.AddParameter("vip_renewal_ts", renewal);
        }
    }
    event.Send();
}

// The interface declares this pure virtual, so the class needs the empty body to be instantiable;
// the feature still calls it when a campaign reward was collected.
void VipBenefitsAnalytics::SendCampaignRewardCollected(const VipBenefitsCampaign*, const SkuBundle&,
                                                       const std::shared_ptr<const Funnel>&) {}

} // namespace Corvella::Tillora
