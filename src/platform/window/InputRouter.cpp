/*
 * Turns SDL events into pointer events for the UI and into the touch and mouse state that
 * TouchInput offers. A frame runs BeginFrame, then Handle for each event, then Publish: the first
 * clears what belonged to the last frame, the second gathers, the third hands the result over.
 * Pointer events reach the event system at once, while the state is seen only after Publish. Keys
 * and typed text go to the selected text input.
 */
#include "platform/window/InputRouter.h"

#include "platform/ui/TextInput.h"
#include "platform/ui/UISystem.h"

#include <SDL_touch.h>

#include <algorithm>
#include <set>

namespace Corvella::Engine::Window {

using namespace Corvella::Engine::UI;

namespace {

// The text without its last code point.
std::string DropLastLetter(std::string text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 letter, so they are removed until the leading
    // byte has gone too. For "é" (C3 A9), A9 continues and C3 ends the loop. An empty text stays
    // empty.
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
    return text;
}

} // namespace

Vector2 InputRouter::ToScreen(float windowX, float windowY, const WindowView& view) const {
    const Vector2 screen = ui_->ScreenSize();
    const float u = view.width > 0.0f ? (windowX - view.x) / view.width : 0.0f;
    const float v = view.height > 0.0f ? (windowY - view.y) / view.height : 0.0f;
    // Window y grows downward and screen y upward, hence the flip: in a view 200 high at y 0,
    // window y 50 gives v = 0.25, which on a screen 400 high is 300.
    return {u * screen.x, (1.0f - v) * screen.y};
}

TextInput* InputRouter::FocusedInput() const {
    GameObject* selected = ui_->Events().Selected();
    auto* input = selected ? selected->GetComponent<TextInput>() : nullptr;
    // An input that is not interactable counts as no focus, so its keys are left for others.
    return input && input->IsInteractable() ? input : nullptr;
}

std::int32_t InputRouter::TakeFingerId(SDL_FingerID finger) {
    if (const auto it = fingers_.find(finger); it != fingers_.end()) {
        return it->second;
    }
    std::set<std::int32_t> used;
    for (const auto& [other, id] : fingers_) {
        used.insert(id);
    }
    // Takes the smallest free number: with fingers 0 and 1 down, lifting 0 makes the next finger 0
    // again.
    std::int32_t id = 0;
    while (used.contains(id)) {
        ++id;
    }
    fingers_.emplace(finger, id);
    return id;
}

// Must run before the frame's first event and after the last Publish. Lifted touches stay in the
// list until here, so that one Publish still reports their end.
void InputRouter::BeginFrame() {
    mouse_.scrollDelta = 0.0f;
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    // A finger that sends no event this frame is resting, so that is the starting assumption.
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

void InputRouter::Publish() const {
    TouchInput::SetTouches(touches_);
    TouchInput::SetMouse(mouse_);
}

void InputRouter::TouchAt(std::int32_t id, Vector2 position, TouchPhase phase) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (it == touches_.end() || phase == TouchPhase::Began) {
        // A new finger, or one that takes the id of a finger lifted earlier in this frame.
        Touch touch;
        touch.fingerId = id;
        touch.position = position;
        touch.phase = phase;
        if (it == touches_.end()) {
            touches_.push_back(touch);
        } else {
            *it = touch;
        }
        return;
    }
    // Several moves in one frame add up: steps of 3 and 4 pixels give a delta of 7.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    // A finger that went down this frame stays Began until the frame ends, unless it is lifted.
    if (phase != TouchPhase::Moved || it->phase != TouchPhase::Began) {
        it->phase = phase;
    }
}

// Returns true when the event was used here; false leaves it to the caller.
bool InputRouter::Handle(const SDL_Event& event, const WindowView& view) {
    EventSystem& events = ui_->Events();
    // Pixel centres: a mouse at pixel (x, y) points at the middle of that pixel.
    const auto mouseAt = [&](int x, int y) {
        return ToScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, view);
    };
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // before the view is applied.
    const auto fingerAt = [&](float x, float y) { return ToScreen(x * view.windowWidth, y * view.windowHeight, view); };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A touch also arrives as an imitated mouse press; taking both would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        mouse_.present = true;
        mouse_.pressed = true;
        mouse_.position = mouseAt(event.button.x, event.button.y);
        events.PointerDown(MousePointerId, mouse_.position);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        mouse_.present = true;
        mouse_.position = mouseAt(event.motion.x, event.motion.y);
        // The hover position is recorded above, but without a press the event system is not told.
        if (!events.IsPointerDown(MousePointerId)) {
            return false;
        }
        events.PointerMove(MousePointerId, mouse_.position);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        mouse_.present = true;
        mouse_.pressed = false;
        mouse_.position = mouseAt(event.button.x, event.button.y);
        events.PointerUp(MousePointerId, mouse_.position);
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        mouse_.present = true;
        const float notches = static_cast<float>(event.wheel.y);
        // A flipped wheel reports the opposite sign; turning it back gives both settings one
        // direction. Events within a frame are summed.
        mouse_.scrollDelta += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        return true;
    }
    case SDL_FINGERDOWN: {
        const std::int32_t id = TakeFingerId(event.tfinger.fingerId);
        const Vector2 at = fingerAt(event.tfinger.x, event.tfinger.y);
        TouchAt(id, at, TouchPhase::Began);
        events.PointerDown(id, at);
        return true;
    }
    case SDL_FINGERMOTION: {
        const auto it = fingers_.find(event.tfinger.fingerId);
        // A finger whose press was not seen here has no id, so its moves and its lifting are
        // ignored.
        if (it == fingers_.end()) {
            return false;
        }
        const Vector2 at = fingerAt(event.tfinger.x, event.tfinger.y);
        TouchAt(it->second, at, TouchPhase::Moved);
        events.PointerMove(it->second, at);
        return true;
    }
    case SDL_FINGERUP: {
        const auto it = fingers_.find(event.tfinger.fingerId);
        if (it == fingers_.end()) {
            return false;
        }
        // Copied before the erase, which invalidates the iterator.
        const std::int32_t id = it->second;
        fingers_.erase(it);
        const Vector2 at = fingerAt(event.tfinger.x, event.tfinger.y);
        TouchAt(id, at, TouchPhase::Ended);
        events.PointerUp(id, at);
        return true;
    }
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            // A held key repeats; the repeats are taken but go back only once.
            if (event.key.repeat == 0) {
                events.PressBack();
            }
            return true;
        }
        TextInput* input = FocusedInput();
        if (!input) {
            return false;
        }
        // Unlike Enter below, Backspace also acts on repeats, so holding it keeps deleting.
        if (key == SDLK_BACKSPACE) {
            input->SetText(DropLastLetter(input->Text()));
            return true;
        }
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && event.key.repeat == 0) {
            input->Submit(input->Text());
            return true;
        }
        return false;
    }
    case SDL_TEXTINPUT:
        if (TextInput* input = FocusedInput()) {
            // Typed text arrives as UTF-8 and is added at the end.
            input->SetText(input->Text() + event.text.text);
            return true;
        }
        return false;
    case SDL_QUIT:
        ui_->Runtime().RequestQuit();
        return true;
    default:
        return false;
    }
}

} // namespace Corvella::Engine::Window
