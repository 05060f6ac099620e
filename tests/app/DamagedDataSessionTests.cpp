// The game played over data that an outside cause damaged: the save file deleted (the game resumes from its
// previous version), its place taken by a folder that cannot be moved (the player is told once that progress is
// not saved, and plays on), the player's farm content damaged (the player stays on the farm, is shown the content
// as unavailable, and plays on there once the content is whole again), and screens that cannot be built (the run
// ends with an error instead of waiting on a blank screen); and every feature's saved state damaged (each feature
// starts afresh or from its default, and the player's level and balances are kept).

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

class DamagedDataSessionTest : public FarmSession {
protected:
    DamagedDataSessionTest() : FarmSession("damaged") {}

    // A copy of the resources to damage; the game is launched over it.
    fs::path CopyResources() {
        const fs::path resources = root_ / "resources";
        fs::copy(TILLORA_RESOURCES_DIR, resources, fs::copy_options::recursive);
        return resources;
    }
    // A first session that leaves a save of the built-in first farm.
    void StartOnce(const std::vector<std::string>& extra = {}) {
        auto game = Launch(extra);
        WaitForLobbyPlay(*game);
        ASSERT_EQ(game->Quit(), 0);
        ASSERT_TRUE(ReadSave(SavePath()).is_object());
    }
};

// save.json gone (deleted by a cleaner, lost to a bad copy): the next start resumes from its previous version at
// its level and balances, not as a new player, and saves on from there.
TEST_F(DamagedDataSessionTest, ADeletedSaveResumesFromItsPreviousVersionAtItsLevelAndBalances) {
    StartOnce();
    Json::JsonValue previous = ReadSave(SavePath());
    previous["player"]["vars"]["level"] = "4";
    previous["player"]["inventory"]["Coins"] = 321;
    previous["player"]["inventory"]["Shovel"] = 7;
    WriteSave(fs::path(SavePath()) += ".bak", previous);
    fs::remove(SavePath());

    // A player past level 1 meets the day's daily bonus at the start, which the session collects: its coins come on
    // top of the restored ones.
    static constexpr std::int64_t restored = 321 + DailyBonusDayOneCoins;
    auto game = Launch();
    // The lobby's counters show until the task buttons that the shovels afford cover them.
    const std::string lobby = game->WaitForScreen("the lobby with its counters", [](const std::string& s) {
        return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == restored;
    });
    EXPECT_TRUE(Contains(lobby, "Level 5\n")) << lobby;
    EXPECT_EQ(CounterOf(lobby, "Shovels"), 7) << lobby;
    EXPECT_FALSE(Contains(lobby, FarmTutorialLine)) << "a new player's welcome\n" << lobby;
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "4");
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), restored);
    EXPECT_EQ(save["player"]["inventory"].value("Shovel", std::int64_t{-1}), 7);
    EXPECT_TRUE(Contains(LogText(), "The save file is missing; its previous version")) << LogText();
}

// Every feature state of the save damaged, one of three ways in turn (a text cut short, the wrong type, a record of
// unknown keys with wrong-typed values), beside the states of features a new player's save does not hold yet: the
// game starts to the lobby and ends well, the player's level and balances are those saved, and each damaged state is
// either read again (a record the feature wrote afresh) or left as it was for its feature to meet again.
TEST_F(DamagedDataSessionTest, EveryFeatureStateDamagedStartsTheGameWithTheLevelAndBalancesKept) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    const Balances before = SavedBalances(save);
    const std::string level = save["player"]["vars"].value("level", std::string());
    Json::JsonValue& features = save["player"]["features"];
    ASSERT_TRUE(features.is_array() && !features.empty()) << save.dump();
    // States a new player's save may not hold yet.
    for (const char* tag : {"PiggyBank", "VipBenefits", "Tiles", "BonusWords", "LevelRush", "SeasonalQuest",
                            "DailyChase", "Collections", "ChallengeCenter", "RollingShop", "RollingPuzzle",
                            "RollingInnapsChallenge", "ThreePO", "NoAds", "BubbleGift", "Saga"}) {
        const bool held = std::any_of(features.begin(), features.end(), [tag](const Json::JsonValue& entry) {
            return entry.is_object() && entry.value("f", std::string()) == tag;
        });
        if (!held) {
            features.push_back({{"f", tag}, {"s", ""}});
        }
    }
    const char* damages[] = {"{'s': [1, ", "[1, 2, 3]", "{'zz': {'q': -5}, 'id': 'x', 'c': [null], 'p': -9}"};
    std::size_t turn = 0;
    std::vector<std::string> damaged;
    for (Json::JsonValue& entry : features) {
        if (entry.is_object() && entry.contains("f")) {
            entry["s"] = damages[turn++ % std::size(damages)];
            damaged.push_back(entry.value("f", std::string()));
        }
    }
    WriteSave(SavePath(), save);

    auto game = Launch();
    // A player past level 1 meets the day's daily bonus at the start, which the session collects: its coins come on
    // top of the saved ones.
    const std::int64_t coins = before.coins + DailyBonusDayOneCoins;
    const std::string lobby =
        WaitSkippingStories(*game, "the lobby with the saved balances", [coins](const std::string& s) {
            return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == coins && !ShowsStory(s);
        });
    EXPECT_TRUE(Contains(lobby, "Level 2\n")) << lobby;
    EXPECT_EQ(game->Quit(), 0) << game->Output();

    const Json::JsonValue after = ReadSave(SavePath());
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["player"]["vars"].value("level", std::string()), level);
    EXPECT_EQ(SavedBalances(after).coins, coins);
    EXPECT_EQ(SavedBalances(after).shovels, before.shovels);
    for (const std::string& tag : damaged) {
        const Json::JsonValue& entries = after["player"]["features"];
        for (const Json::JsonValue& entry : entries) {
            if (!entry.is_object() || entry.value("f", std::string()) != tag || !entry["s"].is_string()) {
                continue;
            }
            std::string text = entry["s"].get<std::string>();
            const bool keptAsItWas = std::find(std::begin(damages), std::end(damages), text) != std::end(damages);
            std::replace(text.begin(), text.end(), '\'', '"');
            const Json::JsonValue read = Json::JsonValue::parse(text, nullptr, false);
            EXPECT_TRUE(keptAsItWas || text.empty() || read.is_object()) << tag << ": " << entry["s"];
        }
    }
}

