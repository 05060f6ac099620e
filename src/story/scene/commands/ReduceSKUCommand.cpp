/*
 * Reads the balance, fits the amount to the floor, then consumes it from the player's inventory.
 */
#include "story/scene/commands/ReduceSKUCommand.h"

#include "framework/common/Funnel.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuItem.h"
#include "player/skus/SkusExtensions.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"
#include <chrono>

namespace Corvella::Story {

ReduceSKUCommand::ReduceSKUCommand(Tillora::SkuId sku, std::int64_t val, std::int64_t min, bool sendEvent)
    : BaseCommand("reducesku", false, false, false), sku_(sku), val_(val), min_(min), sendEvent_(sendEvent) {}

Engine::Routine ReduceSKUCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    Tillora::IPlayerInventory* inventory = env->Inventory();
    // An amount below 1 would be a grant, not a reduction.
    if (inventory == nullptr || sku_ == Tillora::SkuId::None || val_ < 1) {
        return {};
    }
    // For a timer, val_ and min_ are therefore minutes too; the cast cuts off the rest, so 90
    // seconds left count as 1.
    const std::int64_t balance =
        Tillora::SkusExtensions::IsTimer(sku_)
            ? std::chrono::duration_cast<std::chrono::minutes>(inventory->GetTimer(sku_)).count()
            : inventory->GetAmount(sku_);
    // Must come before the lowering below, as it ensures that balance - min_ is at least 1.
    if (balance <= min_) {
        return {};
    }
    // With a balance of 10, a floor of 3 and an amount of 9, 1 would be left, so val_ becomes 7.
    if (balance - val_ < min_) {
        val_ = balance - min_;
    }
    inventory->Consume(Tillora::SkuItem(static_cast<std::uint16_t>(sku_), val_),
                       Tillora::SkuTransactionContext("Script", "Script", Funnel::CreateDefault()));
    return {};
}

} // namespace Corvella::Story
