#pragma once

// The player's balances as the reward presentation reads them (the overlay, the fly targets): the inventory's
// amount of a SKU and the notice of every SKU award that reaches it.

#include "framework/core/Event.h"
#include "player/state/Player2.h"
#include "ui/items/rewards/IRewardBalance.h"

#include <memory>

namespace Corvella::App {

class InventoryRewardBalance final : public Tillora::IRewardBalance {
public:
    explicit InventoryRewardBalance(std::shared_ptr<Tillora::Player2> player);
    std::int64_t Balance(Tillora::SkuId sku) const override { return player_->Inventory().GetAmount(sku); }
    Event<Tillora::SkuId, std::int64_t>& ItemAwarded() override { return awarded_; }

private:
    std::shared_ptr<Tillora::Player2> player_;
    Event<Tillora::SkuId, std::int64_t> awarded_;
    EventSubscription subscription_;
};

} // namespace Corvella::App
