#pragma once

// The application's attribution provider as the game calls it: the events it passes on to the attribution
// SDK (LogEvent, whose translation by event name is the provider's own) and the purchases that passed the
// store's validation (LogPurchaseEvent). The callers name the events; this seam knows none of them.
// Main thread.

#include "analytics/IAnalyticsProvider.h"

#include "framework/core/OrderedMap.h"
#include "platform/attribution/AttributionSdk.h"

#include <string>

namespace Corvella::Analytics {

// The store product of a completed purchase as the attribution SDK receives it.
using SingularPurchaseProduct = Attribution::AttributionProduct;

class ISingularAnalyticsImpl : public virtual IAnalyticsProvider {
public:
    // `attributes` go with the SDK's purchase event in their order; `priceUsd` is the USD price of the
    // payment-page option bought, as invariant decimal text ("4.99"; "0" when the purchase had no option).
    virtual void LogPurchaseEvent(const std::string& eventName, const SingularPurchaseProduct& product,
                                  const OrderedMap<std::string, std::string>& attributes, bool isRestored,
                                  const std::string& priceUsd) = 0;
};

} // namespace Corvella::Analytics
