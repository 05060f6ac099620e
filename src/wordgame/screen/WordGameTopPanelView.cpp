/*
 * Awake captures the dropdown's height before its first UpdateView, because UpdateView overwrites
 * that height with the stored offset. Each later safe-area notice repeats the same placement and
 * leaves horizontal positions alone.
 */
#include "wordgame/screen/WordGameTopPanelView.h"

namespace Corvella::Tillora::Presentation {

void WordGameTopPanelView::Awake() {
    mainRect_.Reset(RectT());
    if (Engine::UI::SafeArea* area = safeArea.Get()) {
        if (const Engine::UI::RectTransform* dropdown = featuresDropdown.Get()) {
            // The cast drops the fraction: a height of -12.7 is kept, and later written back, as
            // -12.
            dropdownOffset_ = static_cast<std::int32_t>(dropdown->AnchoredPosition().y);
        }
        Engine::ObjectPtr<WordGameTopPanelView> self(this);
        applied_ = area->Applied().Subscribe([self] {
            if (WordGameTopPanelView* view = self.Get()) {
                view->UpdateView();
            }
        });
    }
    UpdateView();
}

void WordGameTopPanelView::UpdateView() {
    if (Engine::UI::RectTransform* rect = mainRect_.Get()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
    }
    if (Engine::UI::RectTransform* dropdown = featuresDropdown.Get()) {
        dropdown->SetAnchoredPosition({dropdown->AnchoredPosition().x, static_cast<float>(dropdownOffset_)});
    }
}

} // namespace Corvella::Tillora::Presentation
