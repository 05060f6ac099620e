/*
 * Builds the loading screen from its layout files and checks it through three outputs: the text
 * front end, pixels of a software-rendered surface, and raycasts. The base fixture installs the
 * asset system and the SDL surface; a test then builds a screen and runs frames, because the bar
 * arrives asynchronously. A derived fixture puts a clickable button beneath the screen to see
 * which of the two receives input as the cover shows, fades and returns. A shared support service
 * counts the help requests made during a test.
 */
#include "ScreenTestSupport.h"

#include "platform/assets/engine/EngineAssets.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"
#include "ui/screens/LoadingScreenLayout.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Corvella::Screens {
namespace {

using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;

class SupportService final : public ICustomerSupportService {
public:
    bool enabled = true;
    std::chrono::milliseconds delay{0};
    int requests = 0;
    bool IsPreloaderButtonEnabled() const override { return enabled; }
    std::chrono::milliseconds PreloaderButtonDelay() const override { return delay; }
    std::string PreloaderButtonText() const override { return "Help?"; }
    // The returned task is already complete, so the view isn't left waiting and a later press can
    // start another request.
    Task<> ContactSupport(IServiceProvider&, CustomerSupportCategory) override {
        ++requests;
        return Task<>::CompletedTask();
    }
};

// The loading screen as the game builds it: both layouts from resources/layouts, the bar served by the
// engine's addressable system, drawn on a 540 x 960 software surface.
class LoadingScreenLayoutTest : public Testing::ScreenTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // The asset system must be installed before a catalog is added, and the bar's layout is copied
    // below the streaming assets path because the catalog entry gives a relative path. The
    // screen's own layout is merely parsed here, so a test can put other things in the scene
    // before building it.
    LoadingScreenLayoutTest() {
        SetScreen(Width, Height);
        const auto layouts = std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts";
        const auto shipped = runtime->Options().streamingAssetsPath / "layouts";
        std::filesystem::create_directories(shipped);
        std::filesystem::copy_file(layouts / LoadingScreenLayout::SliderLayoutFile,
                                   shipped / LoadingScreenLayout::SliderLayoutFile);
        addressables = &Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
        addressables->AddCatalog(
            R"({"entries": [{"key": "loading_slider", "path": "layouts/loading_slider.json", "type": "json"}]})");
        screenLayout = Engine::UI::UILayoutLoader::ReadLayout(layouts / LoadingScreenLayout::ScreenLayoutFile);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // renderer_ was created on sdl_, and sdl_ draws into surface_, so they are released in that
    // order. The explicit reset matters: left to itself, renderer_ would be destroyed after this
    // body, when sdl_ is already gone.
    ~LoadingScreenLayoutTest() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        Engine::EngineAssets::Uninstall();
    }

    // Tips, player and support service are set before a frame runs, because the screen shows
    // itself in its first frame and picks its tip then. The caller stores the result in screen,
    // which the other helpers read.
    LoadingScreen* Build() {
        Engine::GameObject* root = Engine::GameObject::Create("Screen");
        root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        LoadingScreen* built = LoadingScreenLayout::Build(screenLayout, root, Engine::AssetReference("loading_slider"));
        built->loadingTipsJson = Testing::Tips(R"({"Tips": [{"LanguageCode": "en", "Txt": ["Swipe to make words"]}]})");
        built->SetPlayer(player);
        LoadingScreenLayout::SupportView(*built)->SetService(support);
        return built;
    }
    void Draw() {
        if (!renderer_) {
            Engine::Window::UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            renderer_ = std::make_unique<Engine::Window::UIRenderer>(sdl_, options);
        }
        renderer_->RenderFrame(*ui);
    }
    // UI coordinates grow upwards from the bottom edge while surface rows grow downwards from the
    // top, so y = 0 reads row 959 and y = 480 reads row 479. Points must lie inside the surface.
    Rgb At(float x, float y) const { return PixelOf(surface_, static_cast<int>(x), Height - 1 - static_cast<int>(y)); }
    Engine::Rect WorldRect(const char* path) const {
        return dynamic_cast<Engine::UI::RectTransform*>(screen->GetGameObject()->FindChild(path)->GetTransform())
            ->WorldRect();
    }

    Engine::AddressableAssets* addressables = nullptr;
    nlohmann::json screenLayout;
    std::shared_ptr<SupportService> support = std::make_shared<SupportService>();

private:
    // Declared first so that it is constructed before the constructor body makes SDL calls and
    // destroyed after the destructor body has released the surface and renderer.
    Engine::Window::SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Engine::Window::UIRenderer> renderer_;
};