// A save file's place that nothing frees (a folder that cannot be moved aside: every name it could take is
// taken): the player is told once, on screen, that progress is not being saved, and plays on.
TEST_F(DamagedDataSessionTest, ASaveThatCannotBeWrittenIsToldOnceAndThePlayGoesOn) {
    StartOnce();
    fs::remove(SavePath());
    fs::create_directories(SavePath());
    { std::ofstream(fs::path(SavePath()) / "left.txt") << "left"; }
    for (const char* taken : {".corrupt", ".corrupt.2", ".corrupt.3", ".corrupt.4", ".corrupt.5", ".corrupt.6",
                              ".corrupt.7", ".corrupt.8", ".corrupt.9"}) {
        fs::path name = SavePath();
        name += taken;
        fs::create_directories(name / "kept");
    }

    auto game = Launch();
    const std::string told = game->WaitForText("Progress not saved");
    EXPECT_TRUE(Contains(told, "Your progress cannot be saved on this device.")) << told;
    game->Type("Ok");
    game->WaitForScreen("the lobby without the message",
                        [](const std::string& s) { return ShowsLobbyPlay(s) && !Contains(s, "Progress not saved"); });
    PlayFromLobby(*game);
    game->WaitForScreen("the first level", [](const std::string& s) { return !BoardOf(s).empty(); });
    EXPECT_EQ(game->Quit(), 0);
    const std::string log = LogText();
    const std::string line = "The player's progress is not being saved";
    const std::size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "told more than once";
    EXPECT_TRUE(fs::is_directory(SavePath())) << "the folder was removed";
}

// The player's farm content damaged (a farm file that is not one, a tasks file cut short): the player stays on
// the farm, whose content is shown as unavailable (the content download popup), and is never moved to a farm they
// did not choose; once the file is whole again the next start plays on there.
TEST_F(DamagedDataSessionTest, DamagedContentOfThePlayersFarmKeepsThePlayerThereWithTheContentPopup) {
    const fs::path resources = CopyResources();
    const struct {
        const char* what;
        const char* file;
        const char* damaged;
    } cases[] = {
        {"a farm file that is not one", "farm.json", R"([1, "two", null])"},
        {"a tasks file cut short", "tasks.json", R"({"tasks": [{"ID": "fountain", "locationID": )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "data");
        StartOnce({"--resources", resources.string()});
        const fs::path file = resources / "farms" / "Venice" / c.file;
        const fs::path kept = root_ / "kept.json";
        fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
        { std::ofstream(file, std::ios::trunc) << c.damaged; }

        {
            auto game = Launch({"--resources", resources.string()});
            const std::string shown = game->WaitForText("Your farm is downloading");
            EXPECT_FALSE(Contains(shown, "Villa gate (")) << shown;
            EXPECT_FALSE(Contains(shown, "Town square (")) << "the farm is shown half\n" << shown;
            EXPECT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(ReadSave(SavePath())["player"].value("currentFarm", std::string()), "Venice");

        fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
        auto game = Launch({"--resources", resources.string()});
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_TRUE(Contains(lobby, "Town square (0/2)")) << lobby;
        PlayFromLobby(*game);
        game->WaitForScreen("the first level", [](const std::string& s) { return !BoardOf(s).empty(); });
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(ReadSave(SavePath())["player"].value("currentFarm", std::string()), "Venice");
    }
}

// A start-up whose screens cannot be built (a damaged lobby layout) ends at once with an error that says why,
// instead of waiting on a blank screen; "quit" typed into it is no success either.
TEST_F(DamagedDataSessionTest, AStartUpWhoseScreensCannotBeBuiltEndsWithAnError) {
    const fs::path resources = CopyResources();
    { std::ofstream(resources / "layouts" / "lobby.json", std::ios::trunc) << R"({"name": "Lobby", "children": [)"; }
    for (const bool typeQuit : {false, true}) {
        SCOPED_TRACE(typeQuit ? "quit typed" : "nothing typed");
        auto game = Launch({"--resources", resources.string()});
        if (typeQuit) {
            game->Type("quit");
        } else {
            // Well within the start-up's time-out (30 s), the game has ended by itself.
            const auto begun = std::chrono::steady_clock::now();
            game->Watch(std::chrono::seconds(25));
            EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(25))
                << "the game waited on a blank screen";
        }
        EXPECT_EQ(game->EndInput(), 1);
        EXPECT_TRUE(Contains(game->Errors(), "The game could not start: the game's screens could not be built"))
            << game->Errors();
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
