/*
 * Shows a bundle in cells that already exist, item i in cell i, while the award effect is played
 * separately through PlayReward.
 */
#include "ui/items/rewards/RewardChestGrid.h"

#include "platform/engine/GameObject.h"
#include "ui/items/rewards/RewardSkuItem.h"

#include <algorithm>

namespace Corvella::Tillora {

void RewardChestGrid::OnCloned(const Engine::CloneMap& map) {
    _awardingEffect.Reset(map.Remap(_awardingEffect.Get()));
    for (auto& cell : _genericUISkuItems) {
        cell.Reset(map.Remap(cell.Get()));
    }
}

void RewardChestGrid::SetupSkus(const SkuBundle& bundle) {
    // Every cell is hidden first, so that a smaller bundle leaves no cells of a larger one
    // showing.
    for (const auto& cell : _genericUISkuItems) {
        if (cell) {
            cell->GetGameObject()->SetActive(false);
        }
    }
    // Items beyond the cells are not shown: 6 items with 4 cells fill 4.
    const std::int32_t shown =
        std::min<std::int32_t>(bundle.Count(), static_cast<std::int32_t>(_genericUISkuItems.size()));
    for (std::int32_t i = 0; i < shown; ++i) {
        GenericUISkuItem* cell = _genericUISkuItems[static_cast<std::size_t>(i)].Get();
        // The item of a missing cell is skipped, not moved to the next one.
        if (cell == nullptr) {
            continue;
        }
        const SkuItem item = bundle[i];
        cell->GetGameObject()->SetActive(true);
        cell->SetFromSkuAssets(static_cast<SkuId>(item.Sku), RewardSkuItem::CellAmount(item.Amount), nullptr);
    }
}

void RewardChestGrid::PlayReward() {
    if (Effects::BaseEffect* effect = _awardingEffect.Get()) {
        effect->Play();
    }
}

} // namespace Corvella::Tillora
