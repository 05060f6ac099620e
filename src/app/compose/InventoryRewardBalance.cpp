/*
 * Turns the player inventory's award notices into the balance's own event, passing on just the SKU
 * and the amount.
 */
#include "app/compose/InventoryRewardBalance.h"

namespace Corvella::App {

InventoryRewardBalance::InventoryRewardBalance(std::shared_ptr<Tillora::Player2> player) : player_(std::move(player)) {
    subscription_ = player_->Inventory().ItemAwarded().Subscribe(
        [this](Tillora::PlayerInventory&, const Tillora::SkuItemAwardedEventArgs& args) {
            awarded_.Raise(args.Sku(), args.SkuAmount());
        });
}

} // namespace Corvella::App
