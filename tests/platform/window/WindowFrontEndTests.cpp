/*
 * Drives a real window front end on a virtual X display and checks what comes out as pixels,
 * pointer events and requests. A test builds its UI on the fixture's ui, calls Open to put a
 * window on it, queues SDL events with Push and then runs frames, which take the queued input and
 * draw. Results are read from a journal, a counter, the runtime or a screenshot loaded back from
 * disk. The order matters: the display must be up before Open, and a frame must be drawn before a
 * screenshot is taken. SDL and the pictures count rows from the top, while UI positions count from
 * the bottom.
 */
#include "WindowTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/WindowFrontEnd.h"
#include "support/BuildPaths.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Corvella::Engine::Window::Testing {
namespace {

using namespace Corvella::Engine::UI;

// Windows open on an Xvfb display of the suite's own; they stay hidden and draw with SDL's software renderer.
class WindowFrontEndTest : public UI::Testing::UITest {
protected:
    // One server serves the whole suite. It is built here rather than as a plain static object
    // because its constructor forks a process and sets DISPLAY and SDL_VIDEODRIVER, which have to
    // be in place before a window opens.
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    // A server that did not start fails the test here with its reason, and the fatal assertion
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(display_->Ready()) << display_->Error(); }
    // The window was built on *ui, so it is destroyed before the base class takes its own parts
    // down.
    ~WindowFrontEndTest() override { window.reset(); }

    // Width and height are window pixels; 0 x 0 leaves the size to the front end, which then takes
    // the canvas's shape. These tests put no sprites into the "shipped" folder, so images show as
    // placeholder tiles.
    void Open(int width, int height) {
        WindowOptions options;
        options.hidden = true;
        options.softwareRendering = true;
        options.width = width;
        options.height = height;
        options.renderer.resources = folder.Path() / "shipped";
        window = std::make_unique<WindowFrontEnd>(*ui, options);
    }
    // A root canvas that scales from the usual reference resolution.
    GameObject* ScalingCanvas() {
        GameObject* root = GameObject::Create("Screen");
        root->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
        return root;
    }
    // The event is taken by value because SDL_PushEvent wants a mutable pointer; SDL copies it
    // into the queue, where it waits for the next frame. The call returns 1 only when the event
    // was queued: 0 means filtered out, a negative value an error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    SDL_Event Mouse(Uint32 type, int x, int y) const { return MouseEvent(window->Handle(), type, x, y); }

    static XvfbDisplay* display_;
    std::unique_ptr<WindowFrontEnd> window;
};

XvfbDisplay* WindowFrontEndTest::display_ = nullptr;

