// The game in its window, driven by typed lines, on a virtual display of the test's own (Xvfb): the
// screenshot of a level in progress shows the level screen with the found word's tiles, and the one of the
// start screen shows the first farm behind it, the camera on the location typed.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

// A board row or column of single-character cells spelled the same as the word.
bool Spells(const std::string& screen, const std::string& word) {
    std::string spaced;
    for (char c : word) {
        spaced += spaced.empty() ? std::string(1, c) : std::string(" ") + c;
    }
    return screen.find(spaced) != std::string::npos;
}

TEST(WindowSession, TheScreenshotOfALevelInProgressShowsTheLevelScreenWithTheFoundTiles) {
    // The game's window opens on it: the display is handed down with the environment.
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path root = fs::temp_directory_path() / ("tillora_window_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    const fs::path shot = root / "level.png";
    std::string word;
    ASSERT_FALSE(ShippedLevels(root / "levels").Words(1).empty());
    {
        GameProcess game({"--window", "--input", "--screenshot", shot.string(), "--resources", TILLORA_RESOURCES_DIR,
                          "--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()});
        WaitForLobbyPlay(game);
        PlayFromLobby(game);
        // The first word is the one the words tutorial guides (its lifted tiles stand above the dimming).
        const std::string level = WaitForTheFirstLevelsGuide(game);
        ASSERT_TRUE(Contains(level, "Level 1\n") && Contains(level, "Letters: ")) << level;
        word = GuidedWord(level);
        game.Type(word);
        ASSERT_FALSE(
            game.WaitForScreen(word + " on the board", [&word](const std::string& s) { return Spells(s, word); })
                .empty());
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_EQ(picture.Width(), 1080);
    EXPECT_EQ(picture.Height(), 1920);
    // Nothing of the start screen (its green background) is left.
    EXPECT_EQ(picture.Count(ToRgb(0.16f, 0.42f, 0.3f)), 0);
    // The found cells' tiles (cells of 120 units, about 14 000 pixels each at the reference size).
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.96f, 0.9f)), static_cast<int>(word.size()) * 5000);
    fs::remove_all(root);
}

TEST(WindowSession, TheScreenshotOfTheStartScreenShowsTheFirstFarmWithTheCameraOnTheTypedLocation) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path root = fs::temp_directory_path() / ("tillora_window_farm_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path shot = root / "farm.png";
    {
        GameProcess game({"--window", "--input", "--screenshot", shot.string(), "--resources", TILLORA_RESOURCES_DIR,
                          "--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()});
        WaitForTextSkippingStories(game, "Town square (0/2)");
        game.Type("Town square");
        ASSERT_FALSE(game.WaitForText("Camera on: Town square\n").empty());
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The start screen's green background gives way to the farm.
    EXPECT_LT(picture.Count(ToRgb(0.16f, 0.42f, 0.3f)), 1000);
    // The square's dry fountain (2 x 2 units) is in the camera's view at the spot's zoom, and so are its broken
    // benches.
    EXPECT_GT(picture.Count(ToRgb(0.55f, 0.55f, 0.55f)), 20000);
    EXPECT_GT(picture.Count(ToRgb(0.45f, 0.3f, 0.2f)), 5000);
    // The play button is still on top.
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 50000);
    fs::remove_all(root);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
