// The game's start in its window on a virtual display (Xvfb): the loading screen covers the screen with its
// background, its filled bar and its help button; then the lobby shows over the first farm, the loading
// screen gone once it has faded out.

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

class StartupScreenshotTest : public ::testing::Test {
protected:
    StartupScreenshotTest()
        : root_(fs::temp_directory_path() / ("tillora_window_startup_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
    }
    ~StartupScreenshotTest() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    std::vector<std::string> Arguments(const fs::path& shot) const {
        return {"--window",
                "--screenshot",
                shot.string(),
                "--resources",
                TILLORA_RESOURCES_DIR,
                "--data-dir",
                (root_ / "data").string(),
                "--cache-dir",
                (root_ / "cache").string()};
    }

    // The loading screen's background, the bar's fill and its track (resources/layouts/loading_*.json).
    const Rgb background_ = ToRgb(0.16f, 0.42f, 0.3f);
    const Rgb fill_ = ToRgb(0.98f, 0.78f, 0.2f);
    const Rgb track_ = ToRgb(0.08f, 0.2f, 0.14f);
    fs::path root_;
};

TEST_F(StartupScreenshotTest, TheLoadingScreenCoversTheScreenWithItsBarAndHelpButton) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "loading.png";
    {
        auto arguments = Arguments(shot);
        arguments.push_back("--loading-screenshot");
        // Up long enough for its help button to come and for the first farm to load, also under a sanitizer on
        // a loaded machine (the picture is taken once both are there).
        arguments.push_back("--loading-hold");
        arguments.push_back("6");
        GameProcess game(arguments);
        EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
        EXPECT_NE(game.Output().find("Screenshot: "), std::string::npos) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    const int pixels = 1080 * 1920;
    // The background covers most of the screen: nothing of the farm shows through.
    EXPECT_GT(picture.Count(background_), pixels / 2) << "background";
    // The bar (0.8 of the width, some 70 pixels high) is filled by the loaded farm, its track all but covered.
    EXPECT_GT(picture.Count(fill_) + picture.Count(track_), 40000) << "bar";
    EXPECT_GT(picture.Count(fill_), 20000) << "the bar's filled part";
    // The lobby's play button (green) is not on it.
    EXPECT_LT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 500) << "no lobby yet";
}

TEST_F(StartupScreenshotTest, TheLobbyFollowsOverTheFirstFarmWithTheLoadingScreenGone) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "lobby.png";
    {
        auto arguments = Arguments(shot);
        arguments.push_back("--input");
        GameProcess game(arguments);
        game.WaitForScreen("the lobby without the loading screen", [](const std::string& s) {
            return ShowsLobbyPlay(s) && s.find("] Map\n") != std::string::npos &&
                   s.find("] Help\n") == std::string::npos && s.find("Loading ") == std::string::npos;
        });
        // The lobby comes under the loading screen's fade (0.3 s), which a text screen does not read.
        game.Watch(std::chrono::milliseconds(600));
        EXPECT_EQ(game.EndInput(), 0) << game.Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 30000) << "the lobby's play button";
    EXPECT_GT(picture.Count(ToRgb(0.25f, 0.5f, 0.8f)), 20000) << "the lobby's map button";
    EXPECT_LT(picture.Count(background_), 1080 * 1920 / 10) << "the loading screen is gone";
    EXPECT_LT(picture.Count(fill_), 2000) << "the loading bar is gone";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
