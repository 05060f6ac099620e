#pragma once

// The desktop front end of the engine stand-in: a window that shows the UI (see UIRenderer) and feeds it the
// mouse, touches and keys (see InputRouter). It hooks itself into the frames of the UI system's runtime: SDL's
// events are handled at the start of every frame and the frame is drawn and shown at its end.
//
// The window opens at the reference resolution of the first root canvas (the runtime's screen size when there
// is none yet), made smaller to fit the desktop, and can be resized: the engine's screen size always follows
// the window's drawable size, so the canvases scale with it. Each frame is drawn offscreen first, which is what
// SaveScreenshot writes. Closing the window asks the application to quit.

#include "framework/core/Event.h"
#include "platform/window/GuiOverlay.h"
#include "platform/window/InputRouter.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Corvella::Engine::UI {
class UISystem;
}

namespace Corvella::Engine::Window {

struct WindowOptions {
    std::string title = "Tillora";
    // The window's size in pixels; 0 for the reference resolution fitted to the desktop.
    int width = 0;
    int height = 0;
    // A window that is never shown (screenshots).
    bool hidden = false;
    // SDL's software renderer instead of a graphics card.
    bool softwareRendering = false;
    UIRendererOptions renderer;
};

class WindowFrontEnd {
public:
    // Share of the desktop the window may take at most when it opens.
    static constexpr float DesktopShare = 0.9f;

    // InvalidOperationException with SDL's reason when no window can be opened, or when a window to be shown
    // has no display (a hidden one is drawn offscreen then); IOException when the font is missing.
    WindowFrontEnd(UI::UISystem& ui, WindowOptions options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Handles every pending SDL event (run at the start of each frame).
    void PumpEvents();
    // Draws the UI offscreen and shows it in the window, unless the window is hidden (run at the end of each
    // frame).
    void Present();
    // The last frame drawn, encoded as a PNG file's bytes; InvalidOperationException before the first frame,
    // IOException when it cannot be read back or encoded.
    std::vector<std::uint8_t> EncodeScreenshot() const;
    // Writes the last frame drawn as a PNG file; IOException when it cannot (a full disk among the reasons).
    void SaveScreenshot(const std::filesystem::path& file) const;

    SDL_Window* Handle() const noexcept { return window_; }
    std::int64_t FramesDrawn() const noexcept { return framesDrawn_; }
    const UIRenderer& Renderer() const noexcept { return *renderer_; }
    InputRouter& Input() noexcept { return input_; }
    // Where the screen is shown in the window, in window coordinates.
    WindowView View() const;

private:
    void FollowWindowSize();
    void EnsureTarget();

    UI::UISystem* ui_;
    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<UIRenderer> renderer_;
    // The immediate GUI's pass, over the UI.
    std::unique_ptr<GuiOverlay> gui_;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    InputRouter input_;
    bool hidden_ = false;
    bool typing_ = false;
    std::int64_t framesDrawn_ = 0;
    EventSubscription startOfFrame_;
    EventSubscription endOfFrame_;
};

} // namespace Corvella::Engine::Window
