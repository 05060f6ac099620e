#pragma once

// A window inside a popup that fades between shown and hidden (the invite-gifts popup keeps one for its gift
// list and one for the state without gifts). Init hides the window object; SetState(on) switches the object
// at once (active exactly when on), starts the group opacity at 0 (on) or 1 (off) and fades it to 1 or 0 over
// `durationTransition` seconds after `delayTransition` seconds, ending on that value. A new SetState stops
// the running fade first. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Corvella::Tillora {

class WindowState {
public:
    bool started = false;
    float durationTransition = 0.2f;
    float delayTransition = 0.1f;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup;
    Engine::ObjectPtr<Engine::GameObject> windowObject;

    void Init();
    void SetState(bool on);
    // The fade is running.
    bool IsFading() const { return fadeTween_.IsActive(); }

private:
    Engine::Tween fadeTween_;
};

} // namespace Corvella::Tillora
