// The game's main road in a terminal, as a new player meets it: the loading screen, the first farm's lobby, the
// first levels with their start popup and booster bar, the farm's first two tasks bought with the shovels the
// levels pay and told by their stories (the first with its choice), then a quit and a second start that finds
// everything as it was left. Beside it: a quit in the middle of a task's story, the first farm's tasks run out and
// the next farm, and a level left half-way before and from the level the word game's configuration saves unfinished
// levels from.

#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"
#include "support/Sanitized.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* FountainLine = "mila: Let us get to work.";

// A session's peak resident memory stays under this (a size check of the whole game's process): the live game's
// budget for a new player's road, 96 MB.
constexpr long PeakMemoryLimitKiB = 96 * 1000;

class MainRoadSessionTest : public FarmSession {
protected:
    MainRoadSessionTest() : FarmSession("main_road") {}

    // Wins the level the game has opened (the first one as its words tutorial guides it); the level's screen.
    std::string Win(GameProcess& game, std::int32_t level) {
        const auto words = levels_->Words(level);
        EXPECT_FALSE(words.empty());
        if (level == 1) {
            PlayTheFirstLevel(game, words);
            return {};
        }
        const std::string screen = WaitForTheLevel(game, level);
        PlayAllButTheLast(game, BoardOf(screen), words);
        game.Type(words.back());
        return screen;
    }

    // The farm after a task's story: the location's tasks counted, no story or popup over it.
    std::string WaitForTheFarmAfter(GameProcess& game, const std::string& what, const std::string& progress) {
        return WaitSkippingStories(game, what, [&](const std::string& s) {
            return Contains(s, progress) && !ShowsStory(s) && StoryPromptAnswer(s).empty() &&
                   !Contains(s, "ChoicesPopup");
        });
    }
};

