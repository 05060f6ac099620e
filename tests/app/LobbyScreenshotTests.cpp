// The lobby in the game's window on a virtual display (Xvfb): a new player's lobby shows its play and map
// buttons and the farm's name on its sign over the first farm, and no bottom bar before the first task.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    // The bottom bar's tasks button (orange) waits for the first task: none of its colour in the screen's lowest
    // quarter, where the bar stands (the collection event's token on its lobby button above shares the colour).
    EXPECT_LT(picture.CountIn(ToRgb(0.85f, 0.55f, 0.25f), 0, picture.Height() * 3 / 4, picture.Width() - 1,
                              picture.Height() - 1),
              500)
        << "no bottom bar yet";
    fs::remove_all(root);
}

// The farm in the window is drawn as its terminal tells it: each task object a shape in its state's colour
// labelled with its name and state, each location's name on a plate, and the location buttons in a band of their
// own below the lobby's counters.
TEST(LobbyScreenshotTest, TheFarmsLocationsAndTaskObjectsAreLabelledShapesInTheirStatesColourClearOfTheHud) {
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
        WaitForLobbyPlaySkippingStories(game);
        game.Type("Town square");
        const std::string square = game.WaitForText("Camera on: Town square\n");
        EXPECT_NE(square.find("  Fountain: dry\n"), std::string::npos) << square;
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The dry fountain: a grey shape, with its label written over it in dark letters.
    const Rgb dry = ToRgb(0.55f, 0.55f, 0.55f);
    int left = picture.Width();
    int right = -1;
    int top = picture.Height();
    int bottom = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (Near(picture.At(x, y), dry)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(picture.Count(dry), 20000) << "the dry fountain";
    int letters = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            letters += Near(picture.At(x, y), ToRgb(0.1f, 0.1f, 0.1f), 40) ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 150) << "the fountain's label \"Fountain: dry\" on it";
    // The benches, broken (dark brown), and the square's name plate (dark green) with light letters.
    EXPECT_GT(picture.Count(ToRgb(0.45f, 0.3f, 0.2f)), 5000) << "the broken benches";
    // The location buttons (green-grey) keep out of the lobby's counters at the top.
    // (The buttons' colour, 0.9 opaque, over the farm's dark ground.)
    const Rgb button{43, 84, 73};
    int covering = 0;
    for (int y = 0; y < picture.Height() * 13 / 100; ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            covering += Near(picture.At(x, y), button, 10) ? 1 : 0;
        }
    }
    EXPECT_LT(covering, 2000) << "no location button over the counters";
    fs::remove_all(root);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
