#pragma once

#include "store/PurchaseResult.h"

namespace Corvella::Store {

// The framework's receiver of the completed purchases of the payment page it is registered for
// (IPurchaseManager::SetConsumer); it delivers them through its own purchase hook.
class IPurchaseConsumer {
public:
    virtual ~IPurchaseConsumer() = default;
    virtual void Consume(const PurchaseResult& result) = 0;
};

} // namespace Corvella::Store