TEST_F(MainRoadSessionTest, ANewPlayerPlaysFiveLevelsBuysTwoTasksWithTheirStoriesAndFindsThemAllAfterARestart) {
    std::optional<long> peak;
    {
        // Started as scripts/play starts it: the loading screen stays up long enough to be read.
        auto game = Launch({"--loading-hold", "2"});
        const std::string loading = game->WaitForScreen("the loading screen", ShowsLoadingScreen);
        ASSERT_FALSE(loading.empty());

        // The farm's first tutorial over the lobby of the first farm: its locations in their states, the counters
        // and the play button.
        const std::string tutorial = game->WaitForText(FarmTutorialLine);
        ASSERT_TRUE(ShowsStory(tutorial)) << tutorial;
        game->Type("Skip");
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        // The farm's name on its sign, the lobby's top line: a new player's farm is "Wild Oak Farm".
        EXPECT_EQ(lobby.substr(0, lobby.find('\n')), "Wild Oak Farm") << lobby;
        for (const std::string line : {"Town square (0/2)\n  Fountain: dry\n  Benches: broken\n",
                                       "Old harbor (0/2)\n  Pier: rotten\n  Boats: faded\n", "] Level 1\n"}) {
            EXPECT_TRUE(Contains(lobby, line)) << line << "\n" << lobby;
        }
        EXPECT_EQ(CounterOf(lobby, "Coins"), 0) << lobby;
        EXPECT_EQ(CounterOf(lobby, "Shovels"), 0) << lobby;
        // The lives counter beside them: lives are unlimited in this game.
        EXPECT_TRUE(Contains(lobby, "Lives\n\u221e\n")) << lobby;

        // The first level: its start popup, the story before the first puzzle, the words tutorial; the win pays
        // the coins and the shovel of the first task.
        PlayFromLobby(*game);
        const std::string intro = game->WaitForText(GameIntroLine);
        ASSERT_TRUE(ShowsStory(intro)) << intro;
        game->Type("Skip");
        Win(*game, 1);
        const std::string won = LeaveWonLevel(*game);
        // With the end-level reward's coins where it runs (the won level's save holds its payment).
        const std::int64_t coins = 10 + EndLevelRewardCoinsPaid(Json::JsonValue(), ReadSave(SavePath()));
        EXPECT_TRUE(Contains(won, "+" + std::to_string(coins) + " Coins\n") && Contains(won, "+1 Shovel\n")) << won;

        // The first task: bought with that shovel, told by its story, whose choice gives the fountain its look.
        BuyTaskFromRows(*game, "Clean the fountain");
        game->WaitForScreen("the fountain's story", [](auto& s) { return ShowsStory(s) && Contains(s, FountainLine); });
        game->Type("Skip");
        ChooseOption(*game, "Gold");
        WaitSkippingStories(*game, "the story's message", [](auto& s) {
            return Contains(s, "Here are 25 coins for the square.") && Contains(s, "] Thanks\n");
        });
        game->Type("Thanks");
        const std::string fountain = WaitForTheFarmAfter(*game, "the golden fountain", "Town square (1/2)");
        EXPECT_TRUE(Contains(fountain, "  Fountain: gold\n  Benches: broken\n")) << fountain;

        // Two more levels, on the booster bar; they pay the second task's two shovels.
        for (std::int32_t level = 2; level <= 3; ++level) {
            StartTheNextLevel(*game);
            const std::string screen = Win(*game, level);
            EXPECT_TRUE(Contains(screen, "] Hammer 2\n")) << "the booster bar\n" << screen;
            LeaveWonLevel(*game);
        }
        BuyTaskFromRows(*game, "Fix the benches");
        const std::string benches = WaitForTheFarmAfter(*game, "the mended benches", "Town square (2/2)");
        EXPECT_TRUE(Contains(benches, "  Fountain: gold\n  Benches: mended\n")) << benches;
        // The square's last task restores it; its reward counts in, and the next location opens with its story.
        WaitSkippingStories(*game, "the square restored", [](auto& s) {
            return Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "Square restored\n") &&
                   Contains(s, "] Collect\n");
        });
        game->Type("Collect");
        game->WaitForScreen("the square's reward", [](auto& s) {
            return Contains(s, "+ LocationRewardPopup\n") && Contains(s, "Coins x100\n") && Contains(s, "Shovel x2\n");
        });
        game->WaitForScreen("the harbor's story",
                            [](auto& s) { return ShowsStory(s) && Contains(s, "mila: Welcome to the old harbor!\n"); });
        game->Type("Skip");

        for (std::int32_t level = 4; level <= 5; ++level) {
            StartTheNextLevel(*game);
            Win(*game, level);
            LeaveWonLevel(*game);
        }
        // The tasks tutorial may come over the lobby once the fifth level's reward has closed.
        WaitSkippingStories(*game, "the lobby after five levels", [](auto& s) {
            return Contains(s, "Level 5 complete!\n") && !ShowsStory(s) &&
                   (ShowsLobbyPlay(s) || Contains(s, "+ TutorialPopup\n"));
        });
        EXPECT_EQ(game->Quit(), 0);
        peak = game->PeakResidentKiB();
    }
    ASSERT_TRUE(peak.has_value());
    std::cout << "peak resident memory of a session of five levels and two tasks: " << *peak << " KiB\n";
#if !defined(TILLORA_ADDRESS_SANITIZED) && !defined(TILLORA_THREAD_SANITIZED)
    // (A sanitizer's build holds its shadow memory too: there the figure is only printed.)
    EXPECT_LT(*peak, PeakMemoryLimitKiB);
