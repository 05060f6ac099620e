// The bubble gift in the game's window on a virtual display (Xvfb): a player who has won the first level and caught
// the butterfly of the second in the terminal opens the gift in the window; the screenshot shows the gift's popup,
// its cream panel and green open button.

#include "BubbleGiftSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class BubbleGiftScreenshotTest : public FarmSession {
protected:
    BubbleGiftScreenshotTest() : FarmSession("bubblegift_window") {}
};

TEST_F(BubbleGiftScreenshotTest, TheGiftsPopupShowsItsPanelAndOpenButtonOverTheLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    // The butterfly of the second level caught in the terminal.
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        std::string screen = WaitForTheLevel(*game, 2);
        ASSERT_TRUE(ShowsButterfly(screen)) << screen;
        CatchTheButterfly(*game, screen, levels_->Words(2));
        game->WaitForScreen("the gift's button, its tip closed", [](const std::string& s) {
            return GiftButton(s).has_value() && !Contains(s, GameProcess::BubbleGiftTipText);
        });
        EXPECT_EQ(game->Quit(), 0);
    }

    // The gift's popup over the level.
    const fs::path popupShot = root_ / "bubble_gift_popup.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", popupShot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string screen = game->WaitForScreen("the gift's button on the level", [](const std::string& s) {
            return ShowsLevelBoard(s) && GiftButton(s).has_value();
        });
        game->Type(*GiftButton(screen));
        game->WaitForScreen("the gift's popup", [](const std::string& s) {
            return Contains(s, "BubbleGiftPopup") && Contains(s, "] Open") && Contains(s, "Coins 40\n");
        });
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture popup(popupShot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The cream panel and the green open button.
    const int panel = popup.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int open = popup.Count(ToRgb(0.3f, 0.68f, 0.33f));
    EXPECT_GT(panel, 10 * open) << panel << " " << open;
    EXPECT_GT(open, 3000) << open;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
