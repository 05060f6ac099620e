/*
 * Passes one item to two cells, so that the resting and the flying one look the same, and starts
 * the award effect on request. Each method checks its references, so a view may leave out either
 * cell or the effect.
 */
#include "ui/items/rewards/RewardSkuItem.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

// The copied references still name the source's objects; the remap points them at the clone's own.
void RewardSkuItem::OnCloned(const Engine::CloneMap& map) {
    _genericUISkuItemStatic.Reset(map.Remap(_genericUISkuItemStatic.Get()));
    _genericUISkuItemReward.Reset(map.Remap(_genericUISkuItemReward.Get()));
    _awardEffect.Reset(map.Remap(_awardEffect.Get()));
}

void RewardSkuItem::SetFromSkuAssets(SkuId sku, std::int32_t amount, GenericSKUItemParamPtr parameters) {
    for (GenericUISkuItem* cell : {_genericUISkuItemStatic.Get(), _genericUISkuItemReward.Get()}) {
        if (cell != nullptr) {
            cell->SetFromSkuAssets(sku, amount, parameters);
        }
    }
}

void RewardSkuItem::SetStartParams() {
    for (GenericUISkuItem* cell : {_genericUISkuItemStatic.Get(), _genericUISkuItemReward.Get()}) {
        if (cell != nullptr) {
            cell->SetStartParams();
        }
    }
}

Engine::UI::Image* RewardSkuItem::SetBundleImage() {
    GenericUISkuItem* cell = _genericUISkuItemStatic.Get();
    return cell != nullptr ? cell->SetBundleImage() : nullptr;
}

std::int32_t RewardSkuItem::CellAmount(std::int64_t amount) noexcept {
    // Saturates where a plain cast would wrap: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void RewardSkuItem::PlayReward() {
    if (Effects::BaseEffect* effect = _awardEffect.Get()) {
        effect->Play();
    }
}

} // namespace Corvella::Tillora
