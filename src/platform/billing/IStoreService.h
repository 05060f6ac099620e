#pragma once

// The store's billing service as the game's purchase manager drives it, and the listener through which the
// store answers. Everything happens on the main thread, and every answer comes later than the call that caused
// it (never inside it).
//
// - Start: CreateConfiguration (with a Google Play part on a store that has one), add the products, then
//   Initialize with the listener. Before it reports ready (OnInitialized) or failed (OnInitializeFailed), the
//   store delivers every transaction it still holds open (ProcessPurchase), until the game has confirmed it.
// - Buying: InitiatePurchase; the outcome is a delivered transaction (ProcessPurchase, whose answer Complete
//   finishes it and Pending keeps it open), a failure (OnPurchaseFailed) or a deferral (the deferred-purchase
//   listener of the Google Play configuration or of the Apple extension; the payment clears later and is
//   delivered then). ConfirmPendingPurchase finishes a transaction answered Pending (or one being delivered).
// - Extensions: the Apple one (restore, deferred purchases) on the Apple platforms only, the Google Play one
//   (is a delivered purchase still pending?) on Google Play only, the transaction history (the last purchase's
//   store-specific error code) wherever the store keeps one; null elsewhere.

#include "platform/billing/StoreTypes.h"
#include "platform/engine/SystemLanguage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Billing {

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // A transaction of the product (its TransactionId and Receipt are the transaction's).
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

using DeferredPurchaseListener = std::function<void(const StoreProduct&)>;

struct GooglePlayConfiguration {
    // Called when the store defers the payment of a purchase.
    DeferredPurchaseListener DeferredPurchase;
};

struct StoreConfiguration {
    std::vector<ProductDefinition> Products;
    // Present on a store that is Google Play.
    std::optional<GooglePlayConfiguration> GooglePlay;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    // Called when the store defers the payment of a purchase ("Ask to Buy").
    virtual void RegisterPurchaseDeferredListener(DeferredPurchaseListener listener) = 0;
    // Delivers the player's restorable transactions (through ProcessPurchase), then answers.
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& message)> done) = 0;
};

class IGooglePlayExtensions {
public:
    virtual ~IGooglePlayExtensions() = default;
    // The delivered purchase's payment is still pending.
    virtual bool IsPurchasedProductDeferred(const StoreProduct& product) const = 0;
};

class ITransactionHistoryExtensions {
public:
    virtual ~ITransactionHistoryExtensions() = default;
    // The store-specific error code of the last failed purchase (NativeErrorCodes).
    virtual std::int32_t LastStoreSpecificPurchaseErrorCode() const = 0;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;

    // Which platform's store this is (restoring is offered on the iPhone and on macOS only).
    virtual Engine::RuntimePlatform Platform() const = 0;
    virtual StoreConfiguration CreateConfiguration() const = 0;
    // Starts the store once; the listener is held weakly (a listener that is gone hears nothing).
    virtual void Initialize(StoreConfiguration configuration, std::weak_ptr<IStoreListener> listener) = 0;

    // The registered products; none before the store is ready.
    virtual std::vector<StoreProduct> Products() const = 0;
    // The registered product with that id; none before the store is ready, for an id it does not know.
    virtual std::optional<StoreProduct> WithId(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes the product's open transaction (the one its TransactionId names). Finishing one twice, or one
    // the store does not hold open, does nothing.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
    // The subscription state its receipt tells; none for a product without a receipt.
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(const StoreProduct& product) const = 0;

    virtual IAppleExtensions* Apple() = 0;
    virtual IGooglePlayExtensions* GooglePlay() = 0;
    virtual ITransactionHistoryExtensions* TransactionHistory() = 0;
};

} // namespace Corvella::Billing
