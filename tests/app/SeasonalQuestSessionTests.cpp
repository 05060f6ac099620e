// The seasonal quest played in the game's executable, in the terminal: the start's fetch begins the built-in quest 1
// "Harvest" (open until 2036), the lobby's button shows the items toward the first quest level and the time left,
// every level carries the acorn and a won level keeps it (the SeasonalQuest balance and the quest record in the
// save), and after a restart the quest comes back with its progress. Over a copy of the configuration whose first
// quest level needs no acorn, the button opens the quest's popup, which completes that level as it opens; its free
// box pays its coins into the save once, also after a restart. Two won levels on the shipped configuration reach the
// first quest level: the button calls "Collect".

#include "SeasonalQuestSession.h"

#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class SeasonalQuestSessionTest : public SeasonalQuestSession {
protected:
    SeasonalQuestSessionTest() : SeasonalQuestSession("seasonal_quest") {}
};

TEST_F(SeasonalQuestSessionTest, TheQuestRunsFromTheStartAndAWonLevelKeepsItsAcorn) {
    {
        auto game = Launch();
        const std::string lobby = game->WaitForScreen("the lobby's quest button", [](const std::string& s) {
            return !QuestLine(s).empty() && ShowsLobbyPlay(s);
        });
        const std::string line = QuestLine(lobby);
        EXPECT_EQ(line.rfind("Quest 0/2 \xC2\xB7 ", 0), 0u) << line;
        EXPECT_NE(line.find("d "), std::string::npos) << "the days left to the window's end: " << line;
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const Json::JsonValue player = SavedPlayer();
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["inventory"].value("SeasonalQuest", std::int64_t{0}), 1) << "the won level's acorn is kept";
    ASSERT_TRUE(player.contains("currentSeasonalQuest")) << player.dump();
    const Json::JsonValue& quest = player["currentSeasonalQuest"];
    EXPECT_EQ(quest["q"].value("id", 0), 1);
    EXPECT_EQ(quest.value("p", std::string()), "1,1");
    EXPECT_EQ(quest.value("s", 0), 1) << "active";
    EXPECT_EQ(player["usedSeasonalQuests"], Json::JsonValue::parse("[1]"));

    // After a restart the quest is back with its progress, not a new one.
    auto game = Launch();
    const std::string lobby =
        game->WaitForScreen("the lobby's quest button with the kept acorn",
                            [](const std::string& s) { return QuestLine(s).rfind("Quest 1/2 ", 0) == 0; });
    EXPECT_FALSE(lobby.empty());
    EXPECT_EQ(game->Quit(), 0);
}

// Two won levels on the shipped configuration keep the two acorns the first quest level needs: the lobby's button
// calls "Collect" in place of the time left.
TEST_F(SeasonalQuestSessionTest, TwoWonLevelsReachTheFirstQuestLevelAndTheButtonCallsCollect) {
    auto game = Launch();
    const std::string lobby = game->WaitForScreen(
        "the lobby's quest button", [](const std::string& s) { return !QuestLine(s).empty() && ShowsLobbyPlay(s); });
    EXPECT_FALSE(Contains(QuestLine(lobby), "Collect")) << QuestLine(lobby);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, levels_->Words(1));
    LeaveWonLevel(*game);
    const std::string won =
        WaitSkippingStories(*game, "the lobby with the won shovel counted in", [](const std::string& s) {
            return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && ShowsLobbyPlay(s) && !ShowsStory(s);
        });
    EXPECT_EQ(QuestLine(won).rfind("Quest 1/2 ", 0), 0u) << QuestLine(won);
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(won, "Coins").value_or(0), levels_->Words(2));
    const std::string collect =
        WaitSkippingStories(*game, "the quest button calling Collect", [](const std::string& s) {
            return Contains(s, "Level 3\n") && Contains(QuestLine(s), "Collect") && !ShowsStory(s);
        });
    EXPECT_FALSE(collect.empty());
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedPlayer()["inventory"].value("SeasonalQuest", std::int64_t{0}), 2) << "both won levels' acorns";
}

