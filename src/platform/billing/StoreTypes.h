#pragma once

// What the store's billing service says of products and purchases (namespace `Corvella::Billing`): product
// types, the store's failure reasons of a purchase and of its start, the store-specific (native) error codes,
// a product as the store knows it (its price, whether it can be bought, its last transaction and receipt), and
// the answer the game gives to a delivered transaction.

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Billing {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Why a purchase failed, as the store reports it.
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

// Why the store could not start.
enum class InitializationFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

// The member's name ("PaymentDeclined"); the number as text for a value outside the list.
std::string ToString(ProductType type);
std::string ToString(PurchaseFailureReason reason);
std::string ToString(InitializationFailureReason reason);

// The store-specific error codes of a failed purchase, 0 to 33: the Apple store's, then Google Play's billing
// responses, its helper's errors and the Amazon store's, and "Unknown" (33). 0 and 33 both mean that the store
// gave no specific code.
struct NativeErrorCodes {
    static constexpr std::int32_t SKErrorUnknown = 0;
    static constexpr std::int32_t SKErrorPaymentCancelled = 2;
    static constexpr std::int32_t SKErrorPaymentInvalid = 3;
    static constexpr std::int32_t SKErrorStoreProductNotAvailable = 5;
    static constexpr std::int32_t SKErrorCloudServiceNetworkConnectionFailed = 7;
    static constexpr std::int32_t BillingUserCanceled = 10;
    static constexpr std::int32_t BillingServiceUnavailable = 11;
    static constexpr std::int32_t BillingItemUnavailable = 13;
    static constexpr std::int32_t BillingError = 15;
    static constexpr std::int32_t Unknown = 33;

    // "SKErrorPaymentCancelled", ..., "Unknown"; "Unknown" for a code outside 0 to 33.
    static std::string NameOf(std::int32_t code);
    // The store gave no specific code (0 or 33, or one outside the list).
    static bool IsUnspecified(std::int32_t code) noexcept {
        return code == SKErrorUnknown || code == Unknown || code < 0 || code > Unknown;
    }
};

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;

    bool operator==(const ProductDefinition&) const = default;
};

// A product as the store knows it. The transaction id and receipt are those of its last transaction (empty:
// none); a delivered transaction carries its own.
struct StoreProduct {
    std::string Id;
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
    // The store sells it (it is known and has a price).
    bool AvailableToPurchase = false;
    std::string LocalizedTitle;
    // "$4.99".
    std::string LocalizedPriceString;
    // The price in millionths of the currency unit (4.99 is 4990000).
    std::int64_t LocalizedPriceMicros = 0;
    std::string IsoCurrencyCode;
    std::string TransactionId;
    std::string Receipt;
};

// A failed purchase in detail: the product, the reason and the store's message.
struct PurchaseFailureDescription {
    std::string ProductId;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string Message;
};

// The game's answer to a delivered transaction: Complete finishes it in the store; Pending keeps it open, and
// the store delivers it again (at the latest at its next start) until the game confirms it.
enum class ProcessingResult : std::int32_t { Complete = 0, Pending = 1 };

// What the store's receipt tells of a subscription.
struct SubscriptionInfo {
    bool IsSubscribed = false;
    bool IsAutoRenewing = false;
    // Unix seconds; 0 for none.
    std::int64_t ExpireUnixSeconds = 0;

    bool operator==(const SubscriptionInfo&) const = default;
};

} // namespace Corvella::Billing
