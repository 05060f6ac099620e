// The lobby's play button in the game's window on a virtual display (Xvfb): the green button with the ribbon
// of a hard next level over its corner.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LobbyPlayButtonScreenshotTest : public FarmSession {
protected:
    LobbyPlayButtonScreenshotTest() : FarmSession("play_button_window") {}
};

TEST_F(LobbyPlayButtonScreenshotTest, TheLobbyShowsThePlayButtonWithTheRibbonOfAHardLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    // A first session makes the player; the save then puts it before the first hard level of its group.
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    const std::string group = save["player"].value("dif_group", std::string());
    std::int32_t hard = 0;
    for (std::int32_t level = 2; level <= 60 && hard == 0; ++level) {
        hard = levels_->Rules(level, group).d >= 1 ? level : 0;
    }
    if (hard == 0) {
        GTEST_SKIP() << "no hard level in the shipped pack";
    }
    save["player"]["vars"]["level"] = std::to_string(hard - 1);
    WriteSave(file, save);

    const fs::path shot = root_ / "play_button.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        const std::string number = std::to_string(hard);
        const std::string lobby =
            WaitSkippingStories(*game, "the hard level's button", [&number](const std::string& s) {
                return Contains(s, "] Level " + number + " Hard\n") && !ShowsStory(s);
            });
        EXPECT_TRUE(ShowsLobbyPlay(lobby)) << lobby;
        // This second start opens the rolling in-app challenge's start message over the lobby (the shipped
        // challenge is on): the picture is taken once the player has closed it and the lobby is clear again.
        game->WaitForScreen("the challenge's message closed", [&game, &number](const std::string& s) {
            return game->AnsweredRollingInappsChallenge() && Contains(s, "] Level " + number + " Hard\n") &&
                   !Contains(s, "+ InstallOfferPopup\n");
        });
        game->Watch(std::chrono::milliseconds(1500));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The button (green, some 80 000 pixels with its label) and the ribbon (red) of the lobby layout.
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.68f, 0.33f)), 30000) << "play button";
    EXPECT_GT(picture.Count(ToRgb(0.85f, 0.2f, 0.25f)), 3000) << "ribbon";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
