// The level rush in the game's window on a virtual display (Xvfb), over the copy of the shipped files whose rush is
// on (the levels before won in the terminal): the level's rush element on the dropdown with its tip over the level
// (the cream box and its green OK), the rush's clock on the dropdown's header once the tip is answered, running, and
// the list it opens with the rush's slot, and the main popup over the lobby with its three stages.

#include "LevelRoad.h"
#include "LevelRushSession.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstddef>
#include <functional>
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

    // The hammer's tip followed, and the bubble gift's tip let come when its hammer caught the butterfly.
    static void FollowTheHammerTipPastTheGift(GameProcess& game) {
        const std::size_t from = game.Output().size();
        FollowTheHammerTip(game);
        LetTheBubbleGiftTipCome(game, from);
    }

    // Level 2 from the lobby, up to the rush's tip alone on the screen (the hammer's tip, which dims the screen, is
    // followed first when it comes before).
    static std::string ReachTheRushTipOfLevelTwo(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        const std::size_t opened = game.Output().size();
        WaitForTheLevel(game, 2);
        LetTheBubbleGiftTipCome(game, opened);
        const auto tipAlone = [](const std::string& s) {
            return ShowsTheRushTip(s) && ShowsLevelBoard(s) && !Contains(s, "If you get stuck");
        };
        const std::string screen = game.WaitForScreen("the rush's tip", [tipAlone](const std::string& s) {
            return tipAlone(s) || (Contains(s, "] Try it\n") && ShowsLevelBoard(s));
        });
        if (tipAlone(screen)) {
            return screen;
        }
        FollowTheHammerTipPastTheGift(game);
        return game.WaitForScreen("the rush's tip alone", tipAlone);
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
        ReachTheRushTipOfLevelTwo(*game);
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

// The clock of the rush's face on the dropdown's header ("[n] Rush 3:59"); empty when the screen has none.
std::string RushHeaderClock(const std::string& screen) {
    const std::string marker = "] Rush ";
    for (std::size_t at = screen.find(marker); at != std::string::npos; at = screen.find(marker, at + 1)) {
        const std::size_t from = at + marker.size();
        const std::string clock = screen.substr(from, screen.find('\n', from) - from);
        if (clock.size() == 4 && std::isdigit(static_cast<unsigned char>(clock[0])) && clock[1] == ':' &&
            std::isdigit(static_cast<unsigned char>(clock[2])) && std::isdigit(static_cast<unsigned char>(clock[3]))) {
            return clock;
        }
    }
    return {};
}

TEST_F(LevelRushWindowSession, TheLevelsHeaderShowsTheRushsClockRunningAndOpensTheListOfEvents) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevels(false);
    const fs::path shot = root_ / "rush_clock.png";
    std::string first;
    std::string later;
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
        std::string screen = ReachTheRushTipOfLevelTwo(*game);
        // The tip answered, the clock starts on the header. The hammer's tip may come at any moment now, and dims
        // the screen: it is followed whenever it shows.
        game->Type(RushTipOk(screen));
        const auto hammerTip = [](const std::string& s) { return Contains(s, "] Try it\n"); };
        const auto waitPastTheHammer = [&game, hammerTip](const char* what,
                                                          const std::function<bool(const std::string&)>& accept) {
            std::string seen;
            for (int attempt = 0; attempt < 3; ++attempt) {
                seen = game->WaitForScreen(
                    what, [&accept, hammerTip](const std::string& s) { return accept(s) || hammerTip(s); });
                if (!hammerTip(seen)) {
                    return seen;
                }
                FollowTheHammerTipPastTheGift(*game);
            }
            return seen;
        };
        const std::string header = waitPastTheHammer("the header's clock", [](const std::string& s) {
            return !Contains(s, LevelRushDropdownTip) && ShowsLevelBoard(s) && !RushHeaderClock(s).empty();
        });
        first = RushHeaderClock(header);
        const std::string ticked = waitPastTheHammer("the clock ticking", [first](const std::string& s) {
            const std::string clock = RushHeaderClock(s);
            return !clock.empty() && clock != first;
        });
        later = RushHeaderClock(ticked);
        // Pressed as a player presses the header (again while the level's opening effects hold the screen): the list
        // opens with the rush's slot.
        std::string open;
        for (int press = 0; press < 10 && open.empty(); ++press) {
            const std::string now = waitPastTheHammer("the header to press",
                                                      [](const std::string& s) { return !RushHeaderClock(s).empty(); });
            game->Type(ButtonNumber(now, "Rush " + RushHeaderClock(now)));
            open = game->WaitForScreenWithin(std::chrono::seconds(2),
                                             [](const std::string& s) { return Contains(s, "] Level rush\n"); });
        }
        ASSERT_FALSE(open.empty()) << "the header opened no list\n" << LastScreen(*game);
        // The list's opening (it closes by itself after 3 s).
        game->Watch(std::chrono::milliseconds(700));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    // Four minutes a level: from 4:00 down, and running.
    EXPECT_TRUE(first == "4:00" || first.substr(0, 2) == "3:") << first;
    EXPECT_LT(later, first);
    Picture level(shot);
    ASSERT_TRUE(level.Loaded()) << IMG_GetError();
    // The rush's face (180 x 56, rust red) behind its clock, and the list's slot buttons (210 x 84, steel blue).
    const int face = level.Count(ToRgb(0.85f, 0.35f, 0.2f));
    const int buttons = level.Count(ToRgb(0.25f, 0.4f, 0.55f));
    EXPECT_GT(face, 5000) << face;
    EXPECT_GT(buttons, 12000) << buttons;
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
