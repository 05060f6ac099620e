#pragma once

// Fills one or two rows of grid items from a template: each added SKU becomes a copy of the template under
// the cell parent (or the first or second line), named after the SKU. Main thread only.

#include "platform/engine/Behaviour.h"
#include "ui/items/grid/GenericSKUGridItem.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class TargetItemGridController : public Engine::Behaviour {
public:
    TargetItemGridController() = default;
    TargetItemGridController(const TargetItemGridController& other);

    Engine::ObjectPtr<GenericSKUGridItem> _itemPrefab;
    Engine::ObjectPtr<Engine::GameObject> _line1Grid;
    Engine::ObjectPtr<Engine::GameObject> _line2Grid;
    Engine::ObjectPtr<Engine::GameObject> _cellGrid;
    // Handed to every item made.
    std::shared_ptr<const IPlayerInventory> inventory;

    // Destroys every created item and empties the list.
    void Initialise();
    // A new item for the SKU: under the cell parent when set, else line 1 for grid index 0 and line 2 otherwise.
    Engine::Transform* AddTargetItemToGrid(const SkuAsset& skuAsset, std::int32_t amount, std::int32_t gridIndex);
    // Item i shows its real balance after i x delay seconds.
    void SetRealAmountBySku(float delay);

    const std::vector<Engine::ObjectPtr<GenericSKUGridItem>>& Items() const noexcept { return _skuGrid; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<GenericSKUGridItem>> _skuGrid;
};

} // namespace Corvella::Tillora
