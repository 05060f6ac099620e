// The choices popup in the game's window on a virtual display (Xvfb): after the first level, the bought
// fountain task opens its choices; with one option picked, the screenshot shows the others' tiles in their tints
// and the design points bar above them.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/UIRenderer.h"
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

TEST(ChoicesScreenshotTest, TheScreenshotOfTheFountainsChoicesShowsTheOptionsInTheirTints) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path root = fs::temp_directory_path() / ("tillora_window_choices_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    const fs::path shot = root / "choices.png";
    const auto words = ShippedLevels(root / "levels").Words(1);
    ASSERT_FALSE(words.empty());
    {
        GameProcess game({"--window", "--input", "--screenshot", shot.string(), "--resources", TILLORA_RESOURCES_DIR,
                          "--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()});
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        WaitForTextSkippingStories(game, "] Tasks\n");
        BuyTaskFromRows(game, "Clean the fountain");
        WaitSkippingStories(game, "the fountain's choices", [](const std::string& s) {
            return Contains(s, "] Marble ") && Contains(s, "] Gold FREE\n") && Contains(s, "] OK");
        });
        // A tap once the input has opened (the popup has faded in by then) previews the marble look.
        game.Type("Marble");
        game.WaitForScreen("the marble look previewed", [](const std::string& s) {
            return Contains(s, "  Fountain: marble\n") && Contains(s, "] OK\n");
        });
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The options not picked show their previews (tiles of 200 x 260 units) in their tints over the stand-in
    // picture of an icon the window has no art for; the picked one is under its glow.
    const auto tinted = [](const char* icon, float r, float g, float b) {
        const Engine::Color art = Engine::Window::UIRenderer::PlaceholderColor(icon);
        return ToRgb(r * art.r, g * art.g, b * art.b);
    };
    EXPECT_GT(picture.Count(tinted("icons/choices/clean_fountain_2", 0.8f, 0.5f, 0.2f)), 3000) << "bronze";
    EXPECT_GT(picture.Count(tinted("icons/choices/clean_fountain_3", 1.0f, 0.84f, 0.0f)), 3000) << "gold";
    // Above the window the design points bar (560 x 28 units), mostly its empty back at a new player's 0 points.
    EXPECT_GT(picture.Count(tinted("bar_back", 0.2f, 0.2f, 0.25f)), 1000) << "the design points bar";
    fs::remove_all(root);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
