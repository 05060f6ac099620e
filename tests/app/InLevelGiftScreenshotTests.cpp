// The level's flying gifts in the game's window on a virtual display (Xvfb), over the gifts' own configuration (a new
// player's first level won on the shipped files, the gift in the second level): the double gift's popup shows its
// cream window and green watch button over the level; the balloon comes over the board as a pink box; the install
// gift's popup shows the app's logo and the reward's picture the game ships.

#include "InLevelGiftSession.h"
#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class InLevelGiftScreenshotTest : public InLevelGiftSession {
protected:
    InLevelGiftScreenshotTest() : InLevelGiftSession("inlevel_gift_window") {}

    // The second level in the window until the terminal shows what `shows` waits for with no tip over the level
    // (the hammer's tip of the second level, which dims the screen, is followed first), then `settle` more of
    // the game's time; the last frame written.
    Picture ShotOfTheSecondLevelUntil(const std::string& name, const std::string& what,
                                      bool (*shows)(const std::string&), std::chrono::seconds settle) {
        const fs::path shot = root_ / name;
        {
            auto game = Launch({"--shipped", shipped_.string(), "--ads-fill", "house", "--window", "--input",
                                "--screenshot", shot.string()});
            EnterTheSecondLevel(*game);
            const std::string screen = game->WaitForScreen(what, [shows](const std::string& s) {
                return shows(s) || (Contains(s, "] Try it\n") && ShowsLevelBoard(s));
            });
            if (Contains(screen, "] Try it\n")) {
                FollowTheHammerTip(*game);
                game->WaitForScreen(what, shows);
            }
            if (settle.count() > 0) {
                game->Watch(settle);
            }
            EXPECT_EQ(game->EndInput(), 0) << game->Output();
        }
        return Picture(shot);
    }
};

TEST_F(InLevelGiftScreenshotTest, TheDoubleGiftsPopupShowsItsWindowAndWatchButtonOverTheLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WriteConfiguration(LevelGift::DoubleGift);
    WinTheFirstLevel();
    Picture popup =
        ShotOfTheSecondLevelUntil("double_gift.png", "the double gift", ShowsTheDoubleGift, std::chrono::seconds(0));
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The cream window (860 x 800) and the green watch button (480 x 130) on it.
    const int window = popup.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int watch = popup.Count(ToRgb(0.3f, 0.68f, 0.33f));
    EXPECT_GT(watch, 3000) << watch;
    EXPECT_GT(window, 5 * watch) << window << " " << watch;
}

TEST_F(InLevelGiftScreenshotTest, TheBalloonComesOverTheBoard) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WriteConfiguration(LevelGift::Balloon);
    WinTheFirstLevel();
    // Some seconds into its flight, past the screen's edge it comes from.
    Picture level = ShotOfTheSecondLevelUntil("balloon.png", "the balloon", ShowsTheBalloon, std::chrono::seconds(3));
    ASSERT_TRUE(level.Loaded()) << IMG_GetError();
    // The pink balloon (240 x 200, at least half of it on the screen), far more pink than the bubble gift's
    // butterfly on a cell (a circle of 70).
    const int balloon = level.Count(ToRgb(1.0f, 0.55f, 0.75f));
    EXPECT_GT(balloon, 15000) << balloon;
}

TEST_F(InLevelGiftScreenshotTest, TheInstallPopupShowsTheAppsLogoAndTheRewardsPicture) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WriteConfiguration(LevelGift::Install);
    WinTheFirstLevel();
    const fs::path shot = root_ / "install_popup.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        EnterTheSecondLevel(*game);
        const auto showsTheGift = [](const std::string& s) {
            return Contains(s, "Install Garden") && !ButtonNumber(s, "Open").empty();
        };
        std::string screen = game->WaitForScreen("the install gift", [&showsTheGift](const std::string& s) {
            return showsTheGift(s) || (Contains(s, "] Try it\n") && ShowsLevelBoard(s));
        });
        if (!showsTheGift(screen)) {
            FollowTheHammerTip(*game);
            screen = game->WaitForScreen("the install gift", showsTheGift);
        }
        game->Type(ButtonNumber(screen, "Open"));
        game->WaitForScreen("the install popup with its pictures", [](const std::string& s) {
            return Contains(s, "InstallForRewardPopup") && !Contains(s, "App logo") && !Contains(s, "Reward picture");
        });
        game->Watch(std::chrono::seconds(1));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture popup(shot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The logo's green square and the reward's gold disc (resources/content/apps), each drawn on 200 x 200.
    const int logo = popup.Count({76, 160, 72});
    const int reward = popup.Count({240, 190, 50});
    EXPECT_GT(logo, 2000) << logo;
    EXPECT_GT(reward, 1500) << reward;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
