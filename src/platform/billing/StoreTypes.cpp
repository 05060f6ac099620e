/*
 * Gives the text for the billing enums and for the store-specific error numbers. The ToString
 * overloads pick a name by switch and fall back to the number, while NameOf looks its code up in a
 * table by position and falls back to the last entry. Nothing here keeps state or fails on an
 * unlisted value.
 */
#include "platform/billing/StoreTypes.h"

#include <array>
#include <string_view>

namespace Corvella::Billing {

namespace {

// The position in the table is the error code, so the order must agree with the constants in
// NativeErrorCodes: entry 2 is SKErrorPaymentCancelled and entry 33 is Unknown. Inserting a name
// in the middle shifts every code after it. The size must match the list as well, since a larger
// one would leave empty names at the end, where NameOf takes its fallback.
constexpr std::array<std::string_view, 34> NativeErrorNames = {
    "SKErrorUnknown",
    "SKErrorClientInvalid",
    "SKErrorPaymentCancelled",
    "SKErrorPaymentInvalid",
    "SKErrorPaymentNotAllowed",
    "SKErrorStoreProductNotAvailable",
    "SKErrorCloudServicePermissionDenied",
    "SKErrorCloudServiceNetworkConnectionFailed",
    "SKErrorCloudServiceRevoked",
    "BILLING_RESPONSE_RESULT_OK",
    "BILLING_RESPONSE_RESULT_USER_CANCELED",
    "BILLING_RESPONSE_RESULT_SERVICE_UNAVAILABLE",
    "BILLING_RESPONSE_RESULT_BILLING_UNAVAILABLE",
    "BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE",
    "BILLING_RESPONSE_RESULT_DEVELOPER_ERROR",
    "BILLING_RESPONSE_RESULT_ERROR",
    "BILLING_RESPONSE_RESULT_ITEM_ALREADY_OWNED",
    "BILLING_RESPONSE_RESULT_ITEM_NOT_OWNED",
    "IABHELPER_ERROR_BASE",
    "IABHELPER_REMOTE_EXCEPTION",
    "IABHELPER_BAD_RESPONSE",
    "IABHELPER_VERIFICATION_FAILED",
    "IABHELPER_SEND_INTENT_FAILED",
    "IABHELPER_USER_CANCELLED",
    "IABHELPER_UNKNOWN_PURCHASE_RESPONSE",
    "IABHELPER_MISSING_TOKEN",
    "IABHELPER_UNKNOWN_ERROR",
    "IABHELPER_SUBSCRIPTIONS_NOT_AVAILABLE",
    "IABHELPER_INVALID_CONSUMPTION",
    "Amazon_ALREADY_PURCHASED",
    "Amazon_FAILED",
    "Amazon_INVALID_SKU",
    "Amazon_NOT_SUPPORTED",
    "Unknown",
};

} // namespace

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    // Reached only by a number cast to the enum without a member of its own: 7 gives "7". The
    // switch has no default, so compilers can warn when a new member is not handled.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return std::to_string(static_cast<std::int32_t>(reason));
}

std::string ToString(InitializationFailureReason reason) {
    switch (reason) {
    // PurchaseFailureReason has a member with this same name, so the text alone does not tell
    // which of the two enums it came from.
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return std::to_string(static_cast<std::int32_t>(reason));
}

std::string NativeErrorCodes::NameOf(std::int32_t code) {
    // Tested while the code is still signed, because -1 converted to an index would become a huge
    // number. Code 13 gives "BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE"; -1 and 34 give "Unknown".
    if (code < 0 || code >= static_cast<std::int32_t>(NativeErrorNames.size())) {
        return std::string(NativeErrorNames.back());
    }
    return std::string(NativeErrorNames[static_cast<std::size_t>(code)]);
}

} // namespace Corvella::Billing
