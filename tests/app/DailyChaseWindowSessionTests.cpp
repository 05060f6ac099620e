// The chase level in a window, over a copy of the shipped files whose chase runs for every player (offline: the
// built-in tutorial level answers): the lobby tutorial's play button opens the level, and the window's last
// picture, taken once the bar is on the screen and has settled, shows the chase's bar between the board and the
// wheel, its warm dark track a colour of the bar only;
// once the level is won, the reward popup's cream window over the dimmed level with its green "Collect" below the
// reward.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

    // The lobby's tooltip of a new chase pressed: gives the chase's tutorial level's screen (empty when it fails).
    std::string PlayTheChaseFromItsTooltip(GameProcess& game) {
        const std::string tooltip = WaitForTextSkippingStories(game, "A new Daily Chase is here! Tap to play.");
        EXPECT_FALSE(tooltip.empty()) << DailyChaseLogLines(LogText());
        const std::string play = ButtonNumber(tooltip, "Play Daily Chase");
        EXPECT_FALSE(play.empty()) << tooltip;
        if (play.empty()) {
            return {};
        }
        game.Type(play);
        return WaitSkippingStories(game, "the chase's tutorial level",
                                   [](const std::string& s) { return !BoardOf(s).empty() && !ShowsStory(s); });
    }

    // Ends the input once the chase's bar is on the level's screen and the screen has settled after it: a line no
    // screen takes runs only after the front end's longest wait for it (some 300 settled frames), so the last
    // frame, the screenshot, is drawn well after the bar showed, however slowly the frames come.
    static int EndInputOnceTheBarHasSettled(GameProcess& game) {
        const std::string bar = ShippedChaseBarText(0);
        const std::string screen =
            game.WaitForScreen("the chase's bar", [&bar](const std::string& s) { return Contains(s, bar); });
        EXPECT_FALSE(screen.empty()) << LastScreen(game);
        game.Type("wait for the bar to settle");
        return game.EndInput();
    }
};

TEST_F(DailyChaseWindowSession, TheChaseLevelDrawsItsBarBetweenTheBoardAndTheWheel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "daily_chase_level.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        std::string screen = PlayTheChaseFromItsTooltip(*game);
        ASSERT_FALSE(screen.empty());
        EXPECT_EQ(EndInputOnceTheBarHasSettled(*game), 0) << game->Output();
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

TEST_F(DailyChaseWindowSession, TheWonChaseDrawsItsRewardPopupOverTheLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "daily_chase_reward.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        std::string screen = PlayTheChaseFromItsTooltip(*game);
        ASSERT_FALSE(screen.empty());
        screen = FinishTheChaseLevel(*game, screen, ChaseLevelWordsBut());
        ASSERT_FALSE(screen.empty()) << DailyChaseLogLines(LogText());
        // The popup's pop-in ends.
        game->Watch(std::chrono::milliseconds(1500));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    long cream = 0;
    long creamRows = 0;
    long green = 0;
    long greenRows = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            if (c.r >= 235 && c.g >= 226 && c.b >= 200 && c.b <= 236 && c.r - c.b >= 12) {
                ++cream;
                creamRows += y;
            } else if (c.g >= 150 && c.g <= 195 && c.r >= 55 && c.r <= 100 && c.b >= 65 && c.b <= 105) {
                ++green;
                greenRows += y;
            }
        }
    }
    const long all = static_cast<long>(picture.Width()) * picture.Height();
    ASSERT_GT(cream, all / 6) << "the popup's window over the level";
    ASSERT_GT(green, all / 200) << "its Collect button";
    EXPECT_GT(greenRows / green, creamRows / cream) << "the button below the middle of the window";
    // The reward's line is drawn dark on the window's paper, in the grid below the titles (a quarter to seven tenths
    // down the window).
    const auto paper = [](const Rgb& c) { return c.r >= 235 && c.g >= 226 && c.b >= 200 && c.b <= 236; };
    // The window's edges: along the middle row, then up and down a column just inside its left edge.
    const int middle = picture.Height() / 2;
    int left = picture.Width() / 2;
    int right = picture.Width() / 2;
    while (left > 0 && paper(picture.At(left - 1, middle))) {
        --left;
    }
    while (right + 1 < picture.Width() && paper(picture.At(right + 1, middle))) {
        ++right;
    }
    ASSERT_GT(right - left, picture.Width() / 2) << "the window across the middle row";
    int top = middle;
    int bottom = middle;
    while (top > 0 && paper(picture.At(left + 8, top - 1))) {
        --top;
    }
    while (bottom + 1 < picture.Height() && paper(picture.At(left + 8, bottom + 1))) {
        ++bottom;
    }
    long rewardInk = 0;
    for (int y = top + (bottom - top) / 4; y < top + (bottom - top) * 7 / 10; ++y) {
        for (int x = left; x <= right; ++x) {
            const Rgb c = picture.At(x, y);
            rewardInk += (c.r < 140 && c.g < 110 && c.b < 80 && c.r > c.b) ? 1 : 0;
        }
    }
    EXPECT_GT(rewardInk, 500) << "the reward's line legible on the window";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