TEST_F(WindowFrontEndTest, TheMessagePopupsScreenshotShowsItsElementsWhereTheLayoutPutsThem) {
    GameObject* popup = UILayoutLoader().Build(
        UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "message_popup.json"),
        ScalingCanvas());
    popup->FindChild("Window/Header")->GetComponent<TextLabel>()->SetText("Out of moves");
    popup->FindChild("Window/Message")->GetComponent<TextLabel>()->SetText("Try the level again?");
    Open(540, 960);
    Frames(2);
    const auto file = folder.Path() / "popup.png";
    window->SaveScreenshot(file);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // IMG_Load picks the surface format from the file, so the picture is converted to a known
    // layout of four bytes per pixel before it is sampled.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // Screen pixels have their origin at the bottom-left, the picture's rows start at the top.
    const auto at = [&](float x, float y) { return PixelOf(shot, static_cast<int>(x), 959 - static_cast<int>(y)); };
    const auto rectOf = [&](const char* path) { return popup->FindChild(path)->GetTransform(); };
    // World rectangles are in screen pixels. The scale is 540 / 1080 = 0.5, so 800 x 600 units
    // become 400 x 300 pixels; centred on (270, 480), the lower left corner is (270 - 200, 480 -
    // 150) = (70, 330).
    const Engine::Rect frame = dynamic_cast<RectTransform*>(rectOf("Window"))->WorldRect();
    const Engine::Rect button = dynamic_cast<RectTransform*>(rectOf("Window/OkButton"))->WorldRect();
    const Engine::Rect header = dynamic_cast<RectTransform*>(rectOf("Window/Header"))->WorldRect();
    const Engine::Rect message = dynamic_cast<RectTransform*>(rectOf("Window/Message"))->WorldRect();
    // 800 x 600 units on a canvas of half a pixel per unit, in the middle of the screen.
    EXPECT_EQ(frame, (Engine::Rect{70, 330, 400, 300}));

    // The dimmed background (60 % black over the clear colour) all around the window.
    const Rgb dimmed = ToRgb(Color::Lerp(UIRendererOptions{}.background, Color::Black(), 0.6f));
    // Two points lie near opposite corners of the screen and two only 3 pixels outside the frame,
    // at (67, 480) and (270, 633), so a frame drawn slightly too large would be noticed.
    for (const Vector2 p : {Vector2{20, 20}, Vector2{frame.XMin() - 3, frame.Center().y},
                            Vector2{frame.Center().x, frame.YMax() + 3}, Vector2{520, 940}}) {
        EXPECT_TRUE(Near(at(p.x, p.y), dimmed)) << p.x << "," << p.y << " " << at(p.x, p.y);
    }
    // The window's frame and the button have no sprites here: placeholder tiles, the button's a green one.
    const Rgb tile = ToRgb(UIRenderer::PlaceholderColor("popup_frame"));
    const Rgb buttonTile = ToRgb(UIRenderer::PlaceholderColor("button_green"));
    EXPECT_TRUE(Near(at(frame.XMin() + 10, frame.Center().y), tile));
    EXPECT_TRUE(Near(at(frame.XMax() - 10, frame.Center().y), tile));
    // Sampled near the button's ends, because a point in the middle could hit a letter of its
    // text.
    EXPECT_TRUE(Near(at(button.XMin() + 20, button.Center().y), buttonTile));
    EXPECT_TRUE(Near(at(button.XMax() - 20, button.Center().y), buttonTile));
    // Just above the button the frame's colour must be back, which shows that the button ends at
    // its rectangle.
    EXPECT_TRUE(Near(at(button.Center().x, button.YMax() + 3), tile));
    // The labels' areas hold their text.
    const auto inked = [&](const Engine::Rect& r, Rgb ground) {
        // Counts the pixels that differ from the ground by more than 24 in at least one channel.
        // The upper bounds are exclusive, so neighbouring rectangles would not share a pixel.
        int count = 0;
        for (int y = static_cast<int>(r.YMin()); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.XMin()); x < static_cast<int>(r.XMax()); ++x) {
                count += Near(at(static_cast<float>(x), static_cast<float>(y)), ground, 24) ? 0 : 1;
            }
        }
        return count;
    };
    // The limits are low counts rather than exact ones: they prove that text is there without
    // depending on how the font is rasterised.
    EXPECT_GT(inked(header, tile), 100);
    EXPECT_GT(inked(message, tile), 100);
    EXPECT_GT(inked(button, buttonTile), 50);
    SDL_FreeSurface(shot);
}

// A screenshot that cannot be written fails loudly; the encoded bytes are the same picture as the file.
TEST_F(WindowFrontEndTest, AScreenshotThatCannotBeWrittenIsAnErrorAndItsBytesAreThePicture) {
    ScalingCanvas();
    Open(108, 192);
    // Opening the window draws nothing, so before the first frame there is no picture to encode.
    EXPECT_THROW(window->EncodeScreenshot(), InvalidOperationException);
    Frames(2);

    const std::vector<std::uint8_t> png = window->EncodeScreenshot();
    // The final 1 makes SDL_image close the stream; the bytes stay owned by png, which must
    // outlive the decoding.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    EXPECT_EQ(decoded->w, 108);
    EXPECT_EQ(decoded->h, 192);
    SDL_FreeSurface(decoded);
    const auto written = folder.Path() / "frame.png";
    window->SaveScreenshot(written);
    std::ifstream in(written, std::ios::binary);
    // No frame runs between the two calls, so both encode the same picture and can be compared
    // byte for byte. The stream buffer iterators read raw bytes and skip no whitespace.
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), png);

    struct Case {
        const char* what;
        std::filesystem::path file;
        const char* reason;
    };
    std::vector<Case> cases{{"a missing folder", folder.Path() / "missing" / "frame.png", "No such file"}};
    // The device exists on Linux but not on every system, so the case is added only where it can
    // be run.
    if (std::filesystem::exists("/dev/full")) {
        // Every write fails there with ENOSPC, as on a full disk (SDL_image alone reported success).
        cases.push_back({"a full disk", "/dev/full", "No space left"});
    }
    for (const Case& c : cases) {
        try {
            // Only an IOException carrying the system's reason passes: a normal return reaches
            // ADD_FAILURE, and another exception type leaves the loop and fails the test.
            window->SaveScreenshot(c.file);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const IOException& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST_F(WindowFrontEndTest, AMouseDragThroughSdlsEventQueueReachesThePointerRouting) {
    std::vector<std::string> journal;
    // The moves below are 40 pixels along each axis, far beyond this threshold, so the first one
    // already starts the drag.
    ui->Events().SetDragThreshold(2);
    RectTransform* pad = Rect("Pad", nullptr, {100, 100}, {200, 200}, {0, 0});
    pad->GetGameObject()->AddComponent<Image>();
    pad->GetGameObject()->AddComponent<PointerJournal>(&journal);
    Open(400, 300);
    Frame();

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 19, 279));
    Push(Mouse(SDL_MOUSEMOTION, 59, 239));
    Push(Mouse(SDL_MOUSEMOTION, 99, 199));
    Push(Mouse(SDL_MOUSEBUTTONUP, 99, 199));
    Frame();

    // Row 279 from the top of a 300 pixel high window is journalled as 20 from the bottom. The
    // first move yields both "begin" and "drag" at the same point, the second only "drag", and the
    // release reports "up" before "end". One frame handles the four queued events in order.
    EXPECT_EQ(journal, (std::vector<std::string>{"down#-1@20,20", "begin#-1@60,60", "drag#-1@60,60", "drag#-1@100,100",
                                                 "up#-1@100,100", "end#-1@100,100"}));
}

