#pragma once

// A grid that makes one SKU item view per bundle item under one parent, of the simple kind (`OldBased`,
// at most `maxCountGrid` views) or the configurable kind (`Generic`, drawn with the shared look record and not
// capped). Each view's object is named after its SKU. The views live until the next Initialise.
//
// Layout component "ItemGridLayoutController": currentFlow ("OldBased" or "Generic"), maxCountGrid; paths
// itemPrefab (a UISkuItem), itemGenericPrefab (a GenericUISkuItem), grid (the parent), grids (list).

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuItem.h"
#include "ui/items/sku/GenericSKUItemParam.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/items/sku/UISkuItem.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

enum class ItemsFlow : std::int32_t { OldBased = 0, Generic = 1 };

class ItemGridLayoutController : public Engine::Behaviour {
public:
    ItemGridLayoutController() = default;
    ItemGridLayoutController(const ItemGridLayoutController& other);

    ItemsFlow CurrentFlow = ItemsFlow::OldBased;
    Engine::ObjectPtr<UISkuItem> itemPrefab;
    Engine::ObjectPtr<GenericUISkuItem> itemGenericPrefab;
    GenericSkuItemParamsSO genericSkuItemParamsSO;
    std::int32_t maxCountGrid = 4;
    Engine::ObjectPtr<Engine::Transform> grid;
    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> Grids;

    void Initialise();
    // The new view's transform, or null when none was made.
    Engine::Transform* AddItemToGrid(SkuItem sku, std::int32_t amount);
    void ForceUIRebuild();

    const std::vector<Engine::ObjectPtr<UISkuItem>>& Items() const noexcept { return skuGrid_; }
    const std::vector<Engine::ObjectPtr<GenericUISkuItem>>& GenericItems() const noexcept { return skuGridGeneric_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::GameObject* Parent() const { return grid ? grid->GetGameObject() : nullptr; }

    std::vector<Engine::ObjectPtr<UISkuItem>> skuGrid_;
    std::vector<Engine::ObjectPtr<GenericUISkuItem>> skuGridGeneric_;
};

} // namespace Corvella::Tillora
