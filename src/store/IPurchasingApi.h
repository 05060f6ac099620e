#pragma once

// The game's purchasing service (namespace `Corvella::Tillora`), as the store, offers, popups and item views
// buy through it, and the game's receiver of a payment page's purchases. The purchase manager
// (store/engine/EnginePurchaseManager) implements it; the option, the store product, the page type, the game's
// result and the event arguments are defined in store/pages and store/engine, which build on this folder.
//
// Its operations, in this order: the four events (InitializeCompleted, PurchaseInitiated, PurchaseDeferred,
// PurchaseCompleted; each subscription is a handler added, its disposal the handler removed), IsInitialized,
// IsBusy, StoreSource (get and set), IsWithTeamGift (set), GetProductInfo, SetConsumer, Purchase (with a
// callback), PurchaseAsync, RestoreTransactionsAsync. Main thread only.
//
// Buying: the checks of PurchaseAsync (and of Purchase) run at once and raise to the caller: no option
// (ArgumentNullException "paymentOption"), not initialized or busy (InvalidOperationException), an unknown or
// unpurchasable product, no network or an active subscription of the same family (PurchaseException). After
// them the store answers later: the task completes with the result, is cancelled (the player cancelled) or
// faults with a PurchaseException, and PurchaseCompleted is raised.

#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Store {
class Product;
} // namespace Corvella::Store

namespace Corvella::Tillora {

class PaymentPageOption;
enum class PaymentPageTypes : std::int32_t;
class PurchaseResult;
struct AsyncCompletedEventArgs;
struct PurchaseInitiatedEventArgs;
struct PurchaseDeferredEventArgs;
class PurchaseCompletedEventArgs;

// The game's receiver of the purchases of one payment page type: it adds the result's reward (or its own
// goods) to the inventory and answers whether that succeeded.
class IPurchaseConsumer {
public:
    virtual ~IPurchaseConsumer() = default;
    virtual bool Consume(const PurchaseResult& result) = 0;
};

class IPurchasingApi {
public:
    using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;
    using CompletionCallback = std::function<void(const PurchaseCompletedEventArgs&)>;

    virtual ~IPurchasingApi() = default;

    // Raised once when the initialization ends: no error on success, else the failure's. Never cancelled.
    virtual Event<const AsyncCompletedEventArgs&>& InitializeCompleted() = 0;
    // A purchase passed its checks; the store is asked next.
    virtual Event<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() = 0;
    // The store deferred the payment of the purchase in flight.
    virtual Event<const PurchaseDeferredEventArgs&>& PurchaseDeferred() = 0;
    // Once per finished transaction, successful or failed.
    virtual Event<const PurchaseCompletedEventArgs&>& PurchaseCompleted() = 0;

    virtual bool IsInitialized() const = 0;
    // A purchase is in flight.
    virtual bool IsBusy() const = 0;
    // Where the store was opened from (set by the store's openers, sent with the purchase events).
    virtual std::string StoreSource() const = 0;
    virtual void SetStoreSource(const std::string& source) = 0;
    // The next purchase carries a team gift (sent with it, then cleared).
    virtual void SetIsWithTeamGift(bool value) = 0;
    // The store's product; none for an empty id, before the store is ready, or for an id it does not know.
    virtual std::shared_ptr<const Store::Product> GetProductInfo(const std::string& productId) const = 0;
    // Registers the consumer of a payment page type: a type that has one raises InvalidOperationException;
    // none removes the type's registration. Held weakly.
    virtual void SetConsumer(PaymentPageTypes paymentPageType, std::weak_ptr<IPurchaseConsumer> consumer) = 0;
    // Buys as PurchaseAsync does (its checks raise to the caller) and answers this purchase's own outcome to
    // the callback, once (when one is given).
    virtual void Purchase(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel, std::any userData,
                          CompletionCallback callback) = 0;
    virtual Task<PurchaseResult> PurchaseAsync(std::shared_ptr<const PaymentPageOption> option, FunnelPtr funnel,
                                               std::any payload) = 0;
    // Asks the store to deliver the player's earlier purchases again (on the iPhone and on macOS; elsewhere it
    // completes at once). The not-initialized and busy checks raise at once.
    virtual Task<> RestoreTransactionsAsync() = 0;
};

} // namespace Corvella::Tillora
