#pragma once

// What the billing stand-in sells, and at which price, read from the payment pages: a product is priced by the
// first option (pages in their order) that names it as its product (its US-dollar price) or as its previous
// product (the previous US-dollar price), titled with the option's name; a subscription lasts the option's
// billing period. A product no option names is not sold. The pages are held weakly and read at each question,
// so that prices follow a reload of the pages.

#include "platform/billing/BillingStandIn.h"

#include <memory>

namespace Corvella::Tillora {
class PaymentPageCollection;
} // namespace Corvella::Tillora

namespace Corvella::Store {

struct PaymentPagePrices {
    static Billing::BillingStandIn::PriceList Of(std::weak_ptr<const Tillora::PaymentPageCollection> pages);
};

} // namespace Corvella::Store
