// The first level's words tutorial in the game's window on a virtual display (Xvfb): after the guided word, the
// screenshot shows the screen above the wheel dimmed, the wheel left bright, and the found word's tiles lifted
// above the dimming in their own colour.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LevelTutorialScreenshotTest : public FarmSession {
protected:
    LevelTutorialScreenshotTest() : FarmSession("level_tutorial_window") {}
};

TEST_F(LevelTutorialScreenshotTest, TheWordsTutorialDimsAllButTheWheelAndTheLiftedTiles) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 3u);
    const fs::path shot = root_ / "words_tutorial.png";
    std::string guided;
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const GuidedLevel level = PlayTheGuidedWord(*game, words);
        ASSERT_FALSE(level.screen.empty());
        for (const std::string& word : words) {
            if (std::find(level.rest.begin(), level.rest.end(), word) == level.rest.end()) {
                guided = word;
            }
        }
        // The next step still dims and blocks.
        EXPECT_TRUE(Contains(level.screen, "- Shuffle\n")) << level.screen;
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The level's background below, where the wheel stands, and the same background at 40 % above it (the
    // dimming is black at 60 %), over most of the screen.
    const Rgb background = picture.At(20, picture.Height() - 20);
    const Rgb dimmed{background.r * 4 / 10, background.g * 4 / 10, background.b * 4 / 10};
    // The left edge's middle, as a column of points (the level's side buttons and badges, which stand there and
    // may be stacked lower while they come in, are dimmed with the rest, but not in the background's colour): most
    // of it is the dimmed background.
    int dimmedPoints = 0;
    int points = 0;
    std::string colours;
    for (int y = picture.Height() * 3 / 10; y <= picture.Height() * 7 / 10; y += 16, ++points) {
        const Rgb left = picture.At(4, y);
        if (Near(left, dimmed, 3)) {
            ++dimmedPoints;
        } else {
            colours += " (" + std::to_string(left.r) + " " + std::to_string(left.g) + " " + std::to_string(left.b) +
                       ") at " + std::to_string(y);
        }
    }
    EXPECT_GE(dimmedPoints * 10, points * 7) << "the middle of the left edge is dimmed; not:" << colours;
    EXPECT_GT(picture.Count(dimmed, 2), picture.Width() * picture.Height() / 6) << "the dimmed screen";
    EXPECT_GT(picture.Count(background, 2), picture.Width() * picture.Height() / 20) << "the bright wheel's place";
    // The guided word's tiles (about 14 000 pixels each, their letters aside) keep their colour above the
    // dimming (the text box's lighter cream is told apart).
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.96f, 0.9f), 3), static_cast<int>(guided.size()) * 8000) << "lifted tiles";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
