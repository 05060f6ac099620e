#pragma once

// The engine's standard pointer input module: each frame it reads TouchInput and turns touches and the
// mouse into the event system's pointer presses, moves and releases. A touch is pressed when it begins,
// released when it ends or is cancelled, and moved otherwise; the mouse is handled the same way when no
// touch is present. On desktop systems it does nothing while the application has no focus. Subclasses
// replace the per-frame processing or the no-focus rule.
//
// The event system of this layer has no selection, navigation or submit events, so the steps that send
// them report "not used".

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TouchInput.h"

namespace Corvella::Engine::UI {

class StandaloneInputModule : public Behaviour {
public:
    StandaloneInputModule() = default;
    StandaloneInputModule(const StandaloneInputModule& other)
        : Behaviour(other), sendNavigationEvents_(other.sendNavigationEvents_) {}

    bool SendNavigationEvents() const noexcept { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool value) noexcept { sendNavigationEvents_ = value; }

    // The per-frame processing (run from Update unless the no-focus rule says otherwise).
    virtual void Process();

protected:
    void Update() override;
    // True on desktop systems (Windows, macOS, Linux): nothing is processed without focus there.
    virtual bool ShouldIgnoreEventsOnNoFocus() const;

    bool SendUpdateEventToSelectedObject() { return false; }
    bool SendMoveEventToSelectedObject() { return false; }
    bool SendSubmitEventToSelectedObject() { return false; }
    // One touch of this frame through the event system.
    void ProcessTouch(const Touch& touch);
    void ProcessMouseEvent();
    // The event system of the current UI layer, or null.
    static EventSystem* Events();

private:
    bool sendNavigationEvents_ = true;
    bool mouseWasPressed_ = false;
};

} // namespace Corvella::Engine::UI
