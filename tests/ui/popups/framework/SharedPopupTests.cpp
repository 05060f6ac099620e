/*
 * Runs the message and placeholder popups from their JSON layouts, pressing buttons through the
 * text front end and checking pixels on a software surface. A test shows a popup through the
 * manager, lets enough time pass for it to settle, then reads the screen text or presses a button
 * by its label. The journal collects close callbacks and announcements, and emptying it just
 * before an action limits the comparison to what that action caused. The SDL surface is created on
 * the first draw, so tests that only read text do without it.
 */
#include "PopupTestSupport.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PlaceholderPopup.h"

#include "platform/frontend/TextFrontEnd.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"
#include "platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Popups::Testing {
namespace {

using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;

// The game's two shared popup layouts, under a canvas of the game's reference size, read by the text front
// end and drawn on a 540 x 960 software surface.
class SharedPopupTest : public PopupTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    SharedPopupTest() : frontEnd(*ui, out) {
        canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
        // The 540 x 960 screen is exactly half the reference size on both axes, so one reference
        // unit is half a pixel.
        canvas->SetReferenceResolution({1080, 1920});
        SetScreen(Width, Height);
        ShippedTemplate(PopupID::message, "generic_message_popup.json");
        // The placeholder layout is registered under level_failed, so the tests show that id to
        // reach a PlaceholderPopup.
        ShippedTemplate(PopupID::level_failed, "placeholder_popup.json");
    }
    ~SharedPopupTest() override {
        // The order matters: the UIRenderer was built on the SDL renderer, which in turn draws
        // into the surface, so each goes before the thing it uses. Both SDL handles are created
        // together in Draw, so one null check covers them.
        renderer_.reset();
        if (sdl_ != nullptr) {
            SDL_DestroyRenderer(sdl_);
            SDL_FreeSurface(surface_);
        }
    }

    std::string Screen() const { return frontEnd.Read().Text(); }
    bool OnScreen(const std::string& text) const { return Screen().find(text) != std::string::npos; }
    // Turns a close into one journal word. Cancellation is tested first and wins over any result.
    // An uncancelled close is "primary" only when the out data has the expected type and its
    // Result is true, so missing or foreign data reads as "secondary". The callback captures the
    // fixture and must not outlive it.
    PopupClosed Choice() {
        return [this](bool cancelled, PopupDataPtr outData) {
            auto* out = dynamic_cast<PlaceholderPopupOutData*>(outData.get());
            journal.push_back(cancelled ? "cancelled" : out && out->Result ? "primary" : "secondary");
        };
    }
    // Renders the whole UI again and returns one pixel. The coordinates count from the bottom left
    // as in the UI, while surface rows count from the top, so y = 10 reads row 960 - 1 - 10 = 949.
    Rgb Draw(float x, float y) {
        if (sdl_ == nullptr) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl_ = SDL_CreateSoftwareRenderer(surface_);
            Engine::Window::UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            options.background = {0, 0, 0, 1};
            renderer_ = std::make_unique<Engine::Window::UIRenderer>(sdl_, options);
        }
        renderer_->RenderFrame(*ui);
        return PixelOf(surface_, static_cast<int>(x), Height - 1 - static_cast<int>(y));
    }

    // Declared before frontEnd, which is constructed with this stream. Members are initialised in
    // declaration order, so swapping the two would hand over a stream that doesn't exist yet.
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd;

private:
    // A member outlives the destructor body, so the libraries are still held while the renderer
    // and surface are being destroyed.
    Engine::Window::SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Engine::Window::UIRenderer> renderer_;
};

TEST_F(SharedPopupTest, TheMessagePopupReadsAsTextAndItsButtonClosesIt) {
    ASSERT_TRUE(manager->ShowMessagePopup("Loading Error", "Levels are being downloaded.", "Ok", 0, Closed()));
    Run(0.5);
    EXPECT_TRUE(OnScreen("Loading Error")) << Screen();
    EXPECT_TRUE(OnScreen("Levels are being downloaded.")) << Screen();
    // The bracket is part of the text front end's notation for a button, so this finds a button
    // labelled Ok and not just the word somewhere in the text.
    EXPECT_TRUE(OnScreen("] Ok")) << Screen();
    TakeJournal();
    EXPECT_TRUE(frontEnd.Execute("Ok"));
    Run(0.5);
    // The order is checked too: the caller's callback runs first, while the popup still counts as
    // on the stack, and the announcements follow.
    EXPECT_EQ(TakeJournal(), (Journal{"closed(cancelled=0,onStack=1)", "PopUpClosed:message", "popup_closed"}));
    EXPECT_FALSE(OnScreen("Loading Error")) << Screen();
    EXPECT_EQ(manager->GetPopupByIdIfLoaded(PopupID::message), nullptr) << "released after closing in a level";
}

TEST_F(SharedPopupTest, TheMessagePopupIgnoresTheBackKey) {
    ASSERT_TRUE(manager->ShowNoInternetPopup(Closed()));
    Run(0.5);
    TakeJournal();
    // The command itself is accepted and returns true. That the popup ignores it shows only in the
    // empty journal and the text still on screen.
    EXPECT_TRUE(frontEnd.Execute("back"));
    Run(0.3);
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_TRUE(OnScreen("Please check your internet connection.")) << Screen();
    // A true result doesn't mean that the popup has closed: the message popup is still active
    // afterwards.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(manager->HasActivePopup(PopupID::message));
}

