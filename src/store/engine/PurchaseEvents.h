#pragma once

// What the purchase manager tells about each purchase it runs: that it started (before the store is asked),
// that the store deferred its payment, and how it ended (once per purchase, successful, failed or cancelled by
// the player).

#include "store/engine/IPurchaseProvider.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/common/Funnel.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Store {

struct PurchaseInitiatedEventArgs {
    // The option bought; none for a purchase by page and product id.
    std::shared_ptr<const Tillora::PaymentPageOption> PpOption;
    std::string ProductId;
    std::shared_ptr<const Corvella::Funnel> Funnel;
    std::any Payload;
};

struct PurchaseDeferredEventArgs {
    std::shared_ptr<const Tillora::PaymentPageOption> PpOption;
    std::string ProductId;
    std::shared_ptr<const Corvella::Funnel> Funnel;
};

struct PurchaseCompletedEventArgs {
    // A result is present: the store delivered the product.
    bool Succeeded = false;
    // The player cancelled in the store.
    bool Cancelled = false;
    // Delivered without a purchase waiting for it.
    bool IsRestored = false;
    std::string ProductId;
    // The store's id of a delivered purchase.
    std::string TransactionId;
    std::shared_ptr<const Tillora::PaymentPageOption> PpOption;
    std::shared_ptr<const Corvella::Funnel> Funnel;
    // A failed purchase's reason and its text (the reason's name when the store gave none); none on success.
    std::optional<PurchaseFailureReason> FailReason;
    std::string FailReasonText;
    // Delivered from the parked purchases (its payment was deferred or interrupted).
    bool IsDeferred = false;
};

} // namespace Corvella::Store
