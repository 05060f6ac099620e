#pragma once

// The game's result of a purchase (namespace `Corvella::Tillora`): the framework's result (store/PurchaseResult)
// with the store product, the payment option and the payload as the caller gave it. Its reward starts as a
// writable copy of the option's bundle (of the empty bundle without option or bundle): adding to it never
// changes the option's configured bundle.

#include "store/PurchaseResult.h"
#include "store/pages/PaymentPageOption.h"
#include "store/pages/Product.h"

#include <any>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class PurchaseResult : public Store::PurchaseResult {
public:
    PurchaseResult() = default;
    // The framework part from the option's id (0 without option), the product's id, transaction id and receipt
    // (empty without product), the payload when it is text, and Deferred when `deferred` is set.
    PurchaseResult(std::shared_ptr<const Store::Product> product, std::shared_ptr<const PaymentPageOption> option,
                   std::shared_ptr<const Corvella::Funnel> funnel, std::any payload, bool deferred);

    const std::shared_ptr<const Store::Product>& Product() const noexcept { return product_; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return option_; }
    const std::any& Payload() const noexcept { return payload_; }

    // With an option "<product id> ($<US-dollar price>)"; without, the product's store-specific id; empty
    // without either.
    std::string ToString() const override;

private:
    std::shared_ptr<const Store::Product> product_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::any payload_;
};

} // namespace Corvella::Tillora
