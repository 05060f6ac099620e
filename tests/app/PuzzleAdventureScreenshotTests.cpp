// The puzzle adventure's main popup in the game's window on a virtual display (Xvfb), over the sessions' copy of
// the configuration: its cream window, the green covers of the six-piece palette over the picture and the green buy
// buttons of the three offered pieces.

#include "PuzzleAdventureSession.h"

#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class PuzzleAdventureScreenshotTest : public PuzzleAdventureSession {
protected:
    PuzzleAdventureScreenshotTest() : PuzzleAdventureSession("puzzle_adventure_window") {}
};

TEST_F(PuzzleAdventureScreenshotTest, TheMainPopupShowsItsWindowCoversAndBuyButtons) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    PrepareThePlayer(30);
    {
        auto game = LaunchShipped();
        BuyTheSquaresTasks(*game);
        WaitForTheAdventureButton(*game, "0/6");
        ASSERT_EQ(game->Quit(), 0);
    }
    const fs::path shot = root_ / "puzzle_adventure_main_popup.png";
    {
        auto game = LaunchShipped({"--window", "--input", "--screenshot", shot.string()});
        WaitForTheAdventureButton(*game, "0/6");
        OpenTheMainPopup(*game, "0/6");
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.93f, 0.8f)), 20000) << "the popup's window";
    EXPECT_GT(picture.Count(ToRgb(0.36f, 0.55f, 0.32f)), 20000) << "the six covers";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.65f, 0.3f)), 1000) << "the buy buttons";
    EXPECT_GT(picture.Count(ToRgb(0.93f, 0.86f, 0.7f)), 5000) << "the offered pieces";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