TEST_F(LoadingScreenLayoutTest, TheTextFrontEndShowsTheTitleTheTipTheBarAndTheHelpButtonWhichStartsARequest) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    screen = Build();
    Frames(6);
    ASSERT_TRUE(screen->loadingSliderGO);
    const std::string text = frontEnd.Read().Text();
    EXPECT_NE(text.find("Tillora"), std::string::npos) << text;
    EXPECT_NE(text.find("Swipe to make words"), std::string::npos) << text;
    EXPECT_NE(text.find("Loading 0%\nSwipe to make words\n"), std::string::npos) << "the bar reads as a percentage\n"
                                                                                 << text;
    EXPECT_EQ(text.find("Slider"), std::string::npos) << "the bar is not an action\n" << text;
    EXPECT_NE(text.find("] Help?"), std::string::npos) << text;
    EXPECT_TRUE(frontEnd.Execute("Help?"));
    Frame();
    EXPECT_EQ(support->requests, 1);
}

TEST_F(LoadingScreenLayoutTest, TheDrawnBarFillsFromTheLeftAsTheProgressComesIn) {
    screen = Build();
    Frames(6);
    // At 3 per second the bar needs about 0.17 s to reach 0.5. The roughly one second of running
    // time accounts for just 1/90 of the bar, so the report decides where the fill ends.
    screen->Report(0.5f);
    Frames(5); // 0.5 s: the bar has reached the report
    Draw();
    const Engine::Rect bar = WorldRect("BarHolder/LoadingSlider/Bar");
    // The colours are written out here, so recolouring the layout means changing these values too.
    // With the fill ending at 50%, the probes at 10% and 45% must hit the fill, those at 60% and
    // 90% the track.
    const Rgb fill = ToRgb({0.98f, 0.78f, 0.2f, 1});
    const Rgb track = ToRgb({0.08f, 0.2f, 0.14f, 1});
    const float y = bar.Center().y;
    EXPECT_TRUE(Near(At(bar.XMin() + bar.width * 0.1f, y), fill)) << At(bar.XMin() + bar.width * 0.1f, y);
    EXPECT_TRUE(Near(At(bar.XMin() + bar.width * 0.45f, y), fill)) << At(bar.XMin() + bar.width * 0.45f, y);
    EXPECT_TRUE(Near(At(bar.XMin() + bar.width * 0.6f, y), track)) << At(bar.XMin() + bar.width * 0.6f, y);
    EXPECT_TRUE(Near(At(bar.XMin() + bar.width * 0.9f, y), track)) << At(bar.XMin() + bar.width * 0.9f, y);
    const Rgb background = ToRgb({0.16f, 0.42f, 0.3f, 1});
    EXPECT_TRUE(Near(At(10, Height / 2.0f), background)) << At(10, Height / 2.0f);
}

TEST_F(LoadingScreenLayoutTest, AShowRequestWhileTheBarLoadsAbandonsTheEarlierOneAndBuildsOneBar) {
    screen = Build();
    Frame(0.0f); // starts: its show waits for the bar
    // Neither call can finish yet, as the bar is still loading. The second replaces the first,
    // whose task ends as cancelled, and the single child of BarHolder shows that overlapping shows
    // did not each add a bar.
    auto first = screen->ShowLoadingScreenAsync(false);
    auto second = screen->ShowLoadingScreenAsync(false);
    Frames(6);
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_TRUE(screen->loadingSliderGO);
    EXPECT_EQ(screen->GetGameObject()->FindChild("BarHolder")->ChildCount(), 1u);
    EXPECT_EQ(screen->loadingText->Text(), "Swipe to make words");
}

// A screen-filling button drawn below the loading screen (what the cover comes over: the lobby), counting its
// clicks.
class LoadingScreenCoverTest : public LoadingScreenLayoutTest {
protected:
    // The anchors stretch the button over its whole parent, so a touch the cover lets through
    // lands on it. Its label is no raycast target, leaving the Image to be hit. The six frames
    // after Build bring in the bar and the help button.
    LoadingScreenCoverTest() {
        Engine::GameObject* below = Engine::UI::UILayoutLoader().Build(nlohmann::json::parse(R"({
            "name": "Below", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "Label", "text": "Below", "raycastTarget": false}]}]
        })"),
                                                                       canvasObject);
        clicked_ = below->GetComponent<Engine::UI::Button>()->OnClick().Subscribe([this] { ++belowClicks; });
        screen = Build();
        Frames(6);
    }
    // What a touch at the help button's centre lands on belongs to the loading screen.
    bool HelpTouchLandsOnTheCover() const {
        const auto* help = dynamic_cast<const Engine::UI::RectTransform*>(
            LoadingScreenLayout::SupportView(*screen)->container->GetTransform());
        const Engine::UI::Graphic* hit = ui->Raycast(help->WorldRect().Center());
        return hit != nullptr &&
               hit->GetGameObject()->GetTransform()->IsChildOf(*screen->GetGameObject()->GetTransform());
    }
    // The cover is up and takes the input: its title and help button are read, the help button is pressed, the
    // button below is not.
    void ExpectCovering(std::ostringstream& out, Engine::Frontend::TextFrontEnd& frontEnd, int requests) {
        // requests is the running total for the test, not the number added here, and belowClicks
        // must be 0 on entry. The frame after the press lets the request start before it is
        // counted.
        const std::string text = frontEnd.Read().Text();
        EXPECT_TRUE(screen->IsTakingInput());
        EXPECT_NE(text.find("Tillora"), std::string::npos) << text;
        EXPECT_TRUE(HelpTouchLandsOnTheCover());
        EXPECT_TRUE(frontEnd.Execute("Help?")) << out.str();
        EXPECT_FALSE(frontEnd.Execute("Below")) << "covered\n" << text;
        Frame();
        EXPECT_EQ(support->requests, requests);
        EXPECT_EQ(belowClicks, 0);
    }

    int belowClicks = 0;

