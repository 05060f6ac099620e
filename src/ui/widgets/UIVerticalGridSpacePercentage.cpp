/*
 * Derives a list's spacing and vertical position from the height of a fill rectangle, applies them
 * to the layout group and, while the component is active, starts a coroutine that calls
 * MarkToRebuild after a delay.
 */
#include "ui/widgets/UIVerticalGridSpacePercentage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Corvella::Widgets {

void UIVerticalGridSpacePercentage::SetNew() {
    Engine::UI::RectTransform* fill = _fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    const float h = fill->GetRect().height;
    // The upper limit is raised to the lower one when needed, since std::clamp requires ordered
    // limits. With the default limits a height of 1600 gives spacing 80 and y of about 53.3; a
    // height of 1500 gives spacing 30 and y 20, which is below MinLift and becomes 0.
    _currentGridSpace = std::clamp((h - BaseHeight) * 0.5f, _minGridSpace, std::max(_minGridSpace, _maxGridSpace));
    const float y = std::clamp((h - BaseHeight) / 3.0f, _minYPos, std::max(_minYPos, _maxYPos));
    _currentYPos = y < MinLift ? 0.0f : y;
    Engine::UI::VerticalLayoutGroup* grid = _grid.Get();
    if (grid != nullptr) {
        grid->SetSpacing(_currentGridSpace);
        if (Engine::UI::RectTransform* rect = grid->RectT()) {
            rect->SetAnchoredPosition({0.0f, _currentYPos});
        }
    }
    if (IsActiveAndEnabled()) {
        StartCoroutine([this]() -> Engine::Routine {
            Engine::WaitForSeconds wait{RebuildDelay};
            co_await wait;
            MarkToRebuild();
        });
    }
}

void UIVerticalGridSpacePercentage::MarkToRebuild() {
    // Tested again because the component may have been disabled during the delay.
    if (!IsActiveAndEnabled()) {
        return;
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (Engine::UI::RectTransform* canvas = _canvas.Get()) {
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*canvas);
    }
    // The group's rectangle is marked separately, so a missing canvas does not prevent it.
    if (Engine::UI::VerticalLayoutGroup* grid = _grid.Get(); grid != nullptr && grid->RectT() != nullptr) {
        Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*grid->RectT());
    }
}

void UIVerticalGridSpacePercentage::OnCloned(const Engine::CloneMap& map) {
    _canvas.Reset(map.Remap(_canvas.Get()));
    _fillRect.Reset(map.Remap(_fillRect.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
}

} // namespace Corvella::Widgets
