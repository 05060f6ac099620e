/*
 * Recomputes a panel's height from another rectangle, and does nothing while either one is
 * missing.
 */
#include "wordgame/screen/PanelSizeDependOfParent.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

void PanelSizeDependOfParent::SetSize() {
    Engine::UI::RectTransform* own = RectT();
    const Engine::UI::RectTransform* parent = ParentRect.Get();
    if (own == nullptr || parent == nullptr) {
        return;
    }
    // The fraction is dropped before scaling: a height of 101.9 with a share of 0.5 gives 50.5.
    const auto parentHeight = static_cast<std::int32_t>(parent->Size().y);
    own->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, percentOfSize * static_cast<float>(parentHeight));
}

void CallPanelSizeChange::OnRectTransformDimensionsChange() {
    if (PanelSizeDependOfParent* panel = panelSizeDependOfParent.Get()) {
        panel->SetSize();
    }
}

} // namespace Corvella::Tillora::Presentation
