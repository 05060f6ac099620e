/*
 * Fills the item slots and plus signs of a gift tooltip and refreshes their layout. Setup hands
 * bundle items to slots in order, then passes the number actually drawn to PlusSetup; PresentText
 * relies on the active flags that Setup leaves on the slots. Setup does not refresh the layout:
 * UpdateUI does that, differently in each subclass, so it belongs after the slots are filled.
 */
#include "ui/items/tooltips/TooltipGridView.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutUtility.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

using Engine::UI::Canvas;
using Engine::UI::LayoutRebuilder;

TooltipGridBase::TooltipGridBase(const TooltipGridBase& other)
    : Behaviour(other), ITextPresentable(other), uISkuItems(other.uISkuItems), pluses(other.pluses),
      itemsGrid(other.itemsGrid), plusGrid(other.plusGrid) {}

// The copied vectors hold the original's slots and signs, so each element is remapped in place
// along with the two groups.
void TooltipGridBase::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    for (auto& item : uISkuItems) {
        item.Reset(map.Remap(item.Get()));
    }
    for (auto& plus : pluses) {
        plus.Reset(map.Remap(plus.Get()));
    }
    itemsGrid.Reset(map.Remap(itemsGrid.Get()));
    plusGrid.Reset(map.Remap(plusGrid.Get()));
}

void TooltipGridBase::Setup(const SkuBundle* giftBundle) {
    if (giftBundle == nullptr) {
        return;
    }
    for (auto& item : uISkuItems) {
        if (UISkuItem* view = item.Get()) {
            view->GetGameObject()->SetActive(false);
        }
    }
    std::size_t next = 0;
    int shown = 0;
    for (const SkuItem& item : giftBundle->AsEnumerable()) {
        if (next >= uISkuItems.size()) {
            break;
        }
        // The index moves on even for a null slot, whose item is then not drawn, while shown
        // counts drawn items only. With slots {A, null, C} and three items, shown ends at 2 and
        // one sign is requested.
        UISkuItem* view = uISkuItems[next++].Get();
        if (view == nullptr) {
            continue;
        }
        view->GetGameObject()->SetActive(true);
        view->SetFromSkuAssets(static_cast<SkuId>(item.Sku), static_cast<std::int32_t>(item.Amount));
        ++shown;
    }
    PlusSetup(shown);
}

void TooltipGridBase::PlusSetup(int items) {
    for (auto& plus : pluses) {
        if (Engine::GameObject* sign = plus.Get()) {
            sign->SetActive(false);
        }
    }
    // With 3 signs, 4 items give n = 3 and light them all, 5 items give n = 4 and light none, and
    // 0 items give -1. The size is cast to int so that -1 is not compared as a huge unsigned
    // value.
    const int n = items - 1;
    if (n >= 1 && n <= static_cast<int>(pluses.size())) {
        for (int i = 0; i < n; ++i) {
            if (Engine::GameObject* sign = pluses[static_cast<std::size_t>(i)].Get()) {
                sign->SetActive(true);
            }
        }
    }
}

void TooltipGridBase::MarkGroups() {
    for (Engine::UI::RectTransform* group : {itemsGrid.Get(), plusGrid.Get()}) {
        if (group != nullptr) {
            LayoutRebuilder::MarkLayoutForRebuild(*group);
        }
    }
}

std::vector<std::string> TooltipGridBase::PresentText() const {
    std::string line;
    for (const auto& item : uISkuItems) {
        const UISkuItem* view = item.Get();
        if (view == nullptr || !view->GetGameObject()->ActiveSelf()) {
            continue;
        }
        std::string text;
        for (const std::string& part : view->PresentText()) {
            text += (text.empty() ? "" : " ") + part;
        }
        line += (line.empty() ? "" : " + ") + text;
    }
    if (line.empty()) {
        return {};
    }
    return {line};
}

void TooltipGridView::UpdateUI() {
    // The grid can be gone when the delay ends, so the callback holds an ObjectPtr and checks it
    // before use.
    Engine::ObjectPtr<TooltipGridView> self(this);
    Popups::PopupEnvironment::CallAfter(RefreshDelaySeconds, [self] {
        TooltipGridView* grid = self.Get();
        if (grid == nullptr) {
            return;
        }
        Canvas::ForceUpdateCanvases();
        grid->MarkGroups();
        Canvas::ForceUpdateCanvases();
        for (Engine::UI::RectTransform* group : {grid->itemsGrid.Get(), grid->plusGrid.Get()}) {
            if (group != nullptr) {
                LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
            }
        }
        Canvas::ForceUpdateCanvases();
    });
}

void SeasonalItemTooltipGridView::UpdateUI() {
    MarkGroups();
    Canvas::ForceUpdateCanvases();
}

} // namespace Corvella::Tillora
