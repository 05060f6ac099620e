/*
 * Lifts a canvas to another sorting order and later puts it back. SetLayer takes a snapshot before
 * changing anything, and Restore uses and then drops it. Both look the canvas up afresh and do
 * nothing without one.
 */
#include "wordgame/screen/UISortingChangeble.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

Engine::UI::Canvas* UISortingChangeble::TargetCanvas() const {
    return GetGameObject()->GetComponentInParent<Engine::UI::Canvas>(true);
}

void UISortingChangeble::SetLayer(const std::string& layerName, std::int32_t order, const std::string& name) {
    (void)name;
    Engine::UI::Canvas* canvas = TargetCanvas();
    if (canvas == nullptr) {
        return;
    }
    // Repeated calls keep the first snapshot: from order 0, SetLayer with 5 and then 9 still
    // restores 0.
    if (!saved_) {
        saved_ = Saved{canvas->OverrideSorting(), canvas->SortingOrder(), layerName_};
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    layerName_ = layerName;
}

void UISortingChangeble::Restore() {
    Engine::UI::Canvas* canvas = TargetCanvas();
    if (canvas == nullptr) {
        return;
    }
    if (saved_ && saved_->overrideSorting) {
        canvas->SetSortingOrder(saved_->order);
        layerName_ = saved_->layerName;
    } else {
        canvas->SetOverrideSorting(customSortings);
        if (saved_) {
            canvas->SetSortingOrder(saved_->order);
        }
        layerName_.clear();
    }
    saved_.reset();
}

} // namespace Corvella::Tillora::Presentation
