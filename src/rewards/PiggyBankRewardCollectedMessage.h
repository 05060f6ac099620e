#pragma once

// Sent on the messenger when a piggy bank's reward has been given to the player: the campaign and the piggy it
// came from (the campaign id and the piggy's ordinal), the bundle given, and whether the store completed the
// purchase only later (a deferred purchase), in which case the break is shown at a later moment of the flow.
// Printed as "PiggyBankRewardCollectedMessage(Campaign=3, Piggy=1, IsDeferredPurchase=True)".

#include "framework/app/Message.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class PiggyBankRewardCollectedMessage : public Message {
public:
    PiggyBankRewardCollectedMessage(std::int32_t campaign, std::int32_t piggy, SkuBundle reward,
                                    bool isDeferredPurchase, std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(campaign), piggy_(piggy), reward_(std::move(reward)),
          isDeferredPurchase_(isDeferredPurchase) {}

    std::int32_t Campaign() const noexcept { return campaign_; }
    std::int32_t Piggy() const noexcept { return piggy_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    bool IsDeferredPurchase() const noexcept { return isDeferredPurchase_; }

    std::string ToString() const override {
        return "PiggyBankRewardCollectedMessage(Campaign=" + std::to_string(campaign_) +
               ", Piggy=" + std::to_string(piggy_) +
               ", IsDeferredPurchase=" + (isDeferredPurchase_ ? "True" : "False") + ")";
    }

private:
    std::int32_t campaign_;
    std::int32_t piggy_;
    SkuBundle reward_;
    bool isDeferredPurchase_;
};

} // namespace Corvella::Tillora
