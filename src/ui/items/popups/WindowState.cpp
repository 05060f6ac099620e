/*
 * Switches a window on or off and runs one opacity fade for it. SetState owns the fade through
 * fadeTween_, which it stops and replaces on each call; Init touches just the window object and
 * leaves opacity and a running fade alone.
 */
#include "ui/items/popups/WindowState.h"

#include "ui/effects/BaseEffect.h"
#include "ui/effects/TweenerExtensions.h"

#include "platform/tween/TweenManager.h"

namespace Corvella::Tillora {

void WindowState::Init() {
    if (Engine::GameObject* window = windowObject.Get()) {
        window->SetActive(false);
    }
}

void WindowState::SetState(bool on) {
    // Stopping comes first, because an old fade left running would keep writing its own opacity
    // over the new one.
    Effects::TweenerExtensions::KillAndClear(fadeTween_);
    if (Engine::GameObject* window = windowObject.Get()) {
        window->SetActive(on);
    }
    Engine::UI::CanvasGroup* group = canvasGroup.Get();
    // Without a group the window still switches; there is just no fade.
    if (group == nullptr) {
        return;
    }
    const float target = on ? 1.0f : 0.0f;
    // The fade restarts from the far end: turning off at opacity 0.4 jumps to 1 before going down
    // to 0.
    group->SetAlpha(on ? 0.0f : 1.0f);
    // The callbacks capture this copy and not the WindowState, so they do not depend on its
    // lifetime, and they test the pointer before touching the group.
    Engine::ObjectPtr<Engine::UI::CanvasGroup> held = canvasGroup;
    fadeTween_ = Effects::BaseEffect::Tweens()
                     .To<float>([held] { return held ? held->Alpha() : 0.0f; },
                                [held](float value) {
                                    if (held) {
                                        held->SetAlpha(value);
                                    }
                                },
                                target, durationTransition)
                     .SetDelay(delayTransition)
                     .SetTarget(group)
                     .OnComplete([held, target] {
                         if (held) {
                             held->SetAlpha(target);
                         }
                     });
}

} // namespace Corvella::Tillora