private:
    EventSubscription clicked_;
};

TEST_F(LoadingScreenCoverTest, FromTheStartOfItsFadeTheCoverTakesNoInput_WhatIsBelowDoes_UntilItIsShownAgain) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    ExpectCovering(out, frontEnd, 1);

    screen->ChangeStatus(false);
    Frame(0.1f);
    ASSERT_TRUE(screen->IsFading());
    // An alpha between these bounds shows the cover still visibly drawn, so the loss of input
    // comes from the fade having begun and not from the screen being gone.
    const float alpha = Engine::UI::CanvasGroup::EffectiveAlpha(*screen->GetGameObject());
    EXPECT_GT(alpha, 0.2f) << "still fading, drawn over what is below";
    EXPECT_LT(alpha, 0.9f);
    EXPECT_FALSE(screen->IsTakingInput());
    const std::string fading = frontEnd.Read().Text();
    EXPECT_EQ(fading.find("Tillora"), std::string::npos) << "nothing of the fading cover is read\n" << fading;
    EXPECT_EQ(fading.find("Help?"), std::string::npos) << fading;
    EXPECT_FALSE(HelpTouchLandsOnTheCover());
    EXPECT_FALSE(frontEnd.Execute("Help?"));
    EXPECT_TRUE(frontEnd.Execute("Below")) << out.str();
    Frame();
    EXPECT_EQ(support->requests, 1) << "no request from the fading cover";
    EXPECT_EQ(belowClicks, 1);

    Frames(12);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());

    auto shown = screen->ShowLoadingScreenAsync(false);
    Frames(6);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // The press during the fade left this at 1, and ExpectCovering requires 0. The request total
    // rises to 2, one from before the fade and one after the return.
    belowClicks = 0;
    ExpectCovering(out, frontEnd, 2);
}

TEST_F(LoadingScreenCoverTest, AFadeInThatEndsDuringTheHideDoesNotGiveTheCoverItsInputBack) {
    screen->ChangeStatus(false);
    Frames(12);
    ASSERT_FALSE(screen->GetGameObject()->ActiveSelf());
    // Shown again (a farm switch) and hidden 0.1 s later, while its own fade-in still runs (0.3 s).
    auto shown = screen->ShowLoadingScreenAsync(false);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    Frame(0.1f);
    // Measured from the show, the hide starts at 0.1 s and the next frames reach 0.2 s and 0.35 s.
    // The fade-in would end at 0.3 s, so the last frame lies past it but only 0.25 s into the
    // hide, which is still fading.
    screen->ChangeStatus(false);
    Frame(0.1f);
    Frame(0.15f); // the fade-in's end has come and gone
    ASSERT_TRUE(screen->IsFading());
    EXPECT_FALSE(screen->IsTakingInput());
    EXPECT_FALSE(HelpTouchLandsOnTheCover());
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    EXPECT_TRUE(frontEnd.Execute("Below")) << out.str();
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(LoadingScreenLayoutTest, WithoutABarTheScreenStillShowsAndHides) {
    // Built by hand instead of with the fixture's Build, because the asset key must be one the
    // catalog lacks. Player, tips and support service stay unset, and the screen has to cope
    // without them as well.
    Engine::GameObject* root = Engine::GameObject::Create("Screen");
    root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
    screen = LoadingScreenLayout::Build(screenLayout, root, Engine::AssetReference("no_such_bar"));
    Frames(6);
    EXPECT_FALSE(screen->loadingSliderGO);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "[LoadingScreen] The loading bar cannot be loaded"));
    EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
    screen->ChangeStatus(false);
    Frames(12);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

TEST_F(LoadingScreenLayoutTest, ALayoutWithoutTheScreensPartsIsRefusedAndLeavesNothingBehind) {
    // Comparing the count of root objects before and after the throw shows whether the refused
    // build left one in the scene.
    const std::size_t roots = runtime->RootObjects().size();
    EXPECT_THROW(LoadingScreenLayout::Build(nlohmann::json{{"name", "Empty"}}, nullptr, {}), InvalidDataException);
    EXPECT_EQ(runtime->RootObjects().size(), roots);
}

} // namespace
} // namespace Corvella::Screens
