#pragma once

// One row of a personal offer's items: it creates a generic SKU item per SKU from its template under its
// layout's content, draws the SKU with the row's shared look parameters and places it on the layout's next
// slot. Main thread only.

#include "platform/engine/Behaviour.h"
#include "player/skus/SkuItem.h"
#include "ui/items/bundles/UIDynamicBundleDefaultLayout.h"
#include "ui/items/sku/GenericSKUItemParam.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class UIPersonalOfferBundleGrid : public Engine::Behaviour {
public:
    UIPersonalOfferBundleGrid() = default;
    UIPersonalOfferBundleGrid(const UIPersonalOfferBundleGrid&) = default;

    // Scene references: the item template, the dynamic layout, the two line containers, the shared look.
    Engine::ObjectPtr<GenericUISkuItem> _itemTemplate;
    Engine::ObjectPtr<UIDynamicBundleDefaultLayout> bundleLayout;
    Engine::ObjectPtr<Engine::GameObject> _line1;
    Engine::ObjectPtr<Engine::GameObject> _line2;
    std::shared_ptr<const GenericSkuItemParamsSO> _params;
    // How many items the first line holds before the second one is used.
    std::int32_t _maxCountGrid1 = 4;

    // Hides both lines, destroys every item it created and empties its list.
    void Initialise();
    // Creates, draws and places one item (the scaled flag has no effect).
    GenericUISkuItem* AddItemToGrid(SkuItem item, std::int32_t amount, bool scaled);
    // Selects the layout for the count and places the existing items again in order.
    void RefreshSkuPositions(std::int32_t count);
    // Re-runs the layout pass of every item 0.01 s later (UpdateSkuGrids), unless the shared look runs it at every
    // setup.
    void ForceUIRebuild();
    // Puts every created item back to its start parameters.
    void UpdateSkuGrids();
    // The line the next item goes to, activated: the first while it holds fewer items than _maxCountGrid1, else
    // the second (null when that line is not set).
    Engine::Transform* CurrentGrid();

    const std::vector<Engine::ObjectPtr<GenericUISkuItem>>& Items() const noexcept { return items_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    GenericSKUItemParamPtr Params() const;

    std::vector<Engine::ObjectPtr<GenericUISkuItem>> items_;
};

} // namespace Corvella::Tillora
