#pragma once

#include "store/PurchaseResult.h"

#include <functional>

namespace Corvella::Store {

// The framework's receiver of the completed purchases of the payment page it is registered for
// (IPurchaseManager::SetConsumer); it delivers them through its own purchase hook.
//
// A consumer that is not ready yet (a feature still initializing) says so with CanConsumeNow: the manager then
// leaves the transaction open and hands it over once WhenCanConsume calls back, so that a purchase is never
// recorded as granted while its goods only wait in memory.
class IPurchaseConsumer {
public:
    virtual ~IPurchaseConsumer() = default;
    virtual void Consume(const PurchaseResult& result) = 0;
    // Whether a purchase handed to Consume now reaches its goods now.
    virtual bool CanConsumeNow() const { return true; }
    // Runs `ready` once, when CanConsumeNow may have become true (at once when it is). The consumer may drop it
    // when it goes away before.
    virtual void WhenCanConsume(std::function<void()> ready) {
        if (ready) {
            ready();
        }
    }
};

} // namespace Corvella::Store
