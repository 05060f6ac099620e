/*
 * Makes item views of the kind CurrentFlow selects and rebuilds the layout at once. AddItemToGrid
 * records each view in the list of its kind; ForceUIRebuild goes through the generic list before
 * it rebuilds the rectangles, so what it does depends on which views are recorded by then.
 * Initialise empties both lists, whichever flow is set.
 */
#include "ui/items/rewards/ItemGridLayoutController.h"

#include "platform/engine/Debug.h"
#include "ui/items/rewards/ItemGridController.h"

namespace Corvella::Tillora {

// Settings and templates are copied but neither view list is, so the copy and its source never
// destroy each other's views.
ItemGridLayoutController::ItemGridLayoutController(const ItemGridLayoutController& other)
    : Behaviour(other), CurrentFlow(other.CurrentFlow), itemPrefab(other.itemPrefab),
      itemGenericPrefab(other.itemGenericPrefab), genericSkuItemParamsSO(other.genericSkuItemParamsSO),
      maxCountGrid(other.maxCountGrid), grid(other.grid), Grids(other.Grids) {}

void ItemGridLayoutController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    itemPrefab.Reset(map.Remap(itemPrefab.Get()));
    itemGenericPrefab.Reset(map.Remap(itemGenericPrefab.Get()));
    grid.Reset(map.Remap(grid.Get()));
    for (auto& rect : Grids) {
        rect.Reset(map.Remap(rect.Get()));
    }
}

void ItemGridLayoutController::Initialise() {
    for (auto& item : skuGrid_) {
        // A view destroyed elsewhere reads as null here and is skipped.
        if (UISkuItem* view = item.Get()) {
            Engine::Object::Destroy(view->GetGameObject());
        }
    }
    for (auto& item : skuGridGeneric_) {
        if (GenericUISkuItem* view = item.Get()) {
            Engine::Object::Destroy(view->GetGameObject());
        }
    }
    skuGrid_.clear();
    skuGridGeneric_.clear();
}

Engine::Transform* ItemGridLayoutController::AddItemToGrid(SkuItem sku, std::int32_t amount) {
    // Only simple views are counted: with maxCountGrid at 4, the fifth simple view is refused with
    // null and no rebuild, while generic views do not bring the count nearer to the limit.
    if (static_cast<std::int32_t>(skuGrid_.size()) >= maxCountGrid) {
        return nullptr;
    }
    const auto id = static_cast<SkuId>(sku.Sku);
    switch (CurrentFlow) {
    case ItemsFlow::Generic: {
        const GenericUISkuItem* prefab = itemGenericPrefab.Get();
        if (prefab == nullptr) {
            Engine::Debug::LogError("_itemGenericPrefab is NULL", this);
            ForceUIRebuild();
            return nullptr;
        }
        GenericUISkuItem* view = Engine::GameObject::Instantiate(*prefab, Parent());
        view->GetGameObject()->SetActive(true);
        ForceUIRebuild();
        view->SetFromSkuAssets(id, amount, genericSkuItemParamsSO.GenericSKUItemParam);
        view->GetGameObject()->SetName(std::string(GetName(id)));
        skuGridGeneric_.emplace_back(view);
        // The rebuild before this one ran while the view was not yet in the list; this one also
        // applies SetStartParams to the new view, now that it has its look and amount.
        ForceUIRebuild();
        return view->GetGameObject()->GetTransform();
    }
    case ItemsFlow::OldBased: {
        const UISkuItem* prefab = itemPrefab.Get();
        if (prefab == nullptr) {
            Engine::Debug::LogError("_itemPrefab is NULL", this);
            ForceUIRebuild();
            return nullptr;
        }
        UISkuItem* view = Engine::GameObject::Instantiate(*prefab, Parent());
        view->GetGameObject()->SetActive(true);
        view->SetFromSkuAssets(id, amount);
        skuGrid_.emplace_back(view);
        view->GetGameObject()->SetName(std::string(GetName(id)));
        ForceUIRebuild();
        return view->GetGameObject()->GetTransform();
    }
    }
    // Reached only when CurrentFlow holds neither of the two named values.
    ForceUIRebuild();
    return nullptr;
}

void ItemGridLayoutController::ForceUIRebuild() {
    for (auto& item : skuGridGeneric_) {
        if (GenericUISkuItem* view = item.Get()) {
            // Start parameters are set before the rectangles are rebuilt, so the layout pass works
            // on views that already have them.
            view->SetStartParams();
        }
    }
    RebuildGrids(Grids);
}

} // namespace Corvella::Tillora
