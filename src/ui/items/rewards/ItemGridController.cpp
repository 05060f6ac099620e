/*
 * Adds item views to one of two lines and has the layout rebuilt shortly after. AddItemToGrid
 * takes the line from CurrentGrid, which goes by the number of views recorded so far, so a view is
 * recorded only after its line is chosen. Without Initialise between bundles, the earlier views
 * keep their places.
 */
#include "ui/items/rewards/ItemGridController.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutUtility.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

void RebuildGrids(const std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>>& grids) {
    for (const auto& grid : grids) {
        if (Engine::UI::RectTransform* rect = grid.Get()) {
            Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
}

// The made views are left out, so a copy's Initialise cannot destroy the views of its source.
ItemGridController::ItemGridController(const ItemGridController& other)
    : Behaviour(other), itemPrefab(other.itemPrefab), line1Grid(other.line1Grid), maxCountGrid1(other.maxCountGrid1),
      line2Grid(other.line2Grid), Grids(other.Grids) {}

void ItemGridController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    itemPrefab.Reset(map.Remap(itemPrefab.Get()));
    line1Grid.Reset(map.Remap(line1Grid.Get()));
    line2Grid.Reset(map.Remap(line2Grid.Get()));
    for (auto& grid : Grids) {
        grid.Reset(map.Remap(grid.Get()));
    }
}

void ItemGridController::Initialise() {
    for (auto& item : skuGrid_) {
        if (UISkuItem* view = item.Get()) {
            Engine::Object::Destroy(view->GetGameObject());
        }
    }
    skuGrid_.clear();
}

// The rebuild is delayed because the new view does not exist yet when the line is asked for; it
// does nothing if the grid is gone by then. With maxCountGrid1 at 4, counts 0 to 3 give the first
// line and the fifth view goes on the second.
Engine::UI::RectTransform* ItemGridController::CurrentGrid() {
    Engine::ObjectPtr<ItemGridController> self(this);
    Popups::PopupEnvironment::CallAfter(RebuildDelaySeconds, [self] {
        if (ItemGridController* grid = self.Get()) {
            grid->ForceUIRebuild();
        }
    });
    return static_cast<std::int32_t>(skuGrid_.size()) < maxCountGrid1 ? line1Grid.Get() : line2Grid.Get();
}

Engine::Transform* ItemGridController::AddItemToGrid(SkuItem sku, std::int32_t amount) {
    const UISkuItem* prefab = itemPrefab.Get();
    if (prefab == nullptr) {
        return nullptr;
    }
    Engine::UI::RectTransform* line = CurrentGrid();
    UISkuItem* view = Engine::GameObject::Instantiate(*prefab, line != nullptr ? line->GetGameObject() : nullptr);
    view->GetGameObject()->SetActive(true);
    view->SetFromSkuAssets(static_cast<SkuId>(sku.Sku), amount);
    skuGrid_.emplace_back(view);
    return view->GetGameObject()->GetTransform();
}

void ItemGridController::ForceUIRebuild() {
    RebuildGrids(Grids);
}

} // namespace Corvella::Tillora
