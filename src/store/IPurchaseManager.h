#pragma once

#include "store/IPurchaseConsumer.h"
#include "store/PurchaseResult.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Store {

class IPurchaseManager {
public:
    virtual ~IPurchaseManager() = default;
    // Makes `consumer` the receiver of the completed purchases of the payment page (a later call replaces it;
    // null removes it). The manager holds the consumer weakly: a consumer that is gone receives nothing.
    virtual void SetConsumer(std::int32_t paymentPageId, std::weak_ptr<IPurchaseConsumer> consumer) = 0;
    virtual Task<PurchaseResult> PurchaseAsync(std::int32_t paymentPageId, std::string productId,
                                               CancellationToken cancellationToken) = 0;
};

// The manager used while none is registered: SetConsumer does nothing and PurchaseAsync fails with a
// NotImplementedException.
class NullPurchaseManager final : public IPurchaseManager {
public:
    static std::shared_ptr<NullPurchaseManager> Shared();

    void SetConsumer(std::int32_t paymentPageId, std::weak_ptr<IPurchaseConsumer> consumer) override;
    Task<PurchaseResult> PurchaseAsync(std::int32_t paymentPageId, std::string productId,
                                       CancellationToken cancellationToken) override;
};

} // namespace Corvella::Store
