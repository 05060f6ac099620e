#include "rewards/RewardItemText.h"

#include "player/skus/SkuId.h"
#include "ui/items/sku/SkuCounterText.h"

namespace Corvella::Tillora {

std::string RewardItemText(const SkuItem& item) {
    return "+" + SkuCounterText::Grouped(item.Amount, SkuCounterText::CurrentCulture().get()) + " " +
           std::string(GetName(static_cast<SkuId>(item.Sku)));
}

} // namespace Corvella::Tillora
