/*
 * Puts a popup scene into a hidden, software-rendered window and turns its presented frame into a
 * surface whose pixels tests read. The display is shared by the suite, while the window and the
 * latest shot belong to one test; OpenWindow must come before Shoot.
 */
#include "promotions/popups/PromotionScreenshotSupport.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {

using namespace Engine::Window::Testing;

XvfbDisplay* PromotionScreenshotFixture::display_ = nullptr;

void PromotionScreenshotFixture::SetUpTestSuite() {
    display_ = new XvfbDisplay();
}

void PromotionScreenshotFixture::TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
}

void PromotionScreenshotFixture::SetUp() {
    ASSERT_TRUE(display_->Ready()) << display_->Error();
    canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    auto loader = Popups::PopupLayouts::CreateLoader();
    // Called here rather than in the constructor, where the derived test's override could not be
    // reached yet.
    RegisterLayouts(*loader);
    manager->SetLayoutLoader(loader);
}

PromotionScreenshotFixture::~PromotionScreenshotFixture() {
    window.reset();
}

void PromotionScreenshotFixture::OpenWindow() {
    Engine::Window::WindowOptions options;
    options.hidden = true;
    options.softwareRendering = true;
    options.width = Width;
    options.height = Height;
    window = std::make_unique<Engine::Window::WindowFrontEnd>(*ui, options);
}

SDL_Surface* PromotionScreenshotFixture::Shoot(const char* name) {
    window->Present();
    const auto file = folder.Path() / name;
    window->SaveScreenshot(file);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << SDL_GetError();
    if (loaded == nullptr) {
        return nullptr;
    }
    // Conversion gives each shot the same 32-bit layout, whatever the file decoded to. It also
    // frees the previous shot, so a pointer from an earlier call must not be used afterwards.
    shot_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    return shot_.get();
}

PromotionScreenshotFixture::Rgb PromotionScreenshotFixture::CornerOf(SDL_Surface* shot,
                                                                     const Engine::GameObject& object) const {
    const Engine::Rect r = object.GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // World y grows upwards but surface rows count downwards, hence the flip: XMin 100 and YMax
    // 900 give x 105 and row 960 - 1 - 895 = 64.
    return PixelOf(shot, static_cast<int>(r.XMin() + 5), Height - 1 - static_cast<int>(r.YMax() - 5));
}

} // namespace Corvella::Tillora::Testing