TEST_F(SeasonalQuestSessionTest, TheQuestButtonOpensThePopupWhoseFreeBoxPaysOnce) {
    // A player past the first level (a new player's lobby leads to it alone).
    const std::vector<std::string> shipped{"--shipped", FirstLevelReachedShipped().string()};
    WinTheFirstLevel(*Launch(shipped), *levels_);
    const std::int64_t coins = SavedCoinsOf(SavedPlayer());
    ASSERT_GE(coins, 0);
    const auto openQuest = [](GameProcess& game) {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        EXPECT_FALSE(Contains(lobby, QuestLayer)) << "the popup opens only when pressed";
        const std::string line = QuestLine(
            game.WaitForScreen("the quest button", [](const std::string& s) { return !QuestLine(s).empty(); }));
        ASSERT_FALSE(line.empty());
        game.Type(line);
    };
    {
        auto game = Launch(shipped);
        openQuest(*game);
        // Opening completes the first level and the list scrolls to the second level's row: the boxes toward it
        // are locked, and the first level's row is above the list's window.
        const std::string popup = game->WaitForScreen("the quest popup after the level-up", [](const auto& s) {
            return Contains(s, QuestLayer) && Contains(s, "HARVEST") && Contains(s, "] Free 100 Coins Locked\n") &&
                   !Contains(s, "Free 50 Coins");
        });
        EXPECT_TRUE(Contains(popup, "1/4\n")) << "the won level's acorn toward the second level\n" << popup;
        EXPECT_TRUE(Contains(popup, "] Pass Chest: 200 Coins, 1 Moves Locked\n")) << popup;
        // Scrolled back, the first level's free box shows the coins of its bundle and can be claimed.
        game->Type("scroll up");
        const std::string first = game->WaitForScreen("the first level's row", [](const auto& s) {
            return Contains(s, QuestLayer) && Contains(s, std::string("] ") + FreeBoxToClaim + "\n");
        });
        EXPECT_TRUE(Contains(first, "] Pass Chest: 100 Coins, 1 Moves Locked\n")) << first;
        game->Type(FreeBoxToClaim);
        game->WaitForScreen("the free box claimed", [](const std::string& s) {
            return Contains(s, QuestLayer) && Contains(s, "] Free 50 Coins Claimed\n");
        });
        game->Type("Close");
        game->WaitForScreen("the lobby after the popup",
                            [](const std::string& s) { return !Contains(s, QuestLayer) && ShowsLobbyPlay(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue quest = SavedPlayer()["currentSeasonalQuest"];
    EXPECT_EQ(quest.value("cln", -1), 1) << "the popup completed the first level: " << quest.dump();
    EXPECT_EQ(SavedCoinsOf(SavedPlayer()), coins + 50) << "the free box's coins";

    // After a restart the box stays claimed and pays nothing more.
    {
        auto game = Launch(shipped);
        openQuest(*game);
        game->WaitForScreen("the quest popup again", [](const auto& s) {
            return Contains(s, QuestLayer) && Contains(s, "] Free 100 Coins Locked\n");
        });
        game->Type("scroll up");
        const std::string first = game->WaitForScreen("the first level's row again", [](const auto& s) {
            return Contains(s, QuestLayer) && Contains(s, "] Pass Chest: 100 Coins, 1 Moves Locked\n");
        });
        EXPECT_TRUE(Contains(first, "] Free 50 Coins Claimed\n")) << first;
        game->Type("Close");
        game->WaitForScreen("the lobby after the popup",
                            [](const std::string& s) { return !Contains(s, QuestLayer) && ShowsLobbyPlay(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoinsOf(SavedPlayer()), coins + 50) << "paid once";
}

// The pass bought from the quest's popup through the billing stand-in: its popup shows the offer of the Pass page,
// the reward popup its goods, the quest popup's pass boxes open and the reached level's pass box pays once; after a
// restart the pass is back and the box stays claimed.
TEST_F(SeasonalQuestSessionTest, ThePassBoughtFromTheQuestOpensItsBoxesAndIsBackAfterARestart) {
    std::vector<std::string> shipped{"--shipped", FirstLevelReachedShipped().string()};
    WinTheFirstLevel(*Launch(shipped), *levels_);
    const std::int64_t coins = SavedCoinsOf(SavedPlayer());
    ASSERT_GE(coins, 0);
    shipped.insert(shipped.end(), {"--billing", "buy"});
    {
        auto game = Launch(shipped);
        OpenTheQuestAfterItsLevelUp(*game);
        game->Type("Get pass");
        const std::string offer = game->WaitForText(PassLayer);
        for (const char* text :
             {"SEASON PASS\n", "Season pass\n", "Coins x500\n", "BramwellPass x1\n", "] Buy $4.99\n"}) {
            EXPECT_TRUE(Contains(offer, text)) << text << "\n" << offer;
        }
        game->Type("Buy $4.99");
        const std::string reward = game->WaitForText("Purchase Successfull!!!\n");
        EXPECT_TRUE(Contains(reward, "Coins +500\n")) << reward;
        EXPECT_FALSE(Contains(reward, PassLayer)) << "the purchase hid the pass popup\n" << reward;
        game->WaitForScreen("the quest popup with the pass", [](const auto& s) {
            return Contains(s, QuestLayer) && Contains(s, "] Pass active\n") && !Contains(s, "Purchase Successfull");
        });
        game->Type("scroll up");
        game->WaitForText(std::string("] ") + PassBoxToClaim + "\n");
        game->Type(PassBoxToClaim);
        game->WaitForText("] Pass Chest: 100 Coins, 1 Moves Claimed\n");
        game->Type("Close");
        game->WaitForScreen("the lobby after the popup",
                            [](const std::string& s) { return !Contains(s, QuestLayer) && ShowsLobbyPlay(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue player = SavedPlayer();
    EXPECT_EQ(SavedCoinsOf(player), coins + 500 + 100) << "the pass's coins and its box's";
    EXPECT_EQ(player["inventory"].value("BramwellPass", std::int64_t{0}), 1) << player["inventory"].dump();

    // After a restart the pass is on, its box stays claimed and nothing pays again.
    {
        auto game = Launch(shipped);
        OpenTheQuestAfterASavedLevelUp(*game);
        game->WaitForText("] Pass active\n");
        game->Type("scroll up");
        game->WaitForText("] Pass Chest: 100 Coins, 1 Moves Claimed\n");
        game->Type("Close");
        game->WaitForScreen("the lobby after the popup",
                            [](const std::string& s) { return !Contains(s, QuestLayer) && ShowsLobbyPlay(s); });
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoinsOf(SavedPlayer()), coins + 500 + 100) << "paid once";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
