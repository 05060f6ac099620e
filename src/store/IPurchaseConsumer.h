#pragma once

#include "store/PurchaseResult.h"

namespace Corvella::Store {

// Receives the completed purchases of the payment page it is registered for.
class IPurchaseConsumer {
public:
    virtual ~IPurchaseConsumer() = default;
    virtual void Consume(const PurchaseResult& result) = 0;
};

} // namespace Corvella::Store
