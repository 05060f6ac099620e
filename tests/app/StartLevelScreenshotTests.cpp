// The level's start popup in the game's window on a virtual display (Xvfb): over the dimmed lobby, its window
// with the green play button.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

TEST(StartLevelScreenshotTest, TheStartPopupShowsItsWindowAndPlayButtonOverTheDimmedLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path root = fs::temp_directory_path() / ("tillora_window_start_level_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path shot = root / "start_level.png";
    {
        GameProcess game({"--window", "--input", "--screenshot", shot.string(), "--resources", TILLORA_RESOURCES_DIR,
                          "--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()});
        WaitForLobbyPlay(game);
        PressLobbyPlay(game);
        const std::string popup =
            game.WaitForScreen("the start popup", [](const std::string& s) { return Contains(s, "StartLevelPopup"); });
        ASSERT_TRUE(Contains(popup, "] Play\n")) << popup;
        // The popup is on the text screen from its first frame; its window grows in for 0.3 s more, which the
        // text does not show: the picture is taken once it has.
        game.Watch(std::chrono::milliseconds(600));
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The popup's window (cream, 900 x 700 of the reference canvas) and its play button (green, 520 x 130).
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.95f, 0.87f)), 60000) << "window";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 8000) << "play";
    fs::remove_all(root);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
