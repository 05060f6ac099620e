// The level rush in the game's window on a virtual display (Xvfb), over the copy of the shipped files whose rush is
// on (the levels before won in the terminal): the level's rush element on the dropdown with its tip over the level
// (the cream box and its green OK), and the main popup over the lobby with its three stages.

#include "LevelRoad.h"
#include "LevelRushSession.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class LevelRushWindowSession : public LevelRushSession {
protected:
    LevelRushWindowSession() : LevelRushSession("levelrush_window", 4) {}

    // In the terminal: the first level won (the rush started), and with `second` the second one too (its stage
    // paid); the game quit.
    void WinTheFirstLevels(bool second) {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        const std::string lobby = WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
            return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ButtonNumber(s, "Rush New").empty() &&
                   !ShowsStory(s);
        });
        if (second) {
            BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(lobby, "Coins").value_or(0), levels_->Words(2));
            WaitSkippingStories(*game, "the rush's first stage", [](const std::string& s) {
                return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s) &&
                       !Contains(s, "+ LevelRushCompletePopup\n");
            });
        }
        ASSERT_EQ(game->Quit(), 0);
    }
};

TEST_F(LevelRushWindowSession, TheLevelShowsTheRushsElementAndItsTip) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevels(false);
    const fs::path shot = root_ / "rush_level.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WaitForTheLevel(*game, 2);
        // The hammer's tip, which dims the screen, is followed first.
        const auto tipAlone = [](const std::string& s) {
            return Contains(s, LevelRushDropdownTip) && !ButtonNumber(s, "OK").empty() && ShowsLevelBoard(s) &&
                   !Contains(s, "If you get stuck");
        };
        const std::string screen = game->WaitForScreen("the rush's tip", [tipAlone](const std::string& s) {
            return tipAlone(s) || (Contains(s, "] Try it\n") && ShowsLevelBoard(s));
        });
        if (!tipAlone(screen)) {
            FollowTheHammerTip(*game);
            game->WaitForScreen("the rush's tip alone", tipAlone);
        }
        // The hammer tip's fade.
        game->Watch(std::chrono::seconds(1));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture level(shot);
    ASSERT_TRUE(level.Loaded()) << IMG_GetError();
    // The tip's cream box (460 x 200) and its green OK (200 x 70) on it.
    const int box = level.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int ok = level.Count(ToRgb(0.3f, 0.68f, 0.33f));
    EXPECT_GT(ok, 1000) << ok;
    EXPECT_GT(box, 3 * ok) << box << " " << ok;
}

TEST_F(LevelRushWindowSession, TheMainPopupShowsItsThreeStagesOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevels(true);
    const fs::path shot = root_ / "rush_main_popup.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
        const auto opened = [](const std::string& s) {
            return Contains(s, LevelRushMainPopupLayer) &&
                   Contains(s, "Solve levels in 4 minutes to get more rewards!");
        };
        // A press that met a popup still going (the placements busy) is made again.
        std::string main;
        for (int attempt = 0; attempt < 4 && main.empty(); ++attempt) {
            WaitSkippingStories(*game, "the lobby with the rush's button", [](const std::string& s) {
                return !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s) &&
                       !Contains(s, "+ TasksButtonsPopup\n");
            });
            game->Type("Rush Stage 1");
            main = game->WaitForScreenWithin(std::chrono::seconds(10), opened);
        }
        ASSERT_FALSE(main.empty()) << "the button opened no main popup\n" << LastScreen(*game);
        // The popup's in-animation and the bar's fill to the current stage.
        game->Watch(std::chrono::seconds(2));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture popup(shot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The cream window (900 x 1000), its three stage cells (200 x 160 each) and the green play button (520 x 130).
    const int window = popup.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int stages = popup.Count(ToRgb(0.95f, 0.88f, 0.7f));
    const int play = popup.Count(ToRgb(0.3f, 0.68f, 0.33f));
    EXPECT_GT(stages, 50000) << stages;
    EXPECT_GT(play, 30000) << play;
    EXPECT_GT(window, 2 * stages) << window << " " << stages;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
