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
    // The bar's purple at the level screen's top right, dimmed as it may be under the level's hammer tip: blue and
    // red well above green. The level's other purple buttons sit at its left.
    const auto purpleIn = [&picture](int x0, int x1) {
        int count = 0;
        for (int y = 0; y < picture.Height() / 5; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = picture.At(x, y);
                count += c.b > c.g + 12 && c.r > c.g + 6 ? 1 : 0;
            }
        }
        return count;
    };
    const int right = purpleIn(picture.Width() * 7 / 10, picture.Width());
    EXPECT_GT(right, 2000) << right;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
