// The booster bar played in the game's executable, in the terminal, over a copy of the shipped files whose in-level
// boosters campaign sells the hammer on the spot (the built-in one sells it through the booster offers): on the second
// level (the first with the hammer, two granted) both hammers are spent on hidden cells, the hammer's button then
// shows the campaign's price for one use ("Hammer 150 coins"), and a press buys one with the coins of a saved balance:
// the hammer reveals the tapped cell and the coin counter shows the price taken. Each press shows the booster tooltip
// until the hammer lands. A hammer bought so on a saved level stays bought across a restart.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <sstream>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class BoosterBarSessionTest : public FarmSession {
protected:
    BoosterBarSessionTest() : FarmSession("booster_bar") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "inGameBoosters.json") {
                SellTheHammerOnTheSpot(text, 150);
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() { return Launch({"--shipped", shipped_.string()}); }

    fs::path shipped_ = root_ / "shipped";

    // Spends one hammer on the first hidden cell; the screen once the count shows `after`.
    std::string SpendHammer(GameProcess& game, const std::string& screen, const std::string& after) {
        const std::ptrdiff_t hidden = HiddenCells(BoardOf(screen));
        game.Type("Hammer");
        // The booster tooltip tells what to do while the hammer waits, and goes once it is used.
        game.WaitForText("Tap a tile to smash it open.");
        game.Type(TapFirstHiddenCell(BoardOf(screen)));
        return game.WaitForScreen("the hammer spent", [&](const std::string& s) {
            return Contains(s, after) && HiddenCells(BoardOf(s)) < hidden &&
                   !Contains(s, "Tap a tile to smash it open.");
        });
    }
};

TEST_F(BoosterBarSessionTest, AHammerBoughtForCoinsInALevelRevealsACellAndTheCoinsGoDown) {
    WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
    Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 1000;
    WriteSave(root_ / "data" / "save.json", save);

    auto game = LaunchOverTheCopy();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    std::string level = game->WaitForScreen("the second level with two hammers", [](const std::string& s) {
        return Contains(s, "Level 2\n") && Contains(s, "] Hammer 2\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(CounterOf(level, "Coins"), 1000) << level;

    level = SpendHammer(*game, level, "] Hammer 1\n");
    level = SpendHammer(*game, level, "] Hammer 150 coins\n");
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(CounterOf(level, "Coins"), 1000) << level;

    // None left: the campaign sells one use on the spot, charged when the hammer lands.
    const std::string board = BoardOf(level);
    level = SpendHammer(*game, level, "] Hammer 150 coins\n");
    ASSERT_FALSE(level.empty());
    EXPECT_NE(BoardOf(level), board);
    EXPECT_EQ(CounterOf(level, "Coins"), 850) << level;
    EXPECT_EQ(game->Quit(), 0);
}

// A hammer bought for coins on a level that is saved while it goes on (the built-in configuration saves a level in
// progress from the fifth level on): after a restart the coins stay paid once, the cell it revealed stays
// revealed, and no free hammer has come in its place.
TEST_F(BoosterBarSessionTest, AHammerBoughtForCoinsStaysBoughtAcrossARestart) {
    WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 1000;
    save["player"]["vars"]["level"] = "4";
    WriteSave(file, save);

    std::string board;
    {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        std::string level = WaitForTheLevel(*game, 5);
        ASSERT_FALSE(level.empty());
        // Hammers the player holds are spent first.
        for (int owned = 9; owned > 0; --owned) {
            if (Contains(level, "] Hammer " + std::to_string(owned) + "\n")) {
                level = SpendHammer(
                    *game, level, owned > 1 ? "] Hammer " + std::to_string(owned - 1) + "\n" : "] Hammer 150 coins\n");
            }
        }
        ASSERT_TRUE(Contains(level, "] Hammer 150 coins\n")) << level;
        EXPECT_EQ(CounterOf(level, "Coins"), 1000) << level;
        level = SpendHammer(*game, level, "] Hammer 150 coins\n");
        ASSERT_FALSE(level.empty());
        board = BoardOf(level);
        if (CounterOf(level, "Coins") != 850) {
            game->WaitForScreen("the hammer paid", [](const std::string& s) { return CounterOf(s, "Coins") == 850; });
        }
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(ReadSave(file)["player"]["inventory"].value("Coins", std::int64_t{-1}), 850);

    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    PressLobbyPlay(*game);
    const std::string level = game->WaitForScreen(
        "the fifth level again", [](const std::string& s) { return Contains(s, "Level 5\n") && ShowsLevelBoard(s); });
    EXPECT_EQ(CounterOf(level, "Coins"), 850) << level;
    EXPECT_EQ(HiddenCells(BoardOf(level)), HiddenCells(board)) << "the cell it revealed stays revealed\n" << level;
    EXPECT_TRUE(Contains(level, "] Hammer 150 coins\n")) << level;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(ReadSave(file)["player"]["inventory"].value("Coins", std::int64_t{-1}), 850);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
