#pragma once

// A grid of SKU cells with an awarding effect: a bundle shows its items in the first cells, one item per cell
// in the bundle's order, and hides the other cells. The grid shows no more items than the cells its layout
// gives it; the items past the last cell are left out. Main thread only.

#include "platform/engine/Behaviour.h"
#include "player/skus/SkuBundle.h"
#include "ui/effects/BaseEffect.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <vector>

namespace Corvella::Tillora {

class RewardChestGrid : public Engine::Behaviour {
public:
    RewardChestGrid() = default;
    RewardChestGrid(const RewardChestGrid&) = default;

    Engine::ObjectPtr<Effects::BaseEffect> _awardingEffect;
    std::vector<Engine::ObjectPtr<GenericUISkuItem>> _genericUISkuItems;

    void SetupSkus(const SkuBundle& bundle);
    void PlayReward();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
