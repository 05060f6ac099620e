#pragma once

// The immediate GUI's pass (platform/ui ImmediateGui) in the window, drawn with Dear ImGui over the UI: each
// window of the pass is a movable ImGui window (its rows side by side, its labels and buttons in the pass's
// colours and sizes), each free button a small window of its own. ImGui's draw lists are drawn on the renderer's
// current target through SDL_RenderGeometry, after the UI and before the frame is shown or written.
//
// A click ImGui takes (one that starts over one of its windows) presses the pass's button (ImmediateGui::Press)
// and is not handed to the UI; a window dragged is moved in the pass (ImmediateGui::MoveWindow). Everything else
// goes to the UI as before. Coordinates are the screen's pixels (the offscreen frame's).

#include "platform/engine/Vector2.h"

#include <cstdint>
#include <map>
#include <vector>

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Corvella::Engine::UI {
class ImmediateGui;
}

namespace Corvella::Engine::Window {

struct WindowView;

class GuiOverlay {
public:
    // InvalidOperationException when ImGui's font texture cannot be made.
    explicit GuiOverlay(SDL_Renderer* renderer);
    ~GuiOverlay();
    GuiOverlay(const GuiOverlay&) = delete;
    GuiOverlay& operator=(const GuiOverlay&) = delete;

    // A mouse event in window coordinates (`view`: where the screen of `screenSize` pixels is in the window);
    // true when the overlay takes it: a press that starts over one of its windows, and the moves and the release
    // that follow it.
    bool Handle(const SDL_Event& event, const WindowView& view, Vector2 screenSize);
    // Lays the last pass out and draws it on the renderer's current target; presses what was clicked in it.
    void Draw(UI::ImmediateGui& gui, Vector2 screenSize, float deltaSeconds);
    // Whether the last frame drew anything.
    bool Drew() const noexcept { return drew_; }

    // The area of one of the overlay's windows in the frame drawn last, which a press is tested against.
    struct Area {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

private:
    void Render();

    SDL_Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    SDL_Texture* font_ = nullptr;
    Vector2 mouse_{-1.0e6f, -1.0e6f};
    bool mouseDown_ = false;
    // ImGui has seen the button down in a frame; a release before that waits for the next frame's end, so that a
    // press and its release in one frame still click.
    bool downSeen_ = false;
    bool releaseAfterDraw_ = false;
    // The press started over an ImGui window: the pointer is ImGui's until it is released.
    bool captured_ = false;
    bool drew_ = false;
    // Where each window of the pass was last put, by its id: a pass that asks for another place moves it.
    std::map<std::int32_t, Vector2> placed_;
    std::vector<Area> areas_;
};

} // namespace Corvella::Engine::Window
