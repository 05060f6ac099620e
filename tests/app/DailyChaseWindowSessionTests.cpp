// The chase level in a window, over a copy of the shipped files whose chase runs for every player (offline: the
// built-in tutorial level answers): the lobby tutorial's play button opens the level, and the window's last
// picture shows the chase's bar between the board and the wheel, its warm dark track a colour of the bar only.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class DailyChaseWindowSession : public FarmSession {
protected:
    DailyChaseWindowSession() : FarmSession("dailychase_window") {
        WriteShippedChaseForEveryPlayer(shipped_);
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }
    fs::path shipped_ = root_ / "shipped";
};

TEST_F(DailyChaseWindowSession, TheChaseLevelDrawsItsBarBetweenTheBoardAndTheWheel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "daily_chase_level.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        std::string screen = game->WaitForText("A new Daily Chase is here! Tap to play.");
        ASSERT_FALSE(screen.empty()) << DailyChaseLogLines(LogText());
        const std::string play = ButtonNumber(screen, "Play Daily Chase");
        ASSERT_FALSE(play.empty()) << screen;
        game->Type(play);
        screen = WaitSkippingStories(*game, "the chase's tutorial level",
                                     [](const std::string& s) { return !BoardOf(s).empty() && !ShowsStory(s); });
        ASSERT_FALSE(screen.empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The bar's track is the one warm dark band of the level screen (the board, the wheel and the dimming are
    // blue-grey, the yellow buttons bright), between the board and the wheel.
    int inBand = 0;
    int elsewhere = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const bool band = y > picture.Height() * 6 / 10 && y < picture.Height() * 7 / 10;
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            const bool warmDark = c.r >= c.b + 6 && c.r < 40;
            (band ? inBand : elsewhere) += warmDark ? 1 : 0;
        }
    }
    EXPECT_GT(inBand, 30000) << "the bar's track across the window";
    EXPECT_GT(inBand, 4 * elsewhere) << "a colour of the bar only";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
