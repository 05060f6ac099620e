#pragma once

// Turns SDL's input events into the UI's: the left mouse button and every finger become pointers of the event
// system (press, move while pressed, release), Escape and the Android back key press the back key, typed text
// goes to the focused text input (Backspace removes its last letter, Enter submits it), and SDL's quit event
// asks the application to quit.
//
// The mouse is pointer MousePointerId; each finger down takes the lowest free id from 0 and keeps it until it
// is lifted. Mouse events that SDL makes up from touches are ignored (the touches themselves count).
// Positions are mapped from the window to the screen through the view: the part of the window, in window
// coordinates, where the screen is shown.
//
// Beside the event system, the same input is kept as the engine's device input of the frame (TouchInput),
// which world input such as the farm camera reads: BeginFrame starts a frame (the wheel back to 0, lifted
// fingers dropped, the others stationary), Handle updates it, Publish writes it. Each finger is a touch with
// its pointer id as finger id, Began in the frame it went down, Moved (with its movement since the last frame)
// or Stationary, and Ended in the frame it was lifted; the mouse is present once SDL has reported it, with its
// position, the left button and the wheel's notches of the frame (positive away from the player).

#include "platform/engine/Vector2.h"
#include "platform/ui/TouchInput.h"

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Corvella::Engine::UI {
class TextInput;
class UISystem;
} // namespace Corvella::Engine::UI

namespace Corvella::Engine::Window {

struct WindowView {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The whole window, in window coordinates.
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
};

class InputRouter {
public:
    static constexpr std::int32_t MousePointerId = -1;

    explicit InputRouter(UI::UISystem& ui) : ui_(&ui) {}

    // Hands one event to the UI; true when it was one of the events above.
    bool Handle(const SDL_Event& event, const WindowView& view);
    // Screen pixels (origin bottom-left) of a point in window coordinates.
    Vector2 ToScreen(float windowX, float windowY, const WindowView& view) const;
    // The text input that has the keyboard focus and takes typing, or null.
    UI::TextInput* FocusedInput() const;
    // Fingers down now.
    std::size_t FingersDown() const noexcept { return fingers_.size(); }

    void BeginFrame();
    void Publish() const;
    const std::vector<UI::Touch>& Touches() const noexcept { return touches_; }
    const UI::MouseState& Mouse() const noexcept { return mouse_; }

private:
    std::int32_t TakeFingerId(SDL_FingerID finger);
    void TouchAt(std::int32_t id, Vector2 position, UI::TouchPhase phase);

    UI::UISystem* ui_;
    std::map<SDL_FingerID, std::int32_t> fingers_;
    std::vector<UI::Touch> touches_;
    UI::MouseState mouse_;
};

} // namespace Corvella::Engine::Window
