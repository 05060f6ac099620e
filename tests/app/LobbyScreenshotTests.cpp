// The lobby in the game's window on a virtual display (Xvfb): a new player's lobby shows its play and map
// buttons and the farm's name on its sign over the first farm, and no bottom bar before the first task.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

TEST(LobbyScreenshotTest, ANewPlayersLobbyShowsThePlayAndMapButtonsTheFarmsSignAndNoBottomBar) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path root = fs::temp_directory_path() / ("tillora_window_lobby_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path shot = root / "lobby.png";
    {
        GameProcess game({"--window", "--input", "--screenshot", shot.string(), "--resources", TILLORA_RESOURCES_DIR,
                          "--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()});
        const std::string lobby = WaitForLobbyPlay(game);
        ASSERT_NE(lobby.find("] Map\n"), std::string::npos) << lobby;
        EXPECT_NE(lobby.find("Wild Oak Farm\n"), std::string::npos) << lobby;
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The play button (green) and the map button (blue) of the lobby layout, each some 40 000 pixels.
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 30000) << "play";
    EXPECT_GT(picture.Count(ToRgb(0.25f, 0.5f, 0.8f)), 20000) << "map";
    // The farm's name on its sign (brown) over the farm, some 30 000 pixels around the name's letters.
    EXPECT_GT(picture.Count(ToRgb(0.55f, 0.35f, 0.18f)), 15000) << "the farm's sign";
    // The bottom bar's tasks button (orange) waits for the first task.
    EXPECT_LT(picture.Count(ToRgb(0.85f, 0.55f, 0.25f)), 500) << "no bottom bar yet";
    fs::remove_all(root);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
