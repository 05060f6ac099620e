/*
 * Runs one input step: the selected object's update event, then touches, then the mouse, then
 * navigation. Once several fingers are down and one is over a UI object, the touches after the
 * first are ignored for that step.
 */
#include "ui/widgets/FirstTouchInputModule.h"

namespace Corvella::Widgets {

using Engine::UI::TouchInput;
using Engine::UI::TouchType;

void FirstTouchInputModule::Process() {
    const bool usedEvent = SendUpdateEventToSelectedObject();
    const auto touches = TouchInput::Touches();
    const auto count = static_cast<std::int32_t>(touches.size());
    std::int32_t processed = count;
    // Three touches with one over the UI leave processed at 1; with none over the UI all three
    // pass.
    if (count > 1) {
        if (Engine::UI::EventSystem* events = Events()) {
            for (std::int32_t id = 0; id < count; ++id) {
                if (events->IsPointerOverGameObject(id)) {
                    processed = 1;
                    break;
                }
            }
        }
    }
    for (std::int32_t i = 0; i < processed; ++i) {
        const auto& touch = touches[static_cast<std::size_t>(i)];
        if (touch.type != TouchType::Indirect) {
            ProcessTouch(touch);
        }
    }
    // The mouse is read only in a step without touches.
    if (count == 0 && TouchInput::Mouse().present) {
        ProcessMouseEvent();
    }
    // Submit is sent only if neither the update event nor the move event was used.
    if (SendNavigationEvents() && !usedEvent && !SendMoveEventToSelectedObject()) {
        SendSubmitEventToSelectedObject();
    }
}

} // namespace Corvella::Widgets
