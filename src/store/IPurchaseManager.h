#pragma once

#include "store/IPurchaseConsumer.h"
#include "store/IPurchaseProvider.h"

#include <cstdint>
#include <memory>

namespace Corvella::Store {

class IPurchaseManager : public IPurchaseProvider {
public:
    // Makes `consumer` the receiver of the completed purchases of the payment page. A page that has one
    // already raises InvalidOperationException; null (or an expired one) removes the page's registration.
    // The manager holds the consumer weakly: a consumer that is gone receives nothing.
    virtual void SetConsumer(std::int32_t paymentPage, std::weak_ptr<IPurchaseConsumer> consumer) = 0;
};

// The manager used while none is registered: SetConsumer does nothing and PurchaseAsync raises a
// NotImplementedException.
class NullPurchaseManager final : public IPurchaseManager {
public:
    // The one shared instance, made when first asked for.
    static const std::shared_ptr<NullPurchaseManager>& Instance();

    void SetConsumer(std::int32_t paymentPage, std::weak_ptr<IPurchaseConsumer> consumer) override;
    Task<PurchaseResult> PurchaseAsync(std::int32_t optionId, std::shared_ptr<const Corvella::Funnel> funnel,
                                       std::optional<std::string> payload,
                                       CancellationToken cancellationToken) override;
};

} // namespace Corvella::Store
