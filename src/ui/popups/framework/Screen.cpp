/*
 * Switches a screen's visibility through its canvas group and slides it horizontally. A hiding
 * swipe ends in SetVisibility(false), but a showing one only moves the screen, so a hidden screen
 * also needs SetVisibility(true).
 */
#include "ui/popups/framework/Screen.h"

namespace Corvella::Larkspire {

void Screen::SetVisibility(bool isVisible) {
    Engine::UI::CanvasGroup* group = CG();
    group->SetAlpha(isVisible ? 1.0f : 0.0f);
    group->SetInteractable(isVisible);
    group->SetBlocksRaycasts(isVisible);
}

void Screen::StartSwipeAnimation(const TransitionInfo& transitionInfo, bool show, bool back, float duration) {
    Engine::UI::RectTransform* rect = RectT();
    if (rect == nullptr) {
        return;
    }
    const float width = rect->Size().x;
    // With width 800, a forward show runs 800 to 0 and a back hide 0 to 800.
    const float from = show ? (back ? -width : width) : 0.0f;
    const float to = show ? 0.0f : (back ? width : -width);
    Effects::UIAnimation& swipe = Effects::UIAnimation::PositionX(*rect, from, to, duration);
    swipe.style = transitionInfo.animationStyle;
    swipe.animationCurve = transitionInfo.animationCurve;
    swipe.startOnFirstFrame = true;
    if (show) {
        swipe.SetOnAnimationFinished(nullptr);
    } else {
        // The screen may be destroyed before the swipe ends; the callback then finds null and does
        // nothing.
        Engine::ObjectPtr<Screen> self(this);
        swipe.SetOnAnimationFinished([self](Engine::GameObject*) {
            if (Screen* screen = self.Get()) {
                screen->SetVisibility(false);
            }
        });
    }
    swipe.Play();
}

} // namespace Corvella::Larkspire
