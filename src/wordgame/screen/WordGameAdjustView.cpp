/*
 * Divides a panel's height between the grid and the wheel and scales the wheel by the screen's
 * proportions. SetSize does the work, run when the safe area is applied or a PanelResizeByRect
 * sees its dimensions change.
 */
#include "wordgame/screen/WordGameAdjustView.h"

#include "platform/engine/Screen.h"

namespace Corvella::Tillora::Presentation {

void WordGameAdjustView::Awake() {
    if (Engine::UI::SafeArea* area = safearea.Get()) {
        Engine::ObjectPtr<WordGameAdjustView> self(this);
        // The subscription is kept in a member, and the handler checks its pointer before using
        // the view.
        applied_ = area->Applied().Subscribe([self] {
            if (WordGameAdjustView* view = self.Get()) {
                view->SetSize();
            }
        });
    }
}

void WordGameAdjustView::SetSize() {
    const float width = static_cast<float>(Engine::Screen::Width());
    // A zero width gives ratio 0 instead of a division by zero.
    const float ratio = width > 0 ? static_cast<float>(Engine::Screen::Height()) / width : 0.0f;
    const float scale = ratio >= TallRatio ? wheelScaleTall : wheelScaleShort;
    Engine::UI::RectTransform* wheel = wheelRect.Get();
    if (Engine::UI::RectTransform* grid = gridRect.Get()) {
        const Engine::UI::RectTransform* parent = ParentRect.Get();
        const auto parentHeight = static_cast<std::int32_t>(parent ? parent->Size().y : 0.0f);
        // This is the wheel's unscaled height; the scale set below does not enter it.
        const auto wheelHeight = static_cast<std::int32_t>(wheel ? wheel->Size().y : 0.0f);
        grid->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical,
                                        static_cast<float>(parentHeight - (wheelHeight + WheelGap)));
    }
    if (wheel != nullptr) {
        wheel->SetLocalScale({scale, scale, scale});
    }
}

void PanelResizeByRect::OnRectTransformDimensionsChange() {
    if (WordGameAdjustView* view = panelSizeDependOfParent.Get()) {
        view->SetSize();
    }
}

} // namespace Corvella::Tillora::Presentation
