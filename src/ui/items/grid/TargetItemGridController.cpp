/*
 * Builds item copies from one template and keeps them in creation order in _skuGrid, the list that
 * adding, clearing and the balance update share. Adding appends and never removes, so a refill
 * starts with Initialise.
 */
#include "ui/items/grid/TargetItemGridController.h"

namespace Corvella::Tillora {

// _skuGrid is left out of the copy, so a clone starts with an empty list and its Initialise cannot
// destroy items the source made.
TargetItemGridController::TargetItemGridController(const TargetItemGridController& other)
    : Engine::Behaviour(other), _itemPrefab(other._itemPrefab), _line1Grid(other._line1Grid),
      _line2Grid(other._line2Grid), _cellGrid(other._cellGrid), inventory(other.inventory) {}

void TargetItemGridController::OnCloned(const Engine::CloneMap& map) {
    _itemPrefab.Reset(map.Remap(_itemPrefab.Get()));
    _line1Grid.Reset(map.Remap(_line1Grid.Get()));
    _line2Grid.Reset(map.Remap(_line2Grid.Get()));
    _cellGrid.Reset(map.Remap(_cellGrid.Get()));
}

void TargetItemGridController::Initialise() {
    for (auto& item : _skuGrid) {
        if (item) {
            Engine::Object::DestroyImmediate(item->GetGameObject());
        }
    }
    _skuGrid.clear();
}

Engine::Transform* TargetItemGridController::AddTargetItemToGrid(const SkuAsset& skuAsset, std::int32_t amount,
                                                                 std::int32_t gridIndex) {
    if (!_itemPrefab) {
        return nullptr;
    }
    Engine::GameObject* parent = _cellGrid ? _cellGrid.Get() : (gridIndex == 0 ? _line1Grid.Get() : _line2Grid.Get());
    Engine::GameObject* go = Engine::GameObject::Instantiate(*_itemPrefab->GetGameObject(), parent);
    go->SetActive(true);
    auto* item = go->GetComponent<GenericSKUGridItem>();
    // The inventory goes in before SetupItem, so the item already holds it during its setup.
    item->inventory = inventory;
    item->SetupItem(&skuAsset, amount);
    go->SetName(std::string(GetName(skuAsset.sku)));
    _skuGrid.emplace_back(item);
    return go->GetTransform();
}

void TargetItemGridController::SetRealAmountBySku(float delay) {
    for (std::size_t i = 0; i < _skuGrid.size(); ++i) {
        if (_skuGrid[i]) {
            // The list index sets the wait: with a delay of 0.2, items 0, 1 and 2 get 0, 0.2 and
            // 0.4 seconds. An empty entry still uses up its step.
            _skuGrid[i]->SetRealAmountFromInventory(static_cast<float>(i) * delay);
        }
    }
}

} // namespace Corvella::Tillora