#endif

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "5");
    for (const std::string task : {"clean_fountain", "fix_benches"}) {
        EXPECT_TRUE(SavedAsCompleted(save, task)) << task << "\n" << save.dump();
    }
    EXPECT_EQ(SavedLook(save, "clean_fountain"), 3) << "the golden fountain is saved\n" << save.dump();
    EXPECT_GT(SavedLook(save, "fix_benches"), 0) << save.dump();
    for (const std::string tutorial : {"FirstTutorial_Venice", "GameIntro", "Harbor"}) {
        EXPECT_TRUE(Watched(save, tutorial)) << tutorial << "\n" << save.dump();
    }
    const Balances saved = SavedBalances(save);
    EXPECT_GT(saved.coins, 100) << "the levels', the story's and the square's coins\n" << save.dump();

    // Started again: the farm as it was left, the balances as saved, the next level; no tutorial or story again.
    auto game = Launch();
    const std::string lobby = WaitForLobbyPlay(*game);
    for (const std::string line : {"Town square (2/2)\n  Fountain: gold\n  Benches: mended\n", "Level 6\n"}) {
        EXPECT_TRUE(Contains(lobby, line)) << line << "\n" << lobby;
    }
    EXPECT_EQ(CounterOf(lobby, "Coins"), saved.coins) << lobby;
    EXPECT_EQ(CounterOf(lobby, "Shovels"), saved.shovels) << lobby;
    PlayFromLobby(*game);
    const std::string level = game->WaitForScreen("the sixth level", [](auto& s) {
        return Contains(s, "Level 6\n") && !BoardOf(s).empty() && CounterOf(s, "Moves").has_value();
    });
    EXPECT_TRUE(GuidedWord(level).empty()) << level;
    EXPECT_FALSE(Contains(game->Output(), "+ StoryLayer\n")) << "no story or tutorial comes again\n" << level;
    EXPECT_EQ(game->Quit(), 0);
}

// A task is paid and done from the moment its story starts, and its story is owed: a quit in the middle of the
// story finds the story told again on the next start, to its look and its coins, the shovel not paid again.
TEST_F(MainRoadSessionTest, AQuitInTheMiddleOfATasksStoryTellsItAgainToItsEndOnTheNextStart) {
    WinTheFirstLevel(*Launch(), *levels_);
    {
        auto game = Launch();
        BuyTaskFromRows(*game, "Clean the fountain");
        game->WaitForScreen("the fountain's story", [](auto& s) { return ShowsStory(s) && Contains(s, FountainLine); });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_TRUE(SavedAsCompleted(save, "clean_fountain")) << save.dump();
    EXPECT_EQ(SavedBalances(save).shovels, 0) << "the task's shovel is spent\n" << save.dump();
    const std::int64_t coins = SavedBalances(save).coins;

    // The story is told again from its start, its look chosen, its coins paid; the shovel is not paid again.
    auto game = Launch();
    game->WaitForScreen("the fountain's story again",
                        [](auto& s) { return ShowsStory(s) && Contains(s, FountainLine); });
    ChooseOption(*game, "Gold");
    WaitSkippingStories(*game, "the story's message", [](auto& s) {
        return Contains(s, "Here are 25 coins for the square.") && Contains(s, "] Thanks\n");
    });
    game->Type("Thanks");
    const std::string lobby = WaitForTheFarmAfter(*game, "the golden fountain", "Town square (1/2)");
    EXPECT_TRUE(Contains(lobby, "Town square (1/2)\n  Fountain: gold\n  Benches: broken\n")) << lobby;
    ASSERT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue after = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(after).coins, coins + 25) << "the story's coins, once";
    EXPECT_EQ(SavedBalances(after).shovels, 0) << "the shovel paid once";
    EXPECT_TRUE(SavedAsCompleted(after, "clean_fountain"));
    EXPECT_FALSE(SavedAsCompleted(after, "fix_benches")) << "the next task is still on offer";
    EXPECT_EQ(SavedLook(ReadSave(SavePath()), "clean_fountain"), 3);
}

