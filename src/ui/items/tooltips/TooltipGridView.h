#pragma once

// The rows of a gift tooltip: fixed item slots filled from a bundle (in SKU id order, items beyond the last
// slot left out) with a "+" sign between neighbours. Sign i stands between item i and item i + 1; one item
// shows no sign, and more items than signs + 1 show none. A null bundle leaves the grid as it was; every
// setup first hides all earlier slots and signs. The text front end reads the shown items joined by " + "
// ("Coins x100 + Hammer x2").
//
// TooltipGridView refreshes its layout 0.05 s after UpdateUI (rebuilding both layout groups at once);
// SeasonalItemTooltipGridView marks them for the next layout pass at once.
//
// Layout components "TooltipGridView" and "SeasonalItemTooltipGridView": paths uISkuItems (list of UISkuItem),
// pluses (list of objects), itemsGrid, plusGrid (rectangles).

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenText.h"
#include "player/skus/SkuBundle.h"
#include "ui/items/sku/UISkuItem.h"

#include <vector>

namespace Corvella::Tillora {

class TooltipGridBase : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    TooltipGridBase() = default;
    TooltipGridBase(const TooltipGridBase& other);

    std::vector<Engine::ObjectPtr<UISkuItem>> uISkuItems;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> pluses;
    Engine::ObjectPtr<Engine::UI::RectTransform> itemsGrid;
    Engine::ObjectPtr<Engine::UI::RectTransform> plusGrid;

    void Setup(const SkuBundle* giftBundle);
    void PlusSetup(int items);
    virtual void UpdateUI() = 0;

    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    // Marks both layout groups for rebuilding.
    void MarkGroups();
};

class TooltipGridView : public TooltipGridBase {
public:
    static constexpr float RefreshDelaySeconds = 0.05f;
    TooltipGridView() = default;
    TooltipGridView(const TooltipGridView&) = default;
    void UpdateUI() override;
};

class SeasonalItemTooltipGridView : public TooltipGridBase {
public:
    SeasonalItemTooltipGridView() = default;
    SeasonalItemTooltipGridView(const SeasonalItemTooltipGridView&) = default;
    void UpdateUI() override;
};

} // namespace Corvella::Tillora
