/*
 * Builds and copies the record of a finished purchase and keeps its reward pointer from ever being
 * null: both constructors start from the shared empty bundle, and SetReward throws before it
 * touches the old value.
 */
#include "store/PurchaseResult.h"

#include "player/skus/SkuBundle.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Store {

PurchaseResult::PurchaseResult() : reward_(Tillora::SkuBundle::Empty()) {}

PurchaseResult::PurchaseResult(std::int32_t ppOption, std::string productId, std::string transactionId,
                               std::string receipt, std::shared_ptr<const Corvella::Funnel> funnel,
                               std::optional<std::string> payload, PurchaseFlags flags)
    : ppOption_(ppOption), productId_(std::move(productId)), transactionId_(std::move(transactionId)),
      receipt_(std::move(receipt)), funnel_(std::move(funnel)), payload_(std::move(payload)), flags_(flags),
      reward_(Tillora::SkuBundle::Empty()) {}

PurchaseResult::~PurchaseResult() = default;
// Copies share one reward bundle. Declaring the copy operations suppresses the implicit moves, so
// std::move on a result copies it and the source keeps its reward.
PurchaseResult::PurchaseResult(const PurchaseResult&) = default;
PurchaseResult& PurchaseResult::operator=(const PurchaseResult&) = default;

void PurchaseResult::SetReward(std::shared_ptr<Tillora::SkuBundle> reward) {
    if (!reward) {
        throw ArgumentNullException("Reward");
    }
    reward_ = std::move(reward);
}

std::string PurchaseResult::ToString() const {
    // A missing payload prints like an empty one: option 3 of product "gems" gives
    // "PaymentOption=3, Product=gems, Payload=".
    return "PaymentOption=" + std::to_string(ppOption_) + ", Product=" + productId_ +
           ", Payload=" + payload_.value_or("");
}

} // namespace Corvella::Store
