// The save against a killed game (the second suite kills at chosen moments of a bought task's story instead): the game
// is killed outright (SIGKILL) at random moments of a player's road — between and in the middle of a level's words,
// just after the last one, while a bought task's story runs and its choice is made — and started again each time. Every
// start must reach the lobby or the story in progress, show the balances the save held, and nothing the save held may
// be lost by the kill or the restart: no won level, no bought task, no chosen look, no coin (the road spends none) and
// no shovel but those paid for a task. Each shard runs its kills on one player of its own; its seed is printed
// (TILLORA_KILL_SEED replays one). The suite is named as the other terminal sessions are, so that it runs with them.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"
#include "support/Sanitized.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// 200 kills in all; the address sanitizer's build, whose every start is some three times slower, makes fewer
// (it looks for memory faults on the same paths, not for the count).
#if defined(TILLORA_ADDRESS_SANITIZED)
constexpr int KillsPerShard = 8;
#else
constexpr int KillsPerShard = 25;
#endif

// A task of the first farm as its rows offer it.
struct FarmTask {
    std::string id;
    std::string name;
    std::int64_t price = 0;
};

// The first farm's tasks in their order, from the farm's own data.
std::vector<FarmTask> FirstFarmTasks() {
    std::ifstream file(fs::path(TILLORA_RESOURCES_DIR) / "farms" / "Venice" / "tasks.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Json::JsonValue json = Json::JsonValue::parse(text, nullptr, false);
    std::vector<FarmTask> tasks;
    if (json.is_object() && json["tasks"].is_array()) {
        for (const auto& task : json["tasks"]) {
            tasks.push_back({.id = task.value("ID", std::string()),
                             .name = task.value("displayName", std::string()),
                             .price = task.value("price", std::int64_t{0})});
        }
    }
    return tasks;
}

// What a save holds that a kill must not take away.
struct Held {
    std::int32_t levels = 0;
    Balances balances;
    std::set<std::string> tasksDone;
    std::map<std::string, std::int32_t> looks;
};

Held HeldBy(const Json::JsonValue& save, const std::vector<FarmTask>& tasks) {
    Held held;
    if (!save.is_object()) {
        return held;
    }
    held.levels = std::atoi(save["player"]["vars"].value("level", std::string("0")).c_str());
    held.balances = SavedBalances(save);
    for (const auto& task : tasks) {
        if (SavedAsCompleted(save, task.id)) {
            held.tasksDone.insert(task.id);
        }
        if (const std::int32_t look = SavedLook(save, task.id); look > 0) {
            held.looks[task.id] = look;
        }
    }
    return held;
}

// Everything `before` held is in `after`: the levels, the tasks and their looks, the coins, and the shovels but
// those paid for the tasks done since.
void ExpectKept(const Held& before, const Held& after, const std::vector<FarmTask>& tasks, const std::string& when) {
    EXPECT_GE(after.levels, before.levels) << when;
    for (const auto& task : before.tasksDone) {
        EXPECT_TRUE(after.tasksDone.contains(task)) << task << " " << when;
    }
    for (const auto& [task, look] : before.looks) {
        const auto kept = after.looks.find(task);
        EXPECT_TRUE(kept != after.looks.end() && kept->second == look) << "the look of " << task << " " << when;
    }
    EXPECT_GE(after.balances.coins, before.balances.coins) << when;
    std::int64_t paid = 0;
    for (const auto& task : tasks) {
        if (after.tasksDone.contains(task.id) && !before.tasksDone.contains(task.id)) {
            paid += task.price;
        }
    }
    EXPECT_GE(after.balances.shovels + paid, before.balances.shovels) << when;
}

// The save owes the completion of a bought task.
bool Owes(const fs::path& save) {
    return ReadSave(save)["player"]["vars"].contains("owed_task");
}

// Goes on after a restart until the lobby is idle (with `coins` when the counter shows, when given) and the save
// owes no task: the stories skipped, a look offered again chosen ("Gold"; counted in `looksOffered`), the
// square's popups collected.
std::string FinishTheOwedTask(GameProcess& game, const fs::path& save, std::optional<std::int64_t> coins,
                              int* looksOffered = nullptr) {
    // Whether the last screen written is the game as it stands: at the start, and once the task buttons closed.
    bool current = true;
    for (int step = 0; step < 20; ++step) {
        const auto finished = [&](const std::string& s) {
            const bool idle = ShowsLobbyPlay(s) && !ShowsStory(s) && StoryPromptAnswer(s).empty() &&
                              !Contains(s, "ChoicesPopup") && !Contains(s, "+ LocationRestoredPopup\n") &&
                              !Contains(s, "+ LocationRewardPopup\n");
            // A story skipped goes on out of sight (and the coins may have been paid before the kill): the task
            // is finished once the save owes nothing.
            const auto shown = CounterOf(s, "Coins");
            return (idle && (!coins || !shown || *shown == *coins) && !Owes(save)) || Contains(s, "] Gold ") ||
                   (Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n")) ||
                   Contains(s, "+ TasksButtonsPopup\n");
        };
        // The screen an earlier wait read may be the last one the game writes (the task buttons over an idle lobby
        // change nothing more): it is taken as it stands before waiting for a further one.
        const std::size_t last = game.Output().rfind("----\n");
        const std::string shown = last == std::string::npos ? std::string() : game.Output().substr(last + 5);
        const std::string screen = current && !shown.empty() && finished(shown)
                                       ? shown
                                       : WaitSkippingStories(game, "the task finished", finished);
        current = false;
        if (screen.empty()) {
            return screen;
        }
        if (Contains(screen, "] Gold ")) {
            if (looksOffered != nullptr) {
                ++*looksOffered;
            }
            game.Type("Gold");
            game.WaitForScreen("the look chosen", [](const std::string& s) { return Contains(s, "] OK\n"); });
            game.Type("OK");
        } else if (Contains(screen, "] Collect\n")) {
            game.Type("Collect");
        } else if (Contains(screen, "+ TasksButtonsPopup\n")) {
            // The task buttons a batch's story queued on the way, or the ones offering the next level once the
            // finished task restored its location: the player closes them, and the completion goes on.
            game.Type("back");
            game.WaitForScreen("the task buttons closed",
                               [](const std::string& s) { return !Contains(s, "+ TasksButtonsPopup\n"); });
            current = true;
        } else {
            return screen;
        }
    }
    ADD_FAILURE() << "the task never finished";
    return {};
}

// The road runs over a copy of the configuration without the puzzle adventure: once the Harbor's tasks are bought
// its button and its lobby tutorial would come over the lobby between the kills, which this suite does not play
// (the adventure's own sessions do).
class GameKillSessionTest : public FarmSession, public ::testing::WithParamInterface<int> {
protected:
    GameKillSessionTest() : FarmSession("kill") { WriteShippedFolder(root_ / "shipped", LeaveThePuzzleAdventureOut); }

    std::unique_ptr<GameProcess> Launch() { return FarmSession::Launch({"--shipped", (root_ / "shipped").string()}); }
    ~GameKillSessionTest() override {
        // A shard's folder is named after its parameter, inside a folder of the suite's test: both go.
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
        fs::remove(root_.parent_path(), error);
    }

    std::uint32_t Seed() const {
        if (const char* text = std::getenv("TILLORA_KILL_SEED")) {
            return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) + static_cast<std::uint32_t>(GetParam());
        }
        return std::random_device()();
    }

    std::int32_t Uniform(std::int32_t from, std::int32_t to) {
        return std::uniform_int_distribution<std::int32_t>(from, to)(random_);
    }
    std::chrono::milliseconds Moment(std::int32_t upTo) { return std::chrono::milliseconds(Uniform(0, upTo)); }

    // Plays the next level: some of its words, each once the board shows the one before, then the next word typed
    // (or, when all were played, the won level left running) for a moment before the kill.
    void PlayUntilTheKill(GameProcess& game, std::int32_t level) {
        StartTheNextLevel(game);
        const std::string screen = WaitForTheLevel(game, level);
        std::string board = BoardOf(screen);
        // A level that goes on from the save keeps the words found before the kill.
        std::vector<std::string> words;
        for (const auto& word : levels_->Words(level)) {
            if (!BoardShows(board, word)) {
                words.push_back(word);
            }
        }
        if (board.empty() || words.empty()) {
            game.Watch(Moment(2500));
            return;
        }
        const auto played = static_cast<std::size_t>(Uniform(0, static_cast<std::int32_t>(words.size())));
        for (std::size_t i = 0; i < played; ++i) {
            const auto hidden = HiddenCells(board);
            game.Type(words[i]);
            if (i + 1 == words.size()) {
                game.Watch(Moment(2500));
                return;
            }
            board = BoardOf(game.WaitForScreen(words[i] + " on the board", [&](const std::string& s) {
                return BoardShows(BoardOf(s), words[i]) && HiddenCells(BoardOf(s)) < hidden;
            }));
            if (board.empty()) {
                return;
            }
        }
        game.Type(words[played]);
        game.Watch(Moment(400));
    }

    // Buys the task and goes some steps into its story (a line, a prompt answered, the free look chosen) before
    // a moment of it runs up to the kill.
    void BuyUntilTheKill(GameProcess& game, const FarmTask& task) {
        BuyTaskFromRows(game, task.name);
        const std::int32_t steps = Uniform(0, 8);
        for (std::int32_t step = 0; step < steps; ++step) {
            // The story waits for the player at each step; what it shows after a moment is answered.
            game.Watch(std::chrono::milliseconds(100) + Moment(300));
            const std::string screen = LastScreen(game);
            if (Contains(screen, "] Gold ") && Contains(screen, "] OK")) {
                game.Type("Gold");
                game.Type("OK");
            } else if (const std::string answer = StoryPromptAnswer(screen); !answer.empty()) {
                game.Type(answer);
            } else if (ShowsStory(screen)) {
                game.Type(Uniform(0, 3) == 0 ? "Skip" : "Next");
            }
        }
        game.Watch(Moment(1500));
    }

    std::mt19937 random_;
};

TEST_P(GameKillSessionTest, EveryRestartAfterAKillReachesTheGameAndKeepsWhatTheSaveHeld) {
    const std::uint32_t seed = Seed();
    random_.seed(seed);
    std::cout << "kill shard " << GetParam() << " seed " << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
    const std::vector<FarmTask> tasks = FirstFarmTasks();
    ASSERT_FALSE(tasks.empty());

    Json::JsonValue before;
    for (int kill = 1; kill <= KillsPerShard; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of shard " + std::to_string(GetParam()) + ", seed " +
                     std::to_string(seed));
        const Held held = HeldBy(before, tasks);
        auto game = Launch();
        std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        ASSERT_FALSE(lobby.empty()) << "the restart reaches the lobby";
        // A task bought before the kill is finished first (its story again, or the rest of its completion).
        const bool owed = Owes(SavePath());
        if (owed) {
            lobby = FinishTheOwedTask(*game, SavePath(), std::nullopt);
            ASSERT_FALSE(lobby.empty()) << "the task bought before the kill is finished";
        }
        if (before.is_object()) {
            EXPECT_TRUE(Contains(lobby, "Level " + std::to_string(held.levels + 1) + "\n")) << lobby;
            // (A task finished at the start may have paid its story's coins and its location's reward since, and the
            // daily bonus, opened at the start when the kill came before it, its day's coins.)
            if (const auto coins = CounterOf(lobby, "Coins"); coins && !owed && !game->AnsweredDailyBonus()) {
                EXPECT_EQ(*coins, held.balances.coins) << lobby;
            }
            if (const auto shovels = CounterOf(lobby, "Shovels"); shovels && !owed) {
                EXPECT_EQ(*shovels, held.balances.shovels) << lobby;
            }
            ExpectKept(held, HeldBy(ReadSave(SavePath()), tasks), tasks, "after the restart");
        }

        // The first task not done yet, when the shovels pay for it and the task button is there.
        const Held now = HeldBy(ReadSave(SavePath()), tasks);
        const FarmTask* next = nullptr;
        for (const auto& task : tasks) {
            if (!now.tasksDone.contains(task.id)) {
                next = &task;
                break;
            }
        }
        if (next != nullptr && next->price <= now.balances.shovels && Contains(lobby, "] Tasks\n") &&
            Uniform(0, 3) > 0) {
            BuyUntilTheKill(*game, *next);
        } else {
            PlayUntilTheKill(*game, now.levels + 1);
        }
        game->Kill();

        const Json::JsonValue after = ReadSave(SavePath());
        ASSERT_TRUE(after.is_object()) << "the save survives the kill";
        ExpectKept(now, HeldBy(after, tasks), tasks, "after the kill");
        before = after;
        if (HasFailure()) {
            std::cout << "the game's screens up to the kill:\n"
                      << game->Output().substr(game->Output().size() > 6000 ? game->Output().size() - 6000 : 0);
            break;
        }
    }
    const Held reached = HeldBy(before, tasks);
    std::cout << "shard " << GetParam() << " reached " << reached.levels << " levels won, " << reached.tasksDone.size()
              << " tasks done\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, GameKillSessionTest, ::testing::Range(0, 8));

// A kill inside a bought task's story or the completion after it. The purchase is saved at once with the
// completion it owes: the next start plays the story again (a look chosen before the kill is kept, one not chosen
// yet is offered again) or runs the rest of the completion, and every reward comes exactly once.
enum class TaskMoment {
    // The fountain's story shows its first line (the purchase made a moment ago).
    FountainBought,
    // The fountain's look chosen, the story goes on.
    FountainLookChosen,
    // The story's message shows and its 25 coins are in the save.
    FountainCoinsPaid,
    // The benches' story has ended: the square's restored popup waits for its "Collect".
    BenchesStoryEnded,
    // The square's reward is granted and saved, its popup on the screen.
    SquareRewardGranted,
};

struct TaskKill {
    const char* what;
    TaskMoment moment;
};

class TaskStoryKillSessionTest : public FarmSession, public ::testing::WithParamInterface<TaskKill> {
protected:
    TaskStoryKillSessionTest() : FarmSession("task_kill") {}
    ~TaskStoryKillSessionTest() override {
        levels_.reset();
        std::error_code error;
        fs::remove_all(root_, error);
        fs::remove(root_.parent_path(), error);
    }

    bool Benches() const {
        return GetParam().moment == TaskMoment::BenchesStoryEnded ||
               GetParam().moment == TaskMoment::SquareRewardGranted;
    }

    // Polls the save until it satisfies `wanted` (the autosave follows a change within a second or so).
    Json::JsonValue WaitForTheSave(const std::string& what, const std::function<bool(const Json::JsonValue&)>& wanted) {
        const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (std::chrono::steady_clock::now() < end) {
            const Json::JsonValue save = ReadSave(SavePath());
            if (save.is_object() && wanted(save)) {
                return save;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "the save never held " << what;
        return {};
    }

    int looksOffered_ = 0;
};

TEST_P(TaskStoryKillSessionTest, TheNextStartFinishesTheTaskWithEveryRewardExactlyOnce) {
    {
        auto game = Launch();
        WinTheFirstLevel(*game, *levels_);
    }
    if (Benches()) {
        // The fountain done as a player does it; then the two shovels of the benches.
        {
            auto game = Launch();
            WaitForLobbyPlaySkippingStories(*game);
            const std::int64_t coins = SavedBalances(ReadSave(SavePath())).coins;
            BuyTaskFromRows(*game, "Clean the fountain");
            ChooseOption(*game, "Gold");
            WaitSkippingStories(*game, "the fountain's story to its end", [coins](const std::string& s) {
                return Contains(s, "Town square (1/2)") && ShowsLobbyPlay(s) && !ShowsStory(s) &&
                       !Contains(s, "+ GenericMessagePopup\n") && CounterOf(s, "Coins") == coins + 25;
            });
            // The skipped story's end comes out of sight: the task is done once the save owes nothing.
            WaitForTheSave("the fountain done",
                           [](const Json::JsonValue& save) { return !save["player"]["vars"].contains("owed_task"); });
            EXPECT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Shovel"] = 2;
        WriteSave(SavePath(), save);
    }
    const Json::JsonValue start = ReadSave(SavePath());
    ASSERT_TRUE(start.is_object());
    const Balances before = SavedBalances(start);
    const std::string task = Benches() ? "fix_benches" : "clean_fountain";
    // What the task pays in the end: the fountain's story 25 coins for one shovel; the benches two shovels, and the
    // square's reward 100 coins and two shovels.
    const Balances expected = Benches() ? Balances{.coins = before.coins + 100, .shovels = before.shovels}
                                        : Balances{.coins = before.coins + 25, .shovels = before.shovels - 1};

    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        BuyTaskFromRows(*game, Benches() ? "Fix the benches" : "Clean the fountain");
        switch (GetParam().moment) {
        case TaskMoment::FountainBought:
            game->WaitForScreen("the fountain's story", [](const std::string& s) {
                return ShowsStory(s) && Contains(s, "mila: Let us get to work.");
            });
            break;
        case TaskMoment::FountainLookChosen:
            // Read through, not skipped: the story stops at its next line after the look.
            WaitSkippingStories(
                *game, "the option Gold", [](const std::string& s) { return Contains(s, "] Gold "); }, "Next");
            game->Type("Gold");
            game->WaitForScreen("Gold chosen", [](const std::string& s) { return Contains(s, "] OK\n"); });
            game->Type("OK");
            game->WaitForScreen("the story after the look", [](const std::string& s) {
                return ShowsStory(s) && Contains(s, "mila: Look at that!");
            });
            break;
        case TaskMoment::FountainCoinsPaid:
            ChooseOption(*game, "Gold");
            WaitSkippingStories(*game, "the story's message", [](const std::string& s) {
                return Contains(s, "Here are 25 coins for the square.") && Contains(s, "] Thanks\n");
            });
            WaitForTheSave("the story's coins",
                           [&](const Json::JsonValue& save) { return SavedBalances(save).coins == before.coins + 25; });
            break;
        case TaskMoment::BenchesStoryEnded:
            WaitSkippingStories(*game, "the square restored", [](const std::string& s) {
                return Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n");
            });
            break;
        case TaskMoment::SquareRewardGranted:
            WaitSkippingStories(*game, "the square restored", [](const std::string& s) {
                return Contains(s, "+ LocationRestoredPopup\n") && Contains(s, "] Collect\n");
            });
            game->Type("Collect");
            game->WaitForScreen("the square's reward", [](const std::string& s) {
                return Contains(s, "+ LocationRewardPopup\n") && Contains(s, "Coins x100\n");
            });
            WaitForTheSave("the square's reward", [&](const Json::JsonValue& save) {
                return SavedBalances(save).coins == before.coins + 100;
            });
            break;
        }
        game->Kill();
    }
    const Json::JsonValue killed = ReadSave(SavePath());
    ASSERT_TRUE(killed.is_object()) << "the save survives the kill";
    EXPECT_TRUE(SavedAsCompleted(killed, task)) << "the purchase was saved at once\n" << killed.dump();
    EXPECT_EQ(SavedBalances(killed).shovels,
              before.shovels - (Benches() ? 2 : 1) + (GetParam().moment == TaskMoment::SquareRewardGranted ? 2 : 0))
        << "the price was paid once";

    {
        auto game = Launch();
        const std::string done = FinishTheOwedTask(*game, SavePath(), expected.coins, &looksOffered_);
        ASSERT_FALSE(done.empty());
        if (const auto shovels = CounterOf(done, "Shovels")) {
            EXPECT_EQ(*shovels, expected.shovels) << done;
        }
        EXPECT_EQ(game->Quit(), 0);
    }
    // A look chosen before the kill is not offered again; one not chosen yet is.
    EXPECT_EQ(looksOffered_, GetParam().moment == TaskMoment::FountainBought ? 1 : 0);
    const Json::JsonValue finished = ReadSave(SavePath());
    ASSERT_TRUE(finished.is_object());
    const Balances after = SavedBalances(finished);
    EXPECT_EQ(after.coins, expected.coins) << "nothing earned is lost, nothing is granted twice";
    EXPECT_EQ(after.shovels, expected.shovels);
    EXPECT_TRUE(SavedAsCompleted(finished, task));
    EXPECT_GT(SavedLook(finished, task), 0);
    if (!Benches()) {
        EXPECT_EQ(SavedLook(finished, task), 3) << "Gold";
    }
    EXPECT_FALSE(finished["player"]["vars"].contains("owed_task")) << "nothing is owed any more";

    // Another start owes nothing and grants nothing.
    auto game = Launch();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(CounterOf(lobby, "Coins"), std::optional<std::int64_t>(expected.coins)) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, expected.coins);
}

INSTANTIATE_TEST_SUITE_P(Moments, TaskStoryKillSessionTest,
                         ::testing::Values(TaskKill{"FountainBought", TaskMoment::FountainBought},
                                           TaskKill{"FountainLookChosen", TaskMoment::FountainLookChosen},
                                           TaskKill{"FountainCoinsPaid", TaskMoment::FountainCoinsPaid},
                                           TaskKill{"BenchesStoryEnded", TaskMoment::BenchesStoryEnded},
                                           TaskKill{"SquareRewardGranted", TaskMoment::SquareRewardGranted}),
                         [](const ::testing::TestParamInfo<TaskKill>& info) { return std::string(info.param.what); });

} // namespace
} // namespace Corvella::App::Testing

#endif
