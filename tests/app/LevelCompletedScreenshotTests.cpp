// The level-completed popup in the game's window on a virtual display (Xvfb): a player who has won the first five
// levels in the terminal wins the sixth in the window, and the screenshot shows the popup's panel with its task
// card and its next-level and home buttons over the level.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LevelCompletedScreenshotTest : public FarmSession {
protected:
    LevelCompletedScreenshotTest() : FarmSession("levelcompleted_window") {}
};

TEST_F(LevelCompletedScreenshotTest, TheScreenshotOfThePopupAfterTheSixthLevelShowsItsPanelTaskCardAndButtons) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    {
        auto game = Launch();
        for (std::int32_t level = 1; level <= 5; ++level) {
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, level);
            LeaveWonLevel(*game);
        }
        EndTheTasksTutorial(*game);
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }

    const fs::path shot = root_ / "level_completed.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 6);
        game->WaitForScreen("the level-completed popup with the next level", [](const std::string& s) {
            return ShowsLevelCompletedPopup(s) && Contains(s, "] Level 7") && Contains(s, "] Clean the fountain ");
        });
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The cream panel, the blue task card, the green next-level button and the brown home button of the popup's
    // layout, each partly under its labels.
    const int panel = picture.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int next = picture.Count(ToRgb(0.3f, 0.68f, 0.33f));
    const int home = picture.Count(ToRgb(0.55f, 0.45f, 0.35f));
    const int card = picture.Count(ToRgb(0.42f, 0.62f, 0.85f));
    EXPECT_GT(panel, 10 * next) << panel << " " << next;
    EXPECT_GT(next, 3000) << next;
    EXPECT_GT(home, 2000) << home;
    EXPECT_GT(card, 3000) << card;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
