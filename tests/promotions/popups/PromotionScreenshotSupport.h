#pragma once

// A popup scene drawn in a hidden window (software rendering, 540 × 960 over a reference resolution of
// 1080 × 1920) on an Xvfb display of the test suite's own, for the promotions' screenshot tests: a test registers
// its popups' layouts (RegisterLayouts), opens the window, shows a popup, and reads the pixels of the frame it shoots.

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowTestSupport.h"

#include <memory>

namespace Corvella::Tillora::Testing {

class PromotionScreenshotFixture : public Popups::Testing::PopupTest {
protected:
    using Rgb = Engine::Window::Testing::Rgb;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The display is up, the canvas scales with the screen's size and the popup manager reads the layouts the test
    // registers.
    void SetUp() override;
    virtual void RegisterLayouts(Engine::UI::UILayoutLoader& loader) = 0;
    ~PromotionScreenshotFixture() override;

    // The hidden window over the scene.
    void OpenWindow();
    // The window's frame as drawn now, written to `name` in the test's folder and read back (freed with the test).
    SDL_Surface* Shoot(const char* name);
    // The pixel a few points inside the object's top-left corner.
    Rgb CornerOf(SDL_Surface* shot, const Engine::GameObject& object) const;

    static constexpr int Width = 540;
    static constexpr int Height = 960;
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    static Engine::Window::Testing::XvfbDisplay* display_;
    std::unique_ptr<SDL_Surface, FreeSurface> shot_;
};

} // namespace Corvella::Tillora::Testing
