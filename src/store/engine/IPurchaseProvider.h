#pragma once

// The billing service of the platform as the purchase manager drives it: its start with the store's products,
// the products' store data, and one purchase at a time. Each answer comes through its callback on the main
// thread (success, or the error's text with the store's reason, or the payment's deferral). A purchase
// answered with success is finished in the store once its callback has returned.
// The store also delivers transactions on its own, through the transaction listener: a deferred payment that
// cleared, a paid purchase whose answer a restart cut off (the store keeps it open and delivers it again
// after its next start, before that start is answered), and restored purchases. The listener answers
// Complete (the store finishes the transaction) or Pending (it stays open and comes again, at the latest at
// the next start; ConfirmPendingTransaction finishes it later).

#include "store/pages/Product.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Store {

// The billing service's reasons for a failed purchase.
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// "PurchasingUnavailable", ..., "Unknown"; the number as text for a value outside the list.
std::string ToString(PurchaseFailureReason reason);

struct PurchaseProviderResult {
    bool Success = false;
    std::string Error;
    // The store's id of a completed purchase.
    std::string TransactionId;
    // A failed purchase's reason; none: the store gave none (Unknown).
    std::optional<PurchaseFailureReason> Reason = std::nullopt;
    // The store deferred the payment (it clears later, outside this purchase); Success is false.
    bool Deferred = false;
};

// A transaction the store delivers outside a purchase's answer.
struct StoreTransaction {
    std::string ProductId;
    std::string TransactionId;

    bool operator==(const StoreTransaction&) const = default;
};

enum class TransactionAnswer { Complete, Pending };

class IPurchaseProvider {
public:
    using Callback = std::function<void(const PurchaseProviderResult&)>;
    using TransactionListener = std::function<TransactionAnswer(const StoreTransaction&)>;
    using RestoreCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~IPurchaseProvider() = default;
    virtual void Initialize(const std::vector<std::string>& consumables, const std::vector<std::string>& subscriptions,
                            Callback done) = 0;
    // The store's price texts of a product; null while the store does not know it.
    virtual const ProductMetadata* GetProductInfo(const std::string& productId) const = 0;
    virtual void Purchase(const std::string& productId, Callback done) = 0;

    // Set before Initialize; a service that never delivers on its own ignores it.
    virtual void SetTransactionListener(TransactionListener listener) { static_cast<void>(listener); }
    // Finishes a transaction its listener answered Pending.
    virtual void ConfirmPendingTransaction(const StoreTransaction& transaction) { static_cast<void>(transaction); }
    // The store can deliver the player's earlier purchases again (RestoreTransactions).
    virtual bool CanRestoreTransactions() const { return false; }
    // Delivers the restorable purchases through the listener, then answers.
    virtual void RestoreTransactions(RestoreCallback done) {
        if (done) {
            done(false, "restoring is not supported");
        }
    }
};

// The desktop build has no billing service: its start and every purchase end at once with "purchasing
// unavailable".
class StandInPurchaseProvider final : public IPurchaseProvider {
public:
    static constexpr const char* UnavailableError = "purchasing unavailable";

    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&, Callback done) override {
        done(PurchaseProviderResult{.Success = false, .Error = UnavailableError, .TransactionId = {}});
    }
    const ProductMetadata* GetProductInfo(const std::string&) const override { return nullptr; }
    void Purchase(const std::string&, Callback done) override {
        done(PurchaseProviderResult{.Success = false,
                                    .Error = UnavailableError,
                                    .TransactionId = {},
                                    .Reason = PurchaseFailureReason::PurchasingUnavailable,
                                    .Deferred = false});
    }
};

} // namespace Corvella::Store
