/*
 * Turns the frame's touch or mouse state into exit, press and release notices for colliders. Each
 * Step finds the collider under the pointer, compares it with the one remembered in over_, and
 * then compares the button state with wasDown_, so a notice marks a change and is not repeated
 * while nothing changes.
 */
#include "platform/physics/ColliderPointerInput.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/TouchInput.h"

#include <memory>

namespace Corvella::Engine {

EventSubscription ColliderPointerInput::Install(EngineRuntime& runtime) {
    auto input = std::make_shared<ColliderPointerInput>();
    // The lambda shares ownership of the input, which keeps over_, pressed_ and wasDown_ alive
    // from one frame to the next.
    return runtime.AddFrameSystem(FramePhase::EarlyUpdate, [input] { input->Step(); });
}

void ColliderPointerInput::Step() {
    const auto& touches = UI::TouchInput::Touches();
    const UI::MouseState& mouse = UI::TouchInput::Mouse();
    bool present = false;
    bool down = false;
    Vector2 screen{};
    if (!touches.empty()) {
        present = true;
        screen = touches.front().position;
        // A touch that ended this frame still gives a position but counts as up, so the release is
        // seen while the touch is still listed.
        down = touches.front().phase != UI::TouchPhase::Ended && touches.front().phase != UI::TouchPhase::Canceled;
    } else if (mouse.present) {
        present = true;
        screen = mouse.position;
        down = mouse.pressed;
    }

    // Stays null without a pointer or main camera, which makes the previous collider get its exit.
    Collider2D* over = nullptr;
    if (const Camera* camera = Camera::Main(); present && camera != nullptr) {
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        over = Physics2D::NearestAt({world.x, world.y});
    }
    if (Collider2D* previous = over_.Get(); previous != nullptr && previous != over) {
        previous->PointerExit().Raise();
    }
    over_.Reset(over);

    if (down && !wasDown_) {
        pressed_.Reset(over);
        if (over != nullptr) {
            over->PointerDown().Raise();
        }
    } else if (!down && wasDown_) {
        // The release goes to the collider that took the press, even if the pointer has since
        // moved off it. A press on empty space leaves pressed_ null and raises nothing.
        if (Collider2D* pressed = pressed_.Get()) {
            pressed_.Reset();
            pressed->PointerUp().Raise();
        }
    }
    wasDown_ = down;
}

} // namespace Corvella::Engine
