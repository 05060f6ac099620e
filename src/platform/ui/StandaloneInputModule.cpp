/*
 * Feeds the frame's touches, or the mouse when there are none, to the current event system as
 * pointer presses, moves and releases. Update applies the focus rule and then calls Process, which
 * subclasses can replace. Touches carry their own phase, while mouse presses and releases are
 * found by comparing the button with its state when last processed.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/engine/Application.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Engine::UI {
namespace {
// The pointer id of the mouse in the event system (touches use their finger ids).
constexpr std::int32_t MousePointerId = -1;
} // namespace

EventSystem* StandaloneInputModule::Events() {
    UISystem* ui = UISystem::Current();
    return ui ? &ui->Events() : nullptr;
}

bool StandaloneInputModule::ShouldIgnoreEventsOnNoFocus() const {
    switch (Application::Platform()) {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::LinuxPlayer:
        return true;
    default:
        return false;
    }
}

void StandaloneInputModule::Update() {
    if (!Application::IsFocused() && ShouldIgnoreEventsOnNoFocus()) {
        return;
    }
    Process();
}

void StandaloneInputModule::Process() {
    const bool usedEvent = SendUpdateEventToSelectedObject();
    const auto touches = TouchInput::Touches();
    for (const Touch& touch : touches) {
        // Indirect touches are not passed on, but they still count as touches below and so hold
        // back the mouse.
        if (touch.type != TouchType::Indirect) {
            ProcessTouch(touch);
        }
    }
    if (touches.empty() && TouchInput::Mouse().present) {
        ProcessMouseEvent();
    }
    // A used update event skips navigation, and a used move skips submit.
    if (sendNavigationEvents_ && !usedEvent && !SendMoveEventToSelectedObject()) {
        SendSubmitEventToSelectedObject();
    }
}

void StandaloneInputModule::ProcessTouch(const Touch& touch) {
    EventSystem* events = Events();
    if (events == nullptr) {
        return;
    }
    switch (touch.phase) {
    case TouchPhase::Began:
        events->PointerDown(touch.fingerId, touch.position);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        events->PointerUp(touch.fingerId, touch.position);
        break;
    // A resting finger is also sent as a move, so a held touch reaches the event system each
    // processed frame.
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        events->PointerMove(touch.fingerId, touch.position);
        break;
    }
}

void StandaloneInputModule::ProcessMouseEvent() {
    EventSystem* events = Events();
    if (events == nullptr) {
        return;
    }
    const MouseState& mouse = TouchInput::Mouse();
    if (mouse.pressed && !mouseWasPressed_) {
        events->PointerDown(MousePointerId, mouse.position);
    } else if (!mouse.pressed && mouseWasPressed_) {
        events->PointerUp(MousePointerId, mouse.position);
    } else if (mouse.pressed) {
        events->PointerMove(MousePointerId, mouse.position);
    }
    // Reached only when the mouse was processed with an event system present, so a button change
    // during a touch is noticed once the touches are gone.
    mouseWasPressed_ = mouse.pressed;
}

} // namespace Corvella::Engine::UI
