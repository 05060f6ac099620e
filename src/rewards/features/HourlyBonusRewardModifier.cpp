/*
 * Doubles the coins of a reward in place, paying for it with one inventory item. The coins are
 * looked up before the item is consumed, so the item is spent only when there is something to
 * double.
 */
#include "rewards/features/HourlyBonusRewardModifier.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

void HourlyBonusRewardModifier::Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) {
    if (reward.IsReadOnly()) {
        throw InvalidOperationException("The reward is read-only");
    }
    SkuItem coins;
    if (!reward.TryGetSkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)) {
        // Nothing to double: the player keeps the bonus for a reward with coins.
        return;
    }
    IPlayerInventory* inventory = inventory_ ? inventory_() : nullptr;
    if (inventory == nullptr || !inventory->Consume(SkuItem(static_cast<std::uint16_t>(SkuId::DoubleHourlyBonus), 1),
                                                    SkuTransactionContext("HourlyBonus", "HourlyBonus", funnel))) {
        return;
    }
    // Adds the amount read above once more: 500 coins become 1000.
    reward.Add(coins);
}

} // namespace Corvella::Tillora
