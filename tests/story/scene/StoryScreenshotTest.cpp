// A line typing beside a portrait, drawn in a hidden window on a display of the test's own: the black
// curtain bars at the top and bottom, the speaker's portrait in its impression's colour, and the dialogue box
// with the first letters of the line printed in it.

#include "story/scene/StoryLayouts.h"

#include "story/scene/SceneTestSupport.h"
#include "support/BuildPaths.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowTestSupport.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

namespace Corvella::Story::Testing {
namespace {

using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;
using Engine::Window::Testing::XvfbDisplay;

// Draws the story layer through a real window front end and checks pixels of the saved picture.
// The display is shared by the suite, while the world, the UI system and the window are new for
// each test.
class StoryScreenshotTest : public ::testing::Test {
protected:
    // Half the canvas reference of 1080 by 1920 in both directions, so the layout keeps its
    // proportions.
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    // A fatal failure here keeps the test body from running, so no window is opened on a display
    // that did not start.
    void SetUp() override { ASSERT_TRUE(display_->Ready()) << display_->Error(); }
    ~StoryScreenshotTest() override {
        // The window is built on the UI system and that on the world's runtime, so they go in the
        // reverse order, before the world is destroyed.
        window.reset();
        ui.reset();
    }

    static XvfbDisplay* display_;
    SceneWorld world;
    std::unique_ptr<Engine::UI::UISystem> ui;
    std::unique_ptr<Engine::Window::WindowFrontEnd> window;
};

XvfbDisplay* StoryScreenshotTest::display_ = nullptr;

TEST_F(StoryScreenshotTest, ALineTypesInItsBoxBesideTheLitPortraitBetweenTheCurtains) {
    // Set before the UI system and the layer exist, so the layout is made for the picture's size
    // and world rectangles can be used as pixel positions below.
    world.runtime.MutableOptions().screenWidth = Width;
    world.runtime.MutableOptions().screenHeight = Height;
    ui = std::make_unique<Engine::UI::UISystem>(world.runtime);
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    screen->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    auto loader = Popups::PopupLayouts::CreateLoader();
    StoryLayouts::Register(*loader);
    Engine::GameObject* layer =
        loader->Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                             "story_layer.json"),
                      screen);
    auto* novel = layer->GetComponent<NovelController>();
    auto* characters = layer->GetComponent<NLCharacterController>();
    ASSERT_TRUE(novel && characters);
    DialogManager* dialogs = novel->dialogManager.Get();
    characters->SetDialogManager(dialogs);
    for (auto* box : {dialogs->leftDialog.Get(), dialogs->rightDialog.Get()}) {
        box->printer->SetClock(world.clock);
    }
    CharacterInfo mila = MakeCharacter("mila", {"happy"});
    // Replaces the picture key of the only impression with one that the renderer options map to a
    // plain colour, which gives the portrait a known colour to look for.
    mila.impressions[0].sprite = "#F6C453";
    characters->defaultCharacterInfos = {mila};
    // No loader is given; the defaults set just above supply the one character needed.
    characters->InitCharactersData(nullptr);
    NovelControllerServices services;
    services.Context = world.context;
    novel->SetServices(std::move(services));
    // The curtains' shown places are read from the laid-out layer.
    ui->UpdateLayout();
    novel->Init();
    world.Frames(6);

    ASSERT_TRUE(novel->RunScript("@@wait 100", "screenshot", true, nullptr, false));
    characters->ShowCharacter("@mila", "happy", 0.2f, false);
    characters->Say("@mila", "Hello there, friend!", true, nullptr);
    // With the two frames after the window opens, this makes 1 s: past the portrait's 0.2 s
    // appearance, but too short to type all 20 letters.
    world.Frames(8);

