// The level's brilliance bar in the game's window on a virtual display (Xvfb): a player who has won the first level
// starts the second in the window; the screenshot shows the bar ("Brilliance N", purple) at the level screen's top
// right, and the terminal read the same bar.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class BrillianceScreenshotTest : public FarmSession {
protected:
    BrillianceScreenshotTest() : FarmSession("brilliance_window") {}
};

TEST_F(BrillianceScreenshotTest, TheLevelsBrillianceBarIsDrawnAtTheTopRight) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const fs::path shot = root_ / "brilliance_bar.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the second level with its brilliance bar", [](const auto& s) {
            return ShowsLevelBoard(s) && Contains(s, "Brilliance ");
        });
        EXPECT_FALSE(level.empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The bar's purple, in the right half's top quarter.
    const int bar = picture.Count(ToRgb(0.55f, 0.35f, 0.75f));
    EXPECT_GT(bar, 2000) << bar;
    EXPECT_GT(picture.CountIn(ToRgb(0.55f, 0.35f, 0.75f), picture.Width() / 2, 0, picture.Width(), picture.Height() / 4),
              bar * 9 / 10)
        << "the bar sits at the top right";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