// When the farm's tasks run out, the next farm: a player with every task of the first farm done but the gate bought
// with the last shovels, past the palace restored and its reward, finds "Next farm" on the task button, which takes
// them to the second farm and its first story.
TEST_F(MainRoadSessionTest, TheFirstFarmsLastTaskDoneTheTaskButtonTakesThePlayerToTheNextFarm) {
    Json::JsonValue statuses = Json::JsonValue::array();
    for (const auto& [task, location, batch] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{{"clean_fountain", "Square", 100},
                                                                          {"fix_benches", "Square", 100},
                                                                          {"repair_pier", "Harbor", 101},
                                                                          {"plant_flowers", "Flowerbeds", 101},
                                                                          {"paint_boats", "Harbor", 102},
                                                                          {"light_lanterns", "Palace", 103}}) {
        statuses.push_back(
            {{"t", task}, {"g", location}, {"f", "Venice"}, {"ia", true}, {"ic", true}, {"b", batch}, {"icl", true}});
    }
    Json::JsonValue save = {{"player",
                             {{"tutorials", {"FirstTutorial_Venice", "GameIntro", "Harbor"}},
                              {"inventory", {{"Shovel", 5}, {"Coins", 0}}},
                              {"vars", {{"level", "6"}}},
                              {"taskStatuses", statuses}}}};
    std::filesystem::create_directories(SavePath().parent_path());
    WriteSave(SavePath(), save);

    auto game = Launch();
    // A player past level 1 meets the day's daily bonus at the start.
    EndTheDailyBonus(*game);
    BuyTaskFromRows(*game, "Restore the gate");
    // The palace restored: its popups are collected until the task button has nothing left on this farm.
    const auto nextFarm = [](const std::string& s) {
        return Contains(s, "\nNext farm\n") && !ShowsStory(s) && !Contains(s, "+ LocationRestoredPopup\n") &&
               !Contains(s, "+ LocationRewardPopup\n");
    };
    std::string done;
    for (int popups = 0; popups < 4 && done.empty(); ++popups) {
        const std::string screen = WaitSkippingStories(*game, "the farm's tasks run out", [&](const std::string& s) {
            return nextFarm(s) || (Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n"));
        });
        ASSERT_FALSE(screen.empty());
        if (nextFarm(screen)) {
            done = screen;
        } else {
            game->Type("Collect");
        }
    }
    ASSERT_FALSE(done.empty()) << game->Output();
    EXPECT_TRUE(Contains(done, "Doge's palace (2/2)\n  Gate: restored\n")) << done;

    game->Type("Tasks");
    game->WaitForScreen("the next farm's first story", [](const std::string& s) {
        return ShowsStory(s) && Contains(s, "Welcome to Villa!") && Contains(s, "Villa gate (");
    });
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(ReadSave(SavePath())["player"].value("currentFarm", std::string()), "Villa");
}

// The word game's configuration saves unfinished levels from the fifth on in the built-in one: a level left by a quit
// before it starts afresh at the next start, through its start popup; from it on it goes on as it was left, at once.
TEST_F(MainRoadSessionTest, ALevelLeftByAQuitStartsAfreshBeforeTheFifthLevelAndGoesOnAsItWasLeftFromItOn) {
    struct Case {
        std::int32_t level;
        bool resumed;
    };
    for (const Case c : {Case{.level = 4, .resumed = false}, Case{.level = 5, .resumed = true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::filesystem::remove_all(root_ / "data");
        WinTheFirstLevel(*Launch(), *levels_);
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = std::to_string(c.level - 1);
        WriteSave(SavePath(), save);
        const std::string word = levels_->Words(c.level).front();
        const std::string title = "Level " + std::to_string(c.level) + "\n";
        const auto onBoard = [&title](const std::string& s) {
            return Contains(s, title) && ShowsLevelBoard(s) && !ShowsStory(s);
        };
        std::string fresh;
        std::string left;
        {
            auto game = Launch();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            fresh = BoardOf(WaitSkippingStories(*game, "the level", onBoard));
            game->Type(word);
            left = BoardOf(
                game->WaitForScreen(word + " on the board", [&](auto& s) { return BoardShows(BoardOf(s), word); }));
            EXPECT_EQ(game->Quit(), 0);
        }
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PressLobbyPlay(*game);
        const std::string opened = game->WaitForScreen("the level or its start popup",
                                                       [&](auto& s) { return onBoard(s) || ShowsLevelStartPopup(s); });
        if (c.resumed) {
            ASSERT_TRUE(onBoard(opened)) << "the saved level goes on at once\n" << opened;
            EXPECT_EQ(WithoutItems(BoardOf(opened)), WithoutItems(left)) << opened;
        } else {
            ASSERT_TRUE(ShowsLevelStartPopup(opened)) << "the level starts afresh\n" << opened;
            game->Type("Play");
            const std::string board = BoardOf(game->WaitForScreen("the level afresh", onBoard));
            EXPECT_EQ(WithoutItems(board), WithoutItems(fresh)) << "nothing of the level left is kept";
        }
        EXPECT_EQ(game->Quit(), 0);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
