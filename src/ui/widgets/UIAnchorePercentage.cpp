/*
 * Scales a rectangle from a recorded position and canvas size. SetNewPositions works from that
 * record and not from the rectangle's present position, so repeating it at the same canvas size
 * gives the same result.
 */
#include "ui/widgets/UIAnchorePercentage.h"

namespace Corvella::Widgets {

void UIAnchorePercentage::SetNewPositions() {
    Engine::UI::RectTransform* canvas = _canvas.Get();
    Engine::UI::RectTransform* rect = _rect.Get();
    // Without a recorded reference size there is nothing to scale against.
    if (canvas == nullptr || rect == nullptr || storedScreenParams.x == 0.0f || storedScreenParams.y == 0.0f) {
        return;
    }
    currentScreenParams = canvas->GetRect().Size();
    // A stored size of 1000 x 2000 and a canvas of 1500 x 2000 give (1.5, 1): position (100, 40)
    // becomes (150, 40), and the scale is (1.5, 1, 1), or (1.5, 1.5, 1) when uniform.
    percentages = {currentScreenParams.x / storedScreenParams.x, currentScreenParams.y / storedScreenParams.y};
    newPositions = {percentages.x * oldPositions.x, percentages.y * oldPositions.y};
    rect->SetAnchoredPosition(newPositions);
    rect->SetLocalScale({percentages.x, uniform ? percentages.x : percentages.y, 1.0f});
}

void UIAnchorePercentage::GetCurrentOffcet() {
    Engine::UI::RectTransform* canvas = _canvas.Get();
    Engine::UI::RectTransform* rect = _rect.Get();
    if (canvas == nullptr || rect == nullptr) {
        return;
    }
    oldPositions = rect->AnchoredPosition();
    storedScreenParams = canvas->GetRect().Size();
}

void UIAnchorePercentage::OnCloned(const Engine::CloneMap& map) {
    _canvas.Reset(map.Remap(_canvas.Get()));
    _rect.Reset(map.Remap(_rect.Get()));
}

} // namespace Corvella::Widgets
