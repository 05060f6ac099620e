// A dimmed tutorial step drawn by the window's renderer on a software surface and read by the text front end:
// the tutorial popup from the shipped layout over a screen with a play button, one button lifted above the
// dimming on the "Tutorial" sorting layer.

#include "story/tutorials/TutorialPopup.h"
#include "story/tutorials/WordGameLockalTutorialView.h"

#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace Corvella::Story {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;

// Builds the whole scene in its constructor and draws it into a surface in memory, whose pixels
// the tests then read. Positions are in UI units, which equal pixels at this screen size.
class TutorialScreenshotTest : public Engine::UI::Testing::UITest {
protected:
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;
    static constexpr Color Lobby{0.2f, 0.6f, 0.3f, 1.0f};
    static constexpr Color Lifted{0.9f, 0.1f, 0.1f, 1.0f};

    TutorialScreenshotTest() {
        SetScreen(Width, Height);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        // The list goes from back to front: a canvas on Tutorial is drawn over everything on
        // Default, the dimming included.
        ui->SetSortingLayers({"Default", "Tutorial"});

        // Anchored to the lower left corner, so a centre of (540, 960) at full size covers the
        // whole 1080 by 1920 screen.
        Rect("Background", nullptr, {540, 960}, {1080, 1920}, {0, 0})
            ->GetGameObject()
            ->AddComponent<Engine::UI::Image>()
            ->SetColor(Lobby);
        AddButton("Play", canvasObject, {200, 300}, Lobby);
        Engine::GameObject* lifted = Engine::GameObject::Create("Lifted", canvasObject);
        auto* canvas = lifted->AddComponent<Engine::UI::Canvas>();
        // Lets this nested canvas sort by its own layer and order instead of its parent's, which
        // is what lifts its button over the popup's dimming.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(1);
        canvas->SetSortingLayerName("Tutorial");
        // Stretched over the parent canvas, so that Shuffle's position is measured from the same
        // corner as Play's.
        dynamic_cast<Engine::UI::RectTransform*>(lifted->GetTransform())->Stretch();
        AddButton("Shuffle", lifted, {850, 400}, Lifted);

        auto loader = Popups::PopupLayouts::CreateLoader();
        // Registered before Build, so that the loader can make the popup component the layout asks
        // for.
        TutorialPopup::Register(*loader);
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / "game_tutorial_popup.json");
        Engine::GameObject* root = loader->Build(layout, canvasObject);
        popup = root->GetComponent<TutorialPopup>();
        // Goes through root and not popup, so a layout without the component still gets as far as
        // the test's own ASSERT_NE.
        root->SetActive(true);
    }
    // Takes things down in the reverse order of use: the UI renderer draws through the SDL
    // renderer, and that one draws into the surface.
    ~TutorialScreenshotTest() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    void AddButton(const std::string& text, Engine::GameObject* parent, Vector2 centre, Color color) {
        Engine::GameObject* go = Rect(text, parent, centre, {200, 200}, {0, 0})->GetGameObject();
        go->AddComponent<Engine::UI::Image>()->SetColor(color);
        go->AddComponent<Engine::UI::Button>();
        // The label takes no raycasts, so a press on the middle of the button hits the button and
        // not its text.
        Engine::GameObject::Create("Text", go)->AddComponent<Engine::UI::TextLabel>(text)->SetRaycastTarget(false);
    }
    // Runs a UI frame first, so that the picture shows the current state. The renderer is made at
    // the first call and kept for later ones.
    void Draw() {
        Frame();
        if (!renderer_) {
            Engine::Window::UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            renderer_ = std::make_unique<Engine::Window::UIRenderer>(sdl_, options);
        }
        renderer_->RenderFrame(*ui);
    }
    // UI heights count from the bottom and surface rows from the top, so y is flipped: y = 250
    // reads row 1920 - 1 - 250 = 1669.
    Rgb At(float x, float y) const { return PixelOf(surface_, static_cast<int>(x), Height - 1 - static_cast<int>(y)); }
    // Keeps the drawn frame as a PNG picture when the environment names a file.
    void SaveWhenAsked() const {
        if (const char* shot = std::getenv("TILLORA_TUTORIAL_SCREENSHOT")) {
            // A failed ASSERT returns from the function at once, which GoogleTest allows only in
            // functions returning void.
            ASSERT_EQ(IMG_SavePNG(surface_, shot), 0) << SDL_GetError();
        }
    }

    TutorialPopup* popup = nullptr;

private:
    // Declared first of these members, so it is constructed before them and destroyed after them,
    // and after the destructor's body has freed the surface and renderer.
    Engine::Window::SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Engine::Window::UIRenderer> renderer_;
};