    Engine::Window::WindowOptions options;
    options.hidden = true;
    options.softwareRendering = true;
    options.width = Width;
    options.height = Height;
    options.renderer.resources = world.folder.Path() / "shipped";
    // In bytes this is 246, 196, 83 (0.965 × 255 is about 246), the colour expected of the
    // portrait below.
    options.renderer.spriteColors = {{"#F6C453", Engine::Color(0.965f, 0.769f, 0.325f, 1.0f)}};
    window = std::make_unique<Engine::Window::WindowFrontEnd>(*ui, options);
    world.Frames(2);
    const auto file = world.folder.Path() / "story_line.png";
    window->SaveScreenshot(file);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // Brings the loaded picture to one fixed 32-bit pixel format, whatever the file gave. The
    // conversion returns a new surface, so the loaded one is freed at once and this one at the
    // end.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Takes a point as fractions of a rectangle, from its left and bottom edges. UI y grows
    // upwards and picture rows grow downwards, so y is flipped: y 0 is row 959 and y 959 is row 0.
    const auto at = [&](const Engine::Rect& r, float fx, float fy) {
        return PixelOf(shot, static_cast<int>(r.XMin() + r.width * fx),
                       Height - 1 - static_cast<int>(r.YMin() + r.height * fy));
    };
    const auto rectOf = [&](Engine::Component* part) {
        return part->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    };

    // The curtains: black bars across the top and the bottom.
    EXPECT_TRUE(Near(PixelOf(shot, Width / 2, 4), Rgb{0, 0, 0}, 8)) << PixelOf(shot, Width / 2, 4);
    EXPECT_TRUE(Near(PixelOf(shot, Width / 2, Height - 4), Rgb{0, 0, 0}, 8)) << PixelOf(shot, Width / 2, Height - 4);

    // The portrait, lit (white tint) over its impression's colour, larger than its normal size.
    Character* speaker = nullptr;
    // Also fills in the speaker, which the lines below dereference, so a failure has to stop the
    // test here.
    ASSERT_TRUE(characters->IsCharacterDisplayed("@mila", speaker));
    const Engine::Rect portrait = rectOf(speaker->activeImage.Get());
    const Rgb body = at(portrait, 0.1f, 0.3f);
    EXPECT_TRUE(Near(body, Rgb{246, 196, 83}, 10)) << body;
    // The absolute value lets a mirrored portrait, with a negative x scale, count as enlarged too.
    EXPECT_GT(std::fabs(speaker->activeImage->GetTransform()->LocalScale().x), 1.01f);

    // The dialogue box with its frame, and letters printed in its text field.
    DialogController* box = dialogs->VisibleDialog();
    ASSERT_NE(box, nullptr);
    const Engine::Rect frame = rectOf(box->dialogImage.Get());
    EXPECT_TRUE(Near(at(frame, 0.02f, 0.5f), ToRgb(box->dialogImage->GetColor()), 12)) << at(frame, 0.02f, 0.5f);
    EXPECT_GT(box->printer->StringIndex(), 0);
    // The line has 20 letters, so an index from 1 to 19 means the picture was taken in the middle
    // of typing.
    EXPECT_LT(box->printer->StringIndex(), 20);
    const Engine::Rect text = rectOf(box->printer->textBox.Get());
    int inked = 0;
    const Rgb paper = ToRgb(box->dialogImage->GetColor());
    // Samples every second pixel both ways, about a quarter of the field, which is enough to meet
    // the strokes of letters.
    for (int x = static_cast<int>(text.XMin()); x < static_cast<int>(text.XMax()); x += 2) {
        for (int y = static_cast<int>(text.YMin()); y < static_cast<int>(text.YMax()); y += 2) {
            // Counts a sample as ink when it is not near the box's own colour. The tolerance is
            // wider than for the frame, so slight shading of the background is not taken for
            // letters.
            inked += Near(PixelOf(shot, x, Height - 1 - y), paper, 40) ? 0 : 1;
        }
    }
    EXPECT_GT(inked, 20) << "no letters in the dialogue box";
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace Corvella::Story::Testing
