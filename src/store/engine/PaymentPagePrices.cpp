/*
 * Turns a product id into a catalogue price with a closure that walks the pages and their options
 * afresh at each question. The closure takes shared ownership only while it answers, so it never
 * keeps the pages alive between questions; once they are gone, nothing is sold.
 */
#include "store/engine/PaymentPagePrices.h"

#include "store/pages/PaymentPageCollection.h"

namespace Corvella::Store {

namespace {

// A month counts as 30 days and a year as 365, so twelve monthly periods (360 days) end five days
// before a yearly one. Weekly shares the final return with a value outside the list.
std::chrono::seconds PeriodOf(Tillora::SubscriptionBillingPeriod period) {
    switch (period) {
    case Tillora::SubscriptionBillingPeriod::Monthly:
        return std::chrono::hours{24 * 30};
    case Tillora::SubscriptionBillingPeriod::Yearly:
        return std::chrono::hours{24 * 365};
    case Tillora::SubscriptionBillingPeriod::Weekly:
        break;
    }
    return std::chrono::hours{24 * 7};
}

Billing::CataloguePrice PriceOf(const Tillora::PaymentPageOption& option, Tillora::Decimal price) {
    return Billing::CataloguePrice{.Title = option.Name().value_or(""),
                                   .PriceMicros = price.Units(),
                                   .PriceString = "$" + price.ToString(),
                                   .CurrencyCode = "USD",
                                   .SubscriptionPeriod = PeriodOf(option.SubscriptionBillingPeriod())};
}

} // namespace

Billing::BillingStandIn::PriceList PaymentPagePrices::Of(std::weak_ptr<const Tillora::PaymentPageCollection> pages) {
    return [pages = std::move(pages)](const std::string& productId) -> std::optional<Billing::CataloguePrice> {
        const auto held = pages.lock();
        if (!held || productId.empty()) {
            return std::nullopt;
        }
        for (const auto& page : *held) {
            for (const auto& option : *page) {
                // The current product is tested first: an option that names one id as both
                // products sells it at PriceUsd.
                if (option->ProductId() == productId) {
                    return PriceOf(*option, option->PriceUsd());
                }
                if (option->PrevProductId() == productId) {
                    return PriceOf(*option, option->PrevPriceUsd());
                }
            }
        }
        return std::nullopt;
    };
}

} // namespace Corvella::Store
