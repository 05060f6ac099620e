/*
 * Builds the game's purchase result on top of the framework's and gives it a reward bundle of its
 * own. The base receives plain values drawn from the product, option and payload, while this class
 * keeps the objects themselves.
 */
#include "store/engine/PurchaseResult.h"

#include "player/skus/SkuBundle.h"

namespace Corvella::Tillora {

namespace {

std::optional<std::string> TextOf(const std::any& payload) {
    if (const auto* text = std::any_cast<std::string>(&payload)) {
        return *text;
    }
    return std::nullopt;
}

std::string Text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

} // namespace

// The base is constructed before the members, so product, option and payload are still intact when
// its arguments read them; only then are they moved into the members.
PurchaseResult::PurchaseResult(std::shared_ptr<const Store::Product> product,
                               std::shared_ptr<const PaymentPageOption> option,
                               std::shared_ptr<const Corvella::Funnel> funnel, std::any payload, bool deferred)
    : Store::PurchaseResult(option ? option->Id() : 0, product ? std::string(product->Id()) : std::string(),
                            product ? Text(product->TransactionId()) : std::string(),
                            product ? Text(product->Receipt()) : std::string(), std::move(funnel), TextOf(payload),
                            deferred ? Store::PurchaseFlags::Deferred : Store::PurchaseFlags::None),
      product_(std::move(product)), option_(std::move(option)), payload_(std::move(payload)) {
    // Reads the member option_, because the parameter has already been moved from.
    const std::shared_ptr<SkuBundle> bundle = option_ ? option_->Bundle() : nullptr;
    // A writable copy of its own, never the option's bundle or the shared empty one.
    SetReward(std::make_shared<SkuBundle>(bundle ? *bundle : *SkuBundle::Empty(), false));
}

// An option wins over the product. If its product id is unset, the text starts with the space
// before the price; a product without definition gives an empty text.
std::string PurchaseResult::ToString() const {
    if (option_) {
        return Text(option_->ProductId()) + " ($" + option_->PriceUsd().ToString() + ")";
    }
    if (product_ && product_->Definition()) {
        return product_->Definition()->storeSpecificId;
    }
    return std::string();
}

} // namespace Corvella::Tillora