// A window of the immediate GUI with one button, counting its presses.
class OneButtonGuiWindow final : public IGuiDrawer {
public:
    // The height of 0 is no limit: the 40 pixel high button still shows and takes clicks. The body
    // captures this to count presses, so the drawer has to stay alive while it is registered.
    void OnGui(ImmediateGui& gui) override {
        gui.Window(7, Engine::Rect(20, 20, 200, 0), "Console", [this](ImmediateGui& in) {
            if (in.Button(
                    "Press",
                    GuiStyle{.FontSize = 0, .Alignment = GuiAlignment::MiddleCenter, .MinWidth = 160, .Height = 40})) {
                ++presses;
            }
        });
    }
    int presses = 0;
};

TEST_F(WindowFrontEndTest, TheImmediateGuiIsDrawnOverTheUiAndTakesOnlyThePressesThatStartOverItsWindow) {
    std::vector<std::string> journal;
    // The pad fills the whole 400 x 300 screen, so it also lies under the GUI window and would
    // journal a press that leaked through.
    RectTransform* pad = Rect("Pad", nullptr, {200, 150}, {400, 300}, {0, 0});
    pad->GetGameObject()->AddComponent<Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    pad->GetGameObject()->AddComponent<PointerJournal>(&journal);
    OneButtonGuiWindow drawer;
    ui->Gui().AddDrawer(&drawer);
    Open(400, 300);
    Frame();
    // ImGui fits a window to content measured in an earlier frame, so a second frame lets the
    // layout settle before the clicks.
    Frame();

    // The window's button (ImGui's title bar of 19 pixels and padding of 8 put it at 28, 47), pressed and
    // released within one frame, and a press on the pad beside the window.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 108, 67));
    // The point is the middle of the 160 x 40 button: 28 + 160 / 2 = 108 and 47 + 40 / 2 = 67.
    Push(Mouse(SDL_MOUSEBUTTONUP, 108, 67));
    // ImGui can spread a press and release that arrive together over successive frames, so the
    // click may be reported later than the first one.
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_EQ(drawer.presses, 1);
    EXPECT_TRUE(journal.empty()) << "the UI under the window got none of it";

    // x = 350 is beyond the window's right edge at 20 + 200 = 220.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 350, 250));
    Push(Mouse(SDL_MOUSEBUTTONUP, 350, 250));
    Frame();
    Frame();
    EXPECT_EQ(drawer.presses, 1);
    EXPECT_FALSE(journal.empty()) << "a press beside the window is the UI's";

    // The picture and the GUI both count from the top left, so no flip is needed. The sample at x
    // = 210 falls between the button's end at 28 + 160 = 188 and the window's edge at 220.
    window->SaveScreenshot(folder.Path() / "gui.png");
    SDL_Surface* shot = IMG_Load((folder.Path() / "gui.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The window's dark background (right of its button) over the white pad.
    EXPECT_LT(PixelOf(shot, 210, 60).r, 100) << "the window over the pad";
    EXPECT_TRUE(Near(PixelOf(shot, 350, 250), Rgb{255, 255, 255})) << "the pad beside the window";
    SDL_FreeSurface(shot);
    ui->Gui().RemoveDrawer(&drawer);
}

// A window of the immediate GUI with a red row and a plain (white) one.
class ColouredRowsGuiWindow final : public IGuiDrawer {
public:
    void OnGui(ImmediateGui& gui) override {
        gui.Window(8, Engine::Rect(20, 20, 300, 0), "Rows", [](ImmediateGui& in) {
            const GuiStyle style{.FontSize = 0, .Alignment = GuiAlignment::MiddleLeft, .MinWidth = 0, .Height = 30};
            in.SetBackgroundColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
            in.BeginRow();
            in.Label("Default", style);
            // Pushes the second label to the right and leaves a gap without text, where the test
            // can sample the bare background.
            in.FlexibleSpace();
            in.Label("Loaded", style);
            in.EndRow();
            // The colour stays in force for later rows until it is changed. White stands for no
            // colour of its own: the row then shows the window's dark background, not a white one.
            in.SetBackgroundColor(Color::White());
            in.BeginRow();
            in.Label("Plain", style);
            in.EndRow();
        });
    }
};

TEST_F(WindowFrontEndTest, AWindowsRowsAreDrawnOnTheirBackgroundColour) {
    ColouredRowsGuiWindow drawer;
    ui->Gui().AddDrawer(&drawer);
    Open(400, 300);
    Frame();
    Frame();
    window->SaveScreenshot(folder.Path() / "rows.png");
    SDL_Surface* shot = IMG_Load((folder.Path() / "rows.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The first row begins under the title bar (19) and the padding (8), across the window's width.
    EXPECT_TRUE(Near(PixelOf(shot, 170, 60), Rgb{255, 0, 0})) << "between the red row's two labels";
    // The row spans y = 20 + 19 + 8 = 47 to 77, so 60 lies inside it and 95 below it. The window
    // ends at x = 320, and 305 is close to that edge.
    EXPECT_TRUE(Near(PixelOf(shot, 305, 60), Rgb{255, 0, 0})) << "to the window's right edge";
    EXPECT_LT(PixelOf(shot, 170, 95).r, 100) << "the plain row keeps the window's dark background";
    SDL_FreeSurface(shot);
    ui->Gui().RemoveDrawer(&drawer);
}

TEST_F(WindowFrontEndTest, EscapeFromTheQueuePressesBackAndClosingTheWindowAsksToQuit) {
    Open(200, 100);
    int backs = 0;
    auto subscription = ui->Events().BackPressed().Subscribe([&] { ++backs; });
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    // The event names its window, as SDL's own key events do.
    escape.key.windowID = SDL_GetWindowID(window->Handle());
    escape.key.keysym.sym = SDLK_ESCAPE;
    Push(escape);
    Frame();
    EXPECT_EQ(backs, 1);
    // Escape alone must not end the program; it only goes back.
    EXPECT_FALSE(runtime->QuitRequested());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    Frame();
    EXPECT_TRUE(runtime->QuitRequested());
}

TEST_F(WindowFrontEndTest, WithoutADisplayOnlyAHiddenWindowOpens) {
    // SDL reads this variable when its video part starts, so it has to be set before a window is
    // opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions shown;
    shown.width = 200;
    shown.height = 100;
    EXPECT_THROW(WindowFrontEnd(*ui, shown), InvalidOperationException);
    Open(200, 100);
    Frame();
    window->SaveScreenshot(folder.Path() / "offscreen.png");
    // Puts back the driver that the shared display had set, since later tests in this process open
    // their windows on it.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "offscreen.png"));
}

TEST_F(WindowFrontEndTest, TheWindowOpensInTheCanvasShapeWithinTheDesktopAndTheScreenFollowsIt) {
    ScalingCanvas();
    // This frame runs before the window exists, so it does not count among the frames drawn below.
    Frame();
    Open(0, 0);

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    // The display is 1280 x 1024: 90 % of its height bounds a 1080 x 1920 canvas.
    EXPECT_LE(height, 922);
    // The lower limit shows that the height fills the allowed 1024 * 0.9 = 921.6 pixels instead of
    // merely staying under it.
    EXPECT_GE(height, 900);
    // The tolerance absorbs whole-pixel rounding: 518 / 922 is 0.5618 against the exact 0.5625.
    EXPECT_NEAR(static_cast<double>(width) / height, 1080.0 / 1920.0, 0.005);
    // Checked before another frame runs, so opening the window must itself have updated the screen
    // size.
    EXPECT_EQ(ui->ScreenSize(), (Vector2{static_cast<float>(width), static_cast<float>(height)}));
    Frame();
    EXPECT_EQ(window->FramesDrawn(), 1);
    // The canvas scales with the window.
    EXPECT_NEAR(ui->RootCanvases().back()->ScaleFactor(), static_cast<float>(height) / 1920.0f, 0.01f);
}

} // namespace
} // namespace Corvella::Engine::Window::Testing
