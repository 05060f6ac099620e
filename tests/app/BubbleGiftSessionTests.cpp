// The bubble gift played in the game's executable, in the terminal: a new player's second level shows the
// butterfly on a hidden cell ("*", and "Butterfly" under the board); revealing its cell flies it into the gift
// button ("Gift 02:00"), and the first time a tip over the button waits for its "OK". The gift's time of play runs
// on across a restart. Pressing the gift opens its popup ("Bubble gift" and its reward); opened, the reward flies
// out, "Tap" closes the popup, the coins are paid into the save once and the button is gone.

#include "BubbleGiftSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class BubbleGiftSessionTest : public FarmSession {
protected:
    BubbleGiftSessionTest() : FarmSession("bubblegift") {}

    std::int64_t SavedCoins() const { return SavedBalances(ReadSave(SavePath())).coins; }
};

TEST_F(BubbleGiftSessionTest, TheButterflyCaughtInTheSecondLevelStartsAGiftThatOpensOnceAndPays) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    std::vector<std::string> left = levels_->Words(2);
    {
        auto game = Launch();
        game->KeepBubbleGiftTip();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        std::string screen = WaitForTheLevel(*game, 2);
        ASSERT_TRUE(ShowsButterfly(screen)) << screen;
        left = CatchTheButterfly(*game, screen, left);
        ASSERT_FALSE(left.empty());
        const std::string tip = game->WaitForScreen("the gift's tip", [](const std::string& s) {
            return Contains(s, GameProcess::BubbleGiftTipText) && GiftButton(s).has_value();
        });
        EXPECT_TRUE(Contains(tip, "] Gift 0")) << tip;
        EXPECT_FALSE(ShowsButterfly(tip)) << tip;
        game->Type("OK");
        game->WaitForScreen("the tip closed",
                            [](const std::string& s) { return !Contains(s, GameProcess::BubbleGiftTipText); });
        // The gift's time of play is kept every 20 seconds (and at every change).
        game->Watch(std::chrono::seconds(23));
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::int64_t coinsBefore = SavedCoins();

    // After a restart the running gift shows on the next level's button, its time counted on.
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the gift's button on the level", [](const std::string& s) {
            return ShowsLevelBoard(s) && GiftButton(s).has_value();
        });
        EXPECT_FALSE(Contains(level, GameProcess::BubbleGiftTipText)) << "the tip shows once\n" << level;
        const std::size_t timer = level.find("] Gift ");
        const std::string shown = level.substr(timer + 7, 5);
        const int seconds = std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2));
        EXPECT_LT(seconds, 120) << "the time of play kept\n" << level;
        EXPECT_GT(seconds, 0) << level;
        game->Type(*GiftButton(level));
        const std::string popup = game->WaitForScreen("the gift's popup", [](const std::string& s) {
            return Contains(s, "BubbleGiftPopup") && Contains(s, "] Open");
        });
        EXPECT_TRUE(Contains(popup, "Coins " + std::to_string(FirstGiftCoins) + "\n")) << popup;
        // Without a rewarded video to show, the video gift opens for its price in coins (none).
        game->Type(ButtonStartingWith(popup, "Open").value_or("Open"));
        game->WaitForScreen("the reward out", [](const std::string& s) { return Contains(s, "] Tap\n"); });
        game->Type("Tap");
        game->WaitForScreen("the gift's button gone",
                            [](const std::string& s) { return ShowsLevelBoard(s) && !GiftButton(s).has_value(); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), coinsBefore + FirstGiftCoins);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
