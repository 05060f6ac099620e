/*
 * Shows the leading marks of a row by hiding all of them and then switching on the first `count`.
 */
#include "store/badges/UIBadgeBoosterItemGridView.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

void UIBadgeBoosterItemGridView::OnCloned(const Engine::CloneMap& map) {
    for (auto& item : _itemsList) {
        item.Reset(map.Remap(item.Get()));
    }
}

void UIBadgeBoosterItemGridView::SetItemCount(std::int32_t count) {
    for (const auto& item : _itemsList) {
        Widgets::UISafeTool::SetSceneItemActive(item.Get(), false);
    }
    // Compared as signed 64-bit: with three marks, a count of 5 shows three and -1 shows none.
    for (std::size_t i = 0; i < _itemsList.size() && static_cast<std::int64_t>(i) < count; ++i) {
        Widgets::UISafeTool::SetSceneItemActive(_itemsList[i].Get(), true);
    }
}

} // namespace Corvella::Tillora
