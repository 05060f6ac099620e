// The reward of a won level in the game's window on a virtual display (Xvfb): the reward popup over the lobby as
// its coins and shovel fly to the counters.

#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class RewardFlightScreenshotTest : public FarmSession {
protected:
    RewardFlightScreenshotTest() : FarmSession("reward_flight_window") {}
};

TEST_F(RewardFlightScreenshotTest, TheFirstWonLevelsRewardPopupShowsOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "reward_flight.png";
    {
        // The popup closes by itself: its frame is one at which the terminal shows its amounts.
        auto game = Launch({"--window", "--input", "--screenshot", shot.string(), "--screenshot-when", "+1 Shovel"});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 1);
        const std::string reward = game->WaitForScreen("the level's reward", [](const std::string& s) {
            return Contains(s, " Coins\n") && Contains(s, "+1 Shovel");
        });
        // The picture is written once the popup has faded in, a few frames after its texts.
        game->WaitForText("Screenshot: ");
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
        // The level's 10 coins, with the end-level reward's where it runs (the won level's save holds its payment).
        const std::int64_t coins = 10 + EndLevelRewardCoinsPaid(Json::JsonValue(), ReadSave(SavePath()));
        EXPECT_TRUE(Contains(reward, "+" + std::to_string(coins) + " Coins\n")) << reward;
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The popup's cream window, and its brown header and amounts (in the window, or on their way up to the
    // counters as the popup ends).
    const int window = picture.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int texts = picture.Count(ToRgb(0.36f, 0.22f, 0.12f));
    EXPECT_GT(window, 150000) << window;
    EXPECT_GT(texts, 1500) << texts;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
