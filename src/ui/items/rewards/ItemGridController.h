#pragma once

// A grid of two lines that makes one simple SKU item view per bundle item: the first `maxCountGrid1` views go
// on the first line, every further one on the second. The views live until the next Initialise. Asking for
// the current line also schedules a layout rebuild 0.01 s later on the application root.
//
// Layout component "ItemGridController": paths itemPrefab (a UISkuItem), line1Grid, line2Grid (rectangles),
// grids (list of rectangle paths); number maxCountGrid1.

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuItem.h"
#include "ui/items/sku/UISkuItem.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class ItemGridController : public Engine::Behaviour {
public:
    static constexpr float RebuildDelaySeconds = 0.01f;

    ItemGridController() = default;
    ItemGridController(const ItemGridController& other);

    Engine::ObjectPtr<UISkuItem> itemPrefab;
    Engine::ObjectPtr<Engine::UI::RectTransform> line1Grid;
    std::int32_t maxCountGrid1 = 4;
    Engine::ObjectPtr<Engine::UI::RectTransform> line2Grid;
    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> Grids;

    void Initialise();
    // The new view's transform, or null without a template.
    Engine::Transform* AddItemToGrid(SkuItem sku, std::int32_t amount);
    Engine::UI::RectTransform* CurrentGrid();
    void ForceUIRebuild();

    const std::vector<Engine::ObjectPtr<UISkuItem>>& Items() const noexcept { return skuGrid_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::ObjectPtr<UISkuItem>> skuGrid_;
};

// Marks every rectangle for a layout rebuild and updates every canvas at once.
void RebuildGrids(const std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>>& grids);

} // namespace Corvella::Tillora