TEST_F(TutorialScreenshotTest, ADimmedStepLeavesOnlyTheLiftedButtonBrightAndPressable) {
    ASSERT_NE(popup, nullptr);
    popup->TurnOnActionBlocker(true);
    // With no circle and nothing hidden, the dimming covers the full screen and the text box stays
    // on.
    popup->SetTutorialInfo(false, false, false);
    popup->SetTutorialTextInfo("Tap Shuffle to mix the letters", 400.0f, TutorialTextAnchor::None);
    // Shuffle is 200 high around y 400, so its top edge is at 500 and the target lies 20 above it.
    // Pointing Down with an offset of 20 moves the arrow up to y = 540.
    popup->ShowArrow(850.0f, 520.0f, 0.0f, Direction::Down, 20.0f);
    popup->ShowHand(false, {});
    Draw();

    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    const std::string text = frontEnd.Read().Text();
    EXPECT_NE(text.find("Tap Shuffle to mix the letters\n"), std::string::npos) << text;
    EXPECT_NE(text.find("- Play\n"), std::string::npos) << text;
    // A number marks an entry that can be pressed. Shuffle gets the first one, while Play is
    // listed with a plain dash because the popup lies over it.
    EXPECT_NE(text.find("[1] Shuffle\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("] Play"), std::string::npos) << text;

    // The dimming darkens the screen to 40 %; the lifted button keeps its colour; the arrow stands above it.
    const Rgb dimmed = ToRgb({Lobby.r * 0.4f, Lobby.g * 0.4f, Lobby.b * 0.4f, 1.0f});
    // Lobby (0.2, 0.6, 0.3) times 0.4 is (0.08, 0.24, 0.12). The tolerance of 6 leaves room for
    // rounding when the dimming is blended in.
    EXPECT_TRUE(Near(At(100, 1700), dimmed, 6)) << At(100, 1700);
    EXPECT_TRUE(Near(At(200, 250), dimmed, 6)) << "the play button is dimmed too " << At(200, 250);
    // Read 50 below the button's centre, as with Play above. Nothing is blended over it, so the
    // default tolerance is enough.
    EXPECT_TRUE(Near(At(850, 350), ToRgb(Lifted))) << At(850, 350);
    EXPECT_TRUE(Near(At(850, 560), ToRgb({1.0f, 0.55f, 0.1f, 1.0f}), 6)) << At(850, 560);
    // The text box keeps its size where the step puts it (the middle, 400 units up), over the dimming.
    EXPECT_TRUE(Near(At(140, 1360), ToRgb({1.0f, 0.97f, 0.88f, 1.0f}), 6)) << At(140, 1360);
    // Failed EXPECT checks do not end the test, so the picture is also saved when a colour was
    // wrong.
    SaveWhenAsked();
}

TEST_F(TutorialScreenshotTest, TheLevelsOwnViewShowsBlocksTheBoardAnimatesItsTextAndHidesItself) {
    auto loader = Popups::PopupLayouts::CreateLoader();
    WordGameLockalTutorialView::Register(*loader);
    const auto layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                               "layouts" / "word_game_tutorial_view.json");
    Engine::GameObject* root = loader->Build(layout, canvasObject);
    auto* view = root->GetComponent<WordGameLockalTutorialView>();
    ASSERT_NE(view, nullptr);
    // Set before ShowView: with no level won, the view is expected to show its sound button.
    view->hasWonALevel = [] { return false; };
    // The fixture's own popup is switched off, so that its text and blocker stay out of what is
    // read below.
    popup->GetGameObject()->SetActive(false);

    IWordGameLockalTutorialView& level = *view;
    level.ShowView();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(WordGameLockalTutorialView::InTutorial);
    EXPECT_TRUE(view->_soundButton->ActiveSelf()) << "no level won yet";
    level.BlockBoard(true);
    EXPECT_TRUE(view->_boardBlocker->ActiveSelf());
    level.SetTutorialTextInfo("Swipe the word <color=#ED00E9>CAT</color>", 0.0f, TutorialTextAnchor::None);
    level.PlayTextAppearAnimation();
    Engine::GameObject* box = view->parts.textObject.Get();
    // The box drops to scale 0 as soon as the animation is asked for, before any frame. It is half
    // grown after 0.15 s, and 0.45 s in all is past the end, where the scale must be exactly 1.
    EXPECT_EQ(box->GetTransform()->LocalScale().x, 0.0f);
    Frame(0.15f);
    EXPECT_NEAR(box->GetTransform()->LocalScale().x, 0.5f, 0.01f);
    Frame(0.3f);
    EXPECT_EQ(box->GetTransform()->LocalScale().x, 1.0f);

    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    Frame();
    const std::string text = frontEnd.Read().Text();
    // The text read back is plain: the colour tags given to the label above are gone.
    EXPECT_NE(text.find("Swipe the word CAT\n"), std::string::npos) << text;

    level.HideOverlay(false);
    EXPECT_FALSE(root->ActiveSelf());
    // The flag is static and outlives the view, so hiding has to clear it, or whatever runs next
    // would still find a tutorial going on.
    EXPECT_FALSE(WordGameLockalTutorialView::InTutorial);
}

} // namespace
} // namespace Corvella::Story