TEST_F(SharedPopupTest, TheMessagePopupIsDrawnOverADimmedScreen) {
    ASSERT_TRUE(manager->ShowMessagePopup("Sorry!", "Try again later.", "Ok", 0));
    Run(0.5);
    // The window is 880 x 760 reference units around the centre (half of that on this surface).
    const Rgb window = ToRgb({0.98f, 0.95f, 0.87f, 1});
    // The centre is (270, 480) and the window reaches 220 pixels to each side and 190 up and down.
    // The sampled point (70, 400) therefore lies 20 pixels inside the left edge, which is at 50.
    EXPECT_TRUE(Near(Draw(Width / 2.0f - 200, Height / 2.0f - 80), window))
        << Draw(Width / 2.0f - 200, Height / 2.0f - 80);
    // Outside it, the dimmed black background.
    EXPECT_TRUE(Near(Draw(10, 10), {0, 0, 0})) << Draw(10, 10);
}

TEST_F(SharedPopupTest, AMessageWithCoinsShowsThemAndClosesOnceAfterItsAward) {
    auto inData = std::make_shared<MessagePopupInData>("You won", "Well done", "Collect", 25, nullptr, "+25");
    int actions = 0;
    inData->OnCTAbutton = [&actions] { ++actions; };
    ASSERT_TRUE(manager->Show(PopupID::message, inData, Closed()));
    Frame();
    auto* popup = dynamic_cast<MessagePopup*>(manager->GetPopupByIdIfLoaded(PopupID::message));
    ASSERT_NE(popup, nullptr);
    Run(0.4);
    EXPECT_TRUE(popup->fakeBalance->ActiveSelf());
    EXPECT_TRUE(OnScreen("+25")) << Screen();
    TakeJournal();
    // Two clicks before the award ends run the button's action twice but must close the popup only
    // once, as the single closing entry at the end shows.
    popup->CTAClicked();
    popup->CTAClicked();
    EXPECT_EQ(actions, 2);
    // 1.4 s is still inside the award, so nothing has closed yet. The further 0.3 s brings the
    // total to 1.7 s, past its end.
    Run(1.4);
    EXPECT_EQ(TakeJournal(), Journal{}) << "the award runs 1.5 s";
    Run(0.3);
    EXPECT_EQ(TakeJournal(), (Journal{"closed(cancelled=0,onStack=1)", "PopUpClosed:message"}));
}

TEST_F(SharedPopupTest, AMessageWithoutCoinsNeverShowsThem) {
    ASSERT_TRUE(manager->ShowMessagePopup("Sorry!", "Nothing to see.", "Ok", 0, Closed()));
    Run(0.4);
    auto* popup = dynamic_cast<MessagePopup*>(manager->GetPopupByIdIfLoaded(PopupID::message));
    ASSERT_NE(popup, nullptr);
    // A coin amount of 0 keeps the balance object inactive for the whole showing.
    EXPECT_FALSE(popup->fakeBalance->ActiveSelf());
    EXPECT_EQ(popup->HeaderText(), "Sorry!");
    EXPECT_EQ(popup->MessageText(), "Nothing to see.");
}

TEST_F(SharedPopupTest, ThePlaceholderAnswersWithTheChoiceOrCancelled) {
    // Both answer buttons close the popup uncancelled and differ only in the result. The X button
    // and the back key both count as cancelling.
    const struct {
        const char* press;
        const char* answer;
    } cases[] = {{"Play on", "primary"}, {"Back to the farm", "secondary"}, {"X", "cancelled"}, {"back", "cancelled"}};
    for (const auto& c : cases) {
        auto inData =
            std::make_shared<PlaceholderPopupInData>("Level failed", "Try again?", "Play on", "Back to the farm");
        ASSERT_TRUE(manager->Show(PopupID::level_failed, inData, Choice()));
        Run(0.6);
        ASSERT_TRUE(OnScreen("Level failed")) << Screen();
        ASSERT_TRUE(OnScreen("] Play on")) << Screen();
        TakeJournal();
        EXPECT_TRUE(frontEnd.Execute(c.press)) << c.press;
        // Lets the closing finish, because the next case shows the same popup id again.
        Run(0.6);
        EXPECT_EQ(TakeJournal(), (Journal{c.answer, "PopUpClosed:level_failed"})) << c.press;
        EXPECT_FALSE(OnScreen("Level failed")) << Screen();
    }
}

TEST_F(SharedPopupTest, ThePlaceholderWithoutInDataShowsItsOwnTextsAndASecondChoiceOnlyWithText) {
    // This data isn't a PlaceholderPopupInData, so the popup falls back to its own texts and both
    // of its choices.
    ASSERT_TRUE(manager->Show(PopupID::level_failed, std::make_shared<DummyPopupData>()));
    Run(0.6);
    EXPECT_TRUE(OnScreen("Oh no!")) << Screen();
    EXPECT_TRUE(OnScreen("] Give up")) << Screen();
    manager->HidePopupByID(PopupID::level_failed, true);
    Run(0.6);
    // The empty last text means no second choice. The default "Give up" from the first showing
    // must not linger in this one.
    ASSERT_TRUE(manager->Show(PopupID::level_failed, std::make_shared<PlaceholderPopupInData>(
                                                         "Out of moves", "Keep going?", "Add moves", "")));
    Run(0.6);
    EXPECT_TRUE(OnScreen("] Add moves")) << Screen();
    EXPECT_FALSE(OnScreen("Give up")) << Screen();
}

} // namespace
} // namespace Corvella::Popups::Testing
