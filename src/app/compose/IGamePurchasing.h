#pragma once

// The game's purchasing as the game's parts reach it (PurchasingInstaller): the payment pages and the purchase
// manager over the billing stand-in, both made by the service composition's steps.
//
// Main thread only.

#include <memory>

namespace Corvella::Store {
class EnginePurchaseManager;
}

namespace Corvella::Tillora {
class PaymentPageCollection;
}

namespace Corvella::App {

class IGamePurchasing {
public:
    virtual ~IGamePurchasing() = default;

    // The purchase manager (null before the service composition's purchasing step).
    virtual std::shared_ptr<Store::EnginePurchaseManager> Manager() const = 0;
    // The payment pages (null without the configuration archive, and before the composition's step).
    virtual std::shared_ptr<Tillora::PaymentPageCollection> Pages() const = 0;
};

// The game's purchasing the living root holds, or null (also without a root).
std::shared_ptr<IGamePurchasing> FindGamePurchasing();
// Its purchase manager, or null (also before the service composition's purchasing step).
std::shared_ptr<Store::EnginePurchaseManager> FoundPurchaseManager();

} // namespace Corvella::App
