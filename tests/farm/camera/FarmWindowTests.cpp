// The farm in the window: world shapes drawn through the farm camera under the UI, with SDL's mouse reaching
// the camera through the engine's device input. A drag over the world pans it, a drag that starts on a UI
// element does not, and the wheel zooms. Windows open hidden on an Xvfb display of the suite's own and draw
// with SDL's software renderer.

#include "farm/camera/PinchZoom.h"

#include "platform/window/WindowTestSupport.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/SortingLayer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldLabel.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchInput.h"
#include "platform/window/WindowFrontEnd.h"

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;
using Engine::Window::Testing::XvfbDisplay;

class NoPopups final : public ICameraPopups {
public:
    bool IsAvailable() const override { return true; }
    bool HasActivePopups() const override { return false; }
    Popups::PopupID TopPopupID() const override { return Popups::PopupID::none; }
};

constexpr int Width = 400;
constexpr int Height = 300;

class FarmWindowTest : public Engine::UI::Testing::UITest {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    FarmWindowTest() {
        Engine::EngineTweens::Install(*runtime);
        Engine::SortingLayer::SetLayers({"Default"});
    }
    void SetUp() override {
        ASSERT_TRUE(display_->Ready()) << display_->Error();
        // A camera seeing 3 world units of height on 300 pixels: 100 pixels per unit, (0, 0) at the centre.
        GameObject* cameraObject = GameObject::Create("farm camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(1.5f);
        PinchZoomServices services;
        services.popups = std::make_shared<NoPopups>();
        zoom = cameraObject->AddComponent<PinchZoom>(camera, std::make_shared<PintchZoomCameraSettings>(), services);
        auto farm = std::make_shared<FarmCameraSettings>();
        farm->SetBorders(-100, 100, -100, 100);
        zoom->SetCameraSettings(farm);
        zoom->SetIsPinchOn(true);
        Shape("Barn", {-1.0f, 0.0f}, {1, 0, 0, 1}, "Barn: broken");
        Shape("Pond", {1.0f, 0.5f}, {0, 0, 1, 1}, "");
        // A UI button in the bottom-left corner, over the world.
        Engine::UI::RectTransform* button = Rect("Button", nullptr, {40, 40}, {60, 60}, {0, 0});
        button->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor({0, 1, 0, 1});

        Engine::Window::WindowOptions options;
        options.hidden = true;
        options.softwareRendering = true;
        options.width = Width;
        options.height = Height;
        options.renderer.resources = folder.Path() / "shipped";
        window = std::make_unique<Engine::Window::WindowFrontEnd>(*ui, options);
        Frame();
    }
    ~FarmWindowTest() override {
        window.reset();
        Engine::UI::TouchInput::Reset();
        Engine::SortingLayer::SetLayers({});
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    void Shape(const char* name, Vector2 at, Engine::Color color, const char* label) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSize({0.6f, 0.6f});
        sprite->SetColor(color);
        if (*label != 0) {
            go->AddComponent<Engine::WorldLabel>(label);
        }
    }

    // The mouse at a screen point (pixels from the bottom-left), through SDL's queue.
    void Mouse(Uint32 type, Vector2 screen) {
        SDL_Event e = Engine::Window::Testing::MouseEvent(window->Handle(), type, static_cast<int>(screen.x),
                                                          Height - 1 - static_cast<int>(screen.y));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A drag over frames: press, move, hold still, release.
    void Drag(Vector2 from, Vector2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        Mouse(SDL_MOUSEMOTION, to);
        Frame();
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frames(3);
    }
    Vector2 CameraAt() const {
        const auto p = camera->GetTransform()->Position();
        return {p.x, p.y};
    }

    // The last frame, read back; screen pixels (origin bottom-left).
    struct Shot {
        SDL_Surface* surface = nullptr;
        ~Shot() { SDL_FreeSurface(surface); }
        Rgb At(int x, int y) const { return PixelOf(surface, x, Height - 1 - y); }
    };
    std::unique_ptr<Shot> Screenshot() {
        const auto file = folder.Path() / "farm.png";
        window->SaveScreenshot(file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        auto shot = std::make_unique<Shot>();
        if (loaded != nullptr) {
            shot->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        return shot;
    }

    static XvfbDisplay* display_;
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;
    Engine::Camera* camera = nullptr;
    PinchZoom* zoom = nullptr;
};

XvfbDisplay* FarmWindowTest::display_ = nullptr;

const Rgb Red{255, 0, 0};
const Rgb Blue{0, 0, 255};

TEST_F(FarmWindowTest, TheWorldIsDrawnThroughTheCameraUnderTheUIAndADragPansIt) {
    auto shot = Screenshot();
    ASSERT_NE(shot->surface, nullptr) << SDL_GetError();
    const Rgb ground = ToRgb(Engine::Window::UIRendererOptions{}.background);
    // The barn at world (-1, 0) is 60 pixels wide around screen (100, 150); the pond around (300, 200).
    EXPECT_TRUE(Near(shot->At(75, 150), Red)) << shot->At(75, 150);
    EXPECT_TRUE(Near(shot->At(100, 125), Red)) << shot->At(100, 125);
    EXPECT_TRUE(Near(shot->At(300, 200), Blue)) << shot->At(300, 200);
    EXPECT_TRUE(Near(shot->At(100, 190), ground)) << "above the barn " << shot->At(100, 190);
    EXPECT_TRUE(Near(shot->At(200, 150), ground)) << shot->At(200, 150);
    // The button covers the world's corner.
    EXPECT_TRUE(Near(shot->At(40, 40), Rgb{0, 255, 0})) << shot->At(40, 40);
    // The barn's label is written over it: some of its middle is not red.
    int inked = 0;
    for (int x = 72; x < 128; ++x) {
        inked += Near(shot->At(x, 150), Red, 40) ? 0 : 1;
    }
    EXPECT_GT(inked, 3);

    // A drag of 100 pixels to the left moves the camera one unit to the right: the world follows the mouse.
    Drag({300, 100}, {200, 100});
    EXPECT_NEAR(CameraAt().x, 1.0f, 0.02f);
    EXPECT_NEAR(CameraAt().y, 0.0f, 0.02f);
    shot = Screenshot();
    EXPECT_TRUE(Near(shot->At(20, 125), Red)) << shot->At(20, 125);
    EXPECT_TRUE(Near(shot->At(75, 150), ground)) << "the barn has left its old place " << shot->At(75, 150);
    EXPECT_TRUE(Near(shot->At(200, 200), Blue)) << shot->At(200, 200);
    EXPECT_TRUE(Near(shot->At(300, 200), ground)) << shot->At(300, 200);
}

TEST_F(FarmWindowTest, ADragThatStartsOnTheUIDoesNotPanAndTheWheelZooms) {
    Drag({25, 40}, {65, 45}); // within the button
    EXPECT_NEAR(CameraAt().x, 0.0f, 1e-4);
    EXPECT_NEAR(CameraAt().y, 0.0f, 1e-4);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window->Handle());
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Mouse(SDL_MOUSEMOTION, {200, 150});
    ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
    Frame();
    const float zoomed = camera->OrthographicSize();
    EXPECT_LT(zoomed, 1.5f) << "a notch away from the player zooms in";
    EXPECT_GE(zoomed, 1.0f) << "within the farm's zoom bounds";
    Frames(3);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), zoomed) << "the wheel counts once";
}

} // namespace
} // namespace Corvella::Tillora
