#pragma once

// What the purchase manager tells of each purchase (namespace `Corvella::Tillora`): the end of its start
// (AsyncCompletedEventArgs: an error or none), a purchase that passed its checks (before the store is asked),
// a payment the store deferred, and every finished transaction (PurchaseCompletedEventArgs: its result, or
// the product, option and funnel of a failed one with the store's reason; cancelled exactly when the player
// cancelled).

#include "store/engine/PurchaseResult.h"

#include "platform/billing/StoreTypes.h"

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class SkuBundle;

// The standard arguments of the end of asynchronous work.
struct AsyncCompletedEventArgs {
    // None on success.
    std::exception_ptr Error;
    bool Cancelled = false;
    std::any UserState;
};

struct PurchaseInitiatedEventArgs {
    std::shared_ptr<const PaymentPageOption> PpOption;
    std::shared_ptr<const Store::Product> Product;
    std::shared_ptr<const Corvella::Funnel> Funnel;
    std::any Payload;
};

struct PurchaseDeferredEventArgs {
    std::shared_ptr<const PaymentPageOption> PpOption;
    std::shared_ptr<const Store::Product> Product;
    std::shared_ptr<const Corvella::Funnel> Funnel;
};

class PurchaseCompletedEventArgs : public AsyncCompletedEventArgs {
public:
    // A delivered purchase: its product, option, reward and funnel are the result's.
    PurchaseCompletedEventArgs(std::shared_ptr<const PurchaseResult> result, bool restored);
    // A failed one; cancelled exactly for UserCancelled; without a text, the reason's name.
    PurchaseCompletedEventArgs(std::shared_ptr<const Store::Product> product,
                               std::shared_ptr<const PaymentPageOption> option,
                               std::shared_ptr<const Corvella::Funnel> funnel, bool restored,
                               Billing::PurchaseFailureReason reason, std::string failReasonText);

    // None on failure.
    const std::shared_ptr<const PurchaseResult>& Result() const noexcept { return result_; }
    const std::shared_ptr<const Store::Product>& Product() const noexcept { return product_; }
    // The product's id; none without product.
    std::optional<std::string> ProductId() const;
    // What the purchase granted; none on failure.
    const std::shared_ptr<SkuBundle>& BundleReward() const noexcept { return rewardBundle_; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return option_; }
    const std::shared_ptr<const Corvella::Funnel>& Funnel() const noexcept { return funnel_; }
    // No purchase was waiting for it: the store delivered it on its own (after a restart, a deferral).
    bool IsRestored() const noexcept { return restored_; }
    bool Succeeded() const noexcept { return result_ != nullptr; }
    // A failure's reason (none on success) and its text (the native code's name, or the reason's).
    const std::optional<Billing::PurchaseFailureReason>& FailReason() const noexcept { return failReason_; }
    const std::string& FailReasonText() const noexcept { return failReasonText_; }

private:
    std::shared_ptr<const PurchaseResult> result_;
    std::shared_ptr<const Store::Product> product_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::shared_ptr<SkuBundle> rewardBundle_;
    std::shared_ptr<const Corvella::Funnel> funnel_;
    bool restored_ = false;
    std::optional<Billing::PurchaseFailureReason> failReason_;
    std::string failReasonText_;
};

} // namespace Corvella::Tillora
