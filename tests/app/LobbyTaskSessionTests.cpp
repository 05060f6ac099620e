// The lobby's task button and task rows played in a terminal: a player past the first levels sees the next
// task against the shovels it has, wins a level and sees the new balance, opens the rows and buys the task by
// its row's name; the button then shows what comes next. A won level shows the task buttons over the farm, and
// one of them leads to the task tab, whose start button buys the task.

#include "FarmSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LobbyTaskSessionTest : public FarmSession {
protected:
    LobbyTaskSessionTest() : FarmSession("lobby_tasks") {}

    // Wins the level on the screen: every word but the last, then the last (the first level as its words tutorial
    // guides it), and leaves the won level.
    void Win(GameProcess& game, std::int32_t levelNumber) {
        const auto words = levels_->Words(levelNumber);
        ASSERT_FALSE(words.empty());
        if (levelNumber == 1) {
            PlayTheFirstLevel(game, words);
            LeaveWonLevel(game);
            return;
        }
        const std::string level = WaitSkippingStories(game, "the level's board", [](const std::string& s) {
            return !BoardOf(s).empty() && CounterOf(s, "Moves").has_value();
        });
        PlayAllButTheLast(game, BoardOf(level), words);
        game.Type(words.back());
        LeaveWonLevel(game);
    }
};

TEST_F(LobbyTaskSessionTest, AWonLevelShowsTheTaskButtonsOverTheFarmAndOneLeadsToTheTaskTabThatBuysIt) {
    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    Win(*game, 1);

    // The tasks on offer as buttons over the farm, each with its price; the lobby's counters make way (they fade
    // out as the buttons come: a slow machine may show them for a while).
    const std::string buttons = WaitSkippingStories(*game, "the task buttons", [](const std::string& s) {
        return Contains(s, "+ TasksButtonsPopup") && !NumberOfButtonStarting(s, "Clean the fountain").empty() &&
               !CounterOf(s, "Shovels").has_value() && !ShowsStory(s);
    });
    EXPECT_FALSE(NumberOfButtonStarting(buttons, "Fix the benches").empty()) << buttons;
    EXPECT_FALSE(CounterOf(buttons, "Shovels").has_value()) << buttons;

    game->Type(NumberOfButtonStarting(buttons, "Clean the fountain"));
    const std::string tab = WaitSkippingStories(*game, "the task tab", [](const std::string& s) {
        return Contains(s, "+ ChooseTaskPopup") && !NumberOfButtonStarting(s, "Start").empty() && !ShowsStory(s);
    });
    EXPECT_TRUE(Contains(tab, "Clean the fountain\n")) << tab;
    EXPECT_FALSE(Contains(tab, "+ TasksButtonsPopup")) << "the buttons went for the tab\n" << tab;

    game->Type(NumberOfButtonStarting(tab, "Start"));
    ChooseOption(*game, "Gold");
    // The task is done; the buttons come back for what is left on offer.
    const std::string next = WaitSkippingStories(*game, "the task buttons again", [](const std::string& s) {
        return Contains(s, "Town square (1/2)") && Contains(s, "+ TasksButtonsPopup") &&
               !Contains(s, "+ ChooseTaskPopup") && !ShowsStory(s);
    });
    EXPECT_TRUE(NumberOfButtonStarting(next, "Clean the fountain").empty()) << next;
    EXPECT_FALSE(NumberOfButtonStarting(next, "Fix the benches").empty()) << next;

    // The buttons' own "Next level" takes them away; the lobby after the level has its counters back.
    game->Type("Next level");
    ConfirmLevelStart(*game);
    Win(*game, 2);
    const std::string lobby = WaitSkippingStories(*game, "the lobby after the next level", [](const std::string& s) {
        // The play button moves on to the next level once the lobby is back.
        return ShowsLobbyPlay(s) && Contains(s, "] Level 3\n") && CounterOf(s, "Shovels").has_value() && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, "+ TasksButtonsPopup")) << lobby;
    EXPECT_TRUE(CounterOf(lobby, "Shovels").has_value()) << lobby;
    EXPECT_EQ(game->Quit(), 0);

    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "The player buys the task clean_fountain")) << log;
}

TEST_F(LobbyTaskSessionTest, AWonLevelShowsTheNewBalanceOnTheTaskButtonAndTheRowsBuyTheTaskByName) {
    {
        // The first level won opens the farm's first tasks.
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        Win(*game, 1);
        WaitForTextSkippingStories(*game, "] Tasks\n");
        EXPECT_EQ(game->Quit(), 0);
    }
    // The player has won level 5, from which the task button shows, and has spent the shovel.
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = "5";
    save["player"]["inventory"]["Shovel"] = 0;
    WriteSave(file, save);

    auto game = Launch();
    const std::string lobby = WaitForTextSkippingStories(*game, "Task: Clean the fountain 0/1\n");
    EXPECT_TRUE(Contains(lobby, "Level 6\n")) << lobby;
    PlayFromLobby(*game);
    Win(*game, 6);
    const std::string won = WaitForTextSkippingStories(*game, "Task: Clean the fountain 1/1\n");
    EXPECT_TRUE(Contains(won, "Level 7\n")) << won;

    game->Type("Tasks");
    WaitForTextSkippingStories(*game, "] Clean the fountain  1\n");
    game->Type("Clean the fountain");
    ChooseOption(*game, "Gold");
    const std::string done = WaitSkippingStories(*game, "the task bought", [](const std::string& s) {
        return Contains(s, "Town square (1/2)") && !Contains(s, "Task: Clean the fountain") && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(done, "] Clean the fountain  ")) << "the rows close and the task is gone\n" << done;
    EXPECT_EQ(game->Quit(), 0);

    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "The player buys the task clean_fountain")) << log;
    EXPECT_TRUE(Contains(log, "Sku consumed: Shovel=1")) << log;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
