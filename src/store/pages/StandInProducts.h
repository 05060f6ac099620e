#pragma once

// The products the game shows while no billing service is present: one consumable or subscription product
// per product id the payment pages name, priced at the option's US-dollar price ("$4.99", "USD"), without
// receipts. The purchasing stand-in hands them to PaymentPageCollection::SetProductInfo.

#include "store/pages/PaymentPageCollection.h"
#include "store/pages/ProductCollection.h"

namespace Corvella::Tillora {

struct StandInProducts {
    static Store::ProductCollection FromPages(const PaymentPageCollection& pages);
};

} // namespace Corvella::Tillora
