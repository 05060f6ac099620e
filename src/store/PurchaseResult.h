#pragma once

// A completed purchase as its consumer receives it: the payment option bought (its id; 0 without one), the
// store's product, transaction and receipt, the funnel, the caller's payload when it was text, the flags and
// what the purchase grants (Reward: the shared empty bundle until the purchase sets its own; never none). The
// game's result (Tillora::PurchaseResult, store/engine) extends it with the store product, the option and any
// payload.

#include "store/PurchaseFlags.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {
class SkuBundle;
} // namespace Corvella::Tillora

namespace Corvella::Store {

class PurchaseResult {
public:
    PurchaseResult();
    PurchaseResult(std::int32_t ppOption, std::string productId, std::string transactionId, std::string receipt,
                   std::shared_ptr<const Corvella::Funnel> funnel, std::optional<std::string> payload,
                   PurchaseFlags flags);
    virtual ~PurchaseResult();
    PurchaseResult(const PurchaseResult&);
    PurchaseResult& operator=(const PurchaseResult&);

    std::int32_t PpOption() const noexcept { return ppOption_; }
    const std::string& ProductId() const noexcept { return productId_; }
    const std::string& TransactionId() const noexcept { return transactionId_; }
    const std::string& Receipt() const noexcept { return receipt_; }
    const std::shared_ptr<const Corvella::Funnel>& Funnel() const noexcept { return funnel_; }
    const std::optional<std::string>& Payload() const noexcept { return payload_; }
    PurchaseFlags Flags() const noexcept { return flags_; }
    bool IsDeferred() const noexcept { return HasFlag(flags_, PurchaseFlags::Deferred); }
    const std::shared_ptr<Tillora::SkuBundle>& Reward() const noexcept { return reward_; }
    // ArgumentNullException "Reward" for none.
    void SetReward(std::shared_ptr<Tillora::SkuBundle> reward);

    // "PaymentOption=<option id>, Product=<product id>, Payload=<payload>".
    virtual std::string ToString() const;

private:
    std::int32_t ppOption_ = 0;
    std::string productId_;
    std::string transactionId_;
    std::string receipt_;
    std::shared_ptr<const Corvella::Funnel> funnel_;
    std::optional<std::string> payload_;
    PurchaseFlags flags_ = PurchaseFlags::None;
    std::shared_ptr<Tillora::SkuBundle> reward_;
};

} // namespace Corvella::Store
