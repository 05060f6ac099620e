/*
 * Builds the text in two branches, because a letter's amount is an id and must not be printed as a
 * count.
 */
#include "rewards/RewardItemText.h"

#include "player/skus/SkuId.h"
#include "ui/items/sku/SkuCounterText.h"

namespace Corvella::Tillora {

std::string RewardItemText(const SkuItem& item) {
    if (item.Sku == static_cast<std::uint16_t>(SkuId::WeeklyBonusLetter)) {
        // Ids below 1, such as the placeholder -2, give empty text.
        return item.Amount < 1 ? std::string() : "+1 " + std::string(GetName(SkuId::WeeklyBonusLetter));
    }
    return "+" + SkuCounterText::Grouped(item.Amount, SkuCounterText::CurrentCulture().get()) + " " +
           std::string(GetName(static_cast<SkuId>(item.Sku)));
}

} // namespace Corvella::Tillora
