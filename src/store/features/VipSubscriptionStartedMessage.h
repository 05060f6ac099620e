#pragma once

// Sent on the messenger when a VIP subscription purchase was consumed: the purchase and the sign-up bundle it
// granted. Text form "VipSubscriptionStartedMessage(Purchase=<purchase>)".

#include "player/skus/SkuBundle.h"
#include "store/PurchaseResult.h"

#include "framework/app/Message.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

class VipSubscriptionStartedMessage : public Message {
public:
    VipSubscriptionStartedMessage() = default;
    VipSubscriptionStartedMessage(Store::PurchaseResult purchase, SkuBundle reward)
        : Message(purchase.Funnel()), purchase_(std::move(purchase)), reward_(std::move(reward)) {}

    const Store::PurchaseResult& Purchase() const noexcept { return purchase_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    std::string ToString() const override {
        return "VipSubscriptionStartedMessage(Purchase=" + purchase_.ToString() + ")";
    }

private:
    Store::PurchaseResult purchase_;
    SkuBundle reward_;
};

} // namespace Corvella::Tillora
