// The booster offer played in the game's executable, in the terminal, over a copy of the shipped files (the built-in
// in-level boosters campaign does not sell the hammer on the spot) without the low-value video offer and with no gap
// between videos: on the second level both granted hammers are spent, then the
// hammer tapped with none left opens the three offers of the built-in campaign (coins, a video, the BoosterPromotion
// page's option); the coins buy one at once, the booster bar counts it and it reveals a cell; a hammer won by a video
// is used at once. In the game's window
// on a virtual display (Xvfb) the screenshot shows the popup's panel with its three offers.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"

#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* TapToSmash = "Tap a tile to smash it open.";

class BoostersPurchasingSessionTest : public FarmSession {
protected:
    BoostersPurchasingSessionTest() : FarmSession("boosters_purchasing") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "lowEcpmRV.json") {
                // No low-value offer in place of the video.
                Json::JsonValue offers = Json::JsonValue::parse(text);
                offers["c"] = Json::JsonValue::array();
                text = offers.dump();
            }
            if (file == "advertisement.json") {
                // No gap between two videos, so that the video offer is there whenever the popup opens.
                RemoveTheGapsBetweenVideos(text);
            }
        });
    }

    // With `videos`, the ad SDK's stand-in fills its ads, so that the video offer shows.
    std::unique_ptr<GameProcess> LaunchOverTheCopy(bool videos = false) {
        if (videos) {
            return Launch({"--shipped", shipped_.string(), "--ads-fill", "house"});
        }
        return Launch({"--shipped", shipped_.string()});
    }

    // Spends one hammer on the first hidden cell; the screen once it has landed and `done` holds.
    std::string SpendHammer(GameProcess& game, const std::string& screen,
                            const std::function<bool(const std::string&)>& done) {
        const std::ptrdiff_t hidden = HiddenCells(BoardOf(screen));
        game.Type("Hammer");
        game.WaitForText(TapToSmash);
        game.Type(TapFirstHiddenCell(BoardOf(screen)));
        return game.WaitForScreen("the hammer spent", [&](const std::string& s) {
            return HiddenCells(BoardOf(s)) < hidden && !Contains(s, TapToSmash) && done(s);
        });
    }

    // A saved player past the first level with 1000 coins.
    void WinTheFirstLevelWithCoins() {
        WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = 1000;
        WriteSave(SavePath(), save);
    }

    // From the lobby to the second level with both its hammers spent, then the hammer tapped: the offers popup.
    std::string OpenTheOffers(GameProcess& game) {
        WaitForLobbyPlay(game);
        PlayFromLobby(game);
        std::string level = game.WaitForScreen("the second level with two hammers", [](const std::string& s) {
            return Contains(s, "Level 2\n") && Contains(s, "] Hammer 2\n") && !BoardOf(s).empty();
        });
        level = SpendHammer(game, level, [](const std::string& s) { return Contains(s, "] Hammer 1\n"); });
        level = SpendHammer(game, level, [](const std::string& s) {
            return !Contains(s, "] Hammer 1\n") && !Contains(s, "] Hammer 2\n");
        });
        EXPECT_EQ(CounterOf(level, "Coins"), 1000) << level;
        // None left: the campaign's three offers.
        game.Type("Hammer");
        return game.WaitForScreen("the three offers", [](const std::string& s) {
            return !ButtonNumber(s, "300 coins").empty() && !ButtonNumber(s, "Watch").empty() &&
                   !ButtonNumber(s, "$0.99").empty() && Contains(s, "x3");
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(BoostersPurchasingSessionTest, AHammerTappedWithNoneLeftIsBoughtForCoinsInTheOffersAndUsed) {
    WinTheFirstLevelWithCoins();
    auto game = LaunchOverTheCopy(true);
    const std::string offers = OpenTheOffers(*game);
    ASSERT_FALSE(offers.empty());
    EXPECT_FALSE(Contains(offers, TapToSmash)) << "no hammer is in use yet\n" << offers;

    // The coins buy one at once; the bar counts it.
    game->Type(ButtonNumber(offers, "300 coins"));
    std::string level = game->WaitForScreen("the hammer bought", [](const std::string& s) {
        return Contains(s, "] Hammer 1\n") && CounterOf(s, "Coins") == 700 && ButtonNumber(s, "300 coins").empty();
    });
    ASSERT_FALSE(level.empty());

    const std::string board = BoardOf(level);
    level = SpendHammer(*game, level, [](const std::string& s) { return !Contains(s, "] Hammer 1\n"); });
    ASSERT_FALSE(level.empty());
    EXPECT_NE(BoardOf(level), board);
    EXPECT_EQ(CounterOf(level, "Coins"), 700) << "the hammer was paid once\n" << level;
    EXPECT_EQ(game->Quit(), 0);
}

// The built-in campaign uses a hammer won by a video at once (the copy runs no low-value offer in its place): after the
// video the popup has closed and the hammer waits for its tile, no coin taken and none left over in the bar.
TEST_F(BoostersPurchasingSessionTest, AHammerWonByAVideoIsUsedAtOnce) {
    WinTheFirstLevelWithCoins();
    auto game = LaunchOverTheCopy(true);
    const std::string offers = OpenTheOffers(*game);
    ASSERT_FALSE(offers.empty());
    const std::string board = BoardOf(offers);
    const std::ptrdiff_t hidden = HiddenCells(board);

    game->Type(ButtonNumber(offers, "Watch"));
    const std::string ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    const std::string inUse = game->WaitForScreen("the hammer in use", [](const std::string& s) {
        return Contains(s, TapToSmash) && ButtonNumber(s, "300 coins").empty() && !Contains(s, "Reward earned");
    });
    ASSERT_FALSE(inUse.empty());
    EXPECT_EQ(CounterOf(inUse, "Coins"), 1000) << inUse;

    game->Type(TapFirstHiddenCell(BoardOf(inUse)));
    const std::string level = game->WaitForScreen("the hammer landed", [&](const std::string& s) {
        return HiddenCells(BoardOf(s)) < hidden && !Contains(s, TapToSmash);
    });
    ASSERT_FALSE(level.empty());
    EXPECT_FALSE(Contains(level, "] Hammer 1\n")) << "the hammer won was the one used\n" << level;
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(BoostersPurchasingSessionTest, TheWindowShowsTheOffersPopupWithItsThreeOffers) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevelWithCoins();
    const fs::path shot = root_ / "boosters_purchasing_popup.png";
    {
        std::vector<std::string> arguments{"--shipped", shipped_.string(), "--ads-fill",   "house",
                                           "--window",  "--input",         "--screenshot", shot.string()};
        auto game = Launch(arguments);
        ASSERT_FALSE(OpenTheOffers(*game).empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture popup(shot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    // The cream panel, its three offer rows and their coins (green), video (blue) and money (orange) buttons.
    const int panel = popup.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int rows = popup.Count(ToRgb(0.93f, 0.88f, 0.78f));
    const int coins = popup.Count(ToRgb(0.3f, 0.68f, 0.33f));
    const int video = popup.Count(ToRgb(0.25f, 0.45f, 0.8f));
    const int money = popup.Count(ToRgb(0.85f, 0.55f, 0.15f));
    EXPECT_GT(rows, coins) << rows << " " << coins;
    EXPECT_GT(panel, 1000) << panel;
    EXPECT_GT(coins, 1000) << coins;
    EXPECT_GT(video, 1000) << video;
    EXPECT_GT(money, 1000) << money;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
