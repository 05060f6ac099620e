// The backup of the save restored in a terminal session of a test build: the debug console on the lobby backs the
// save up after the first won level, a bought task and the next won level change it, and restoring the backup
// rebuilds the farm behind the loading screen without a restart: the lobby shows the backed-up level, balances
// and farm again, the steps that end a loading run once more and only once, and what was queued before the
// restore does not run.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class SaveBackupSessionTest : public FarmSession {
protected:
    SaveBackupSessionTest() : FarmSession("save_backup") {}

    // How often the log holds `text` from its first line holding `after` on (the whole log when `after` is empty;
    // none when it holds no such line).
    std::size_t LogCount(const std::string& text, const std::string& after = {}) const {
        const std::string log = LogText();
        std::size_t at = after.empty() ? 0 : log.find(after);
        std::size_t count = 0;
        while (at != std::string::npos && (at = log.find(text, at)) != std::string::npos) {
            ++count;
            at += text.size();
        }
        return count;
    }
};

// The lobby's debug console open, its save tools shown.
bool ShowsSaveTools(const std::string& screen) {
    return Contains(screen, "] Back up save\n") && Contains(screen, "] Restore backup\n") && !ShowsStory(screen);
}

TEST_F(SaveBackupSessionTest, RestoringTheBackupReloadsTheBackedUpFarmAndLobbyWithoutARestart) {
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty());
    ASSERT_FALSE(secondWords.empty());
    auto game = Launch({"--debug"});

    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string won = WaitSkippingStories(*game, "the lobby after the first level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
    });
    const std::optional<std::int64_t> coins = CounterOf(won, "Coins");
    ASSERT_TRUE(coins.has_value()) << won;

    PressSkippingStories(*game, "Debug", "the debug console's save tools", ShowsSaveTools);
    PressSkippingStories(*game, "Back up save", "the backup made",
                         [](const std::string& s) { return Contains(s, "Save backed up\n") && !ShowsStory(s); });

    // The save moves on: a bought task and the next won level.
    BuyTheFountainAndWinTheSecondLevel(*game, *coins, secondWords);
    // The won level's reward may come over the lobby after its completed popup, and closes by itself.
    std::string moved = WaitSkippingStories(*game, "the lobby after the second level", [](const std::string& s) {
        return Contains(s, "Level 3\n") && Contains(s, "Town square (1/2)") && !ShowsStory(s);
    });
    if (Contains(moved, WonLevelRewardLayer)) {
        moved = WaitSkippingStories(*game, "the lobby without the reward", [](const std::string& s) {
            return Contains(s, "Level 3\n") && !Contains(s, WonLevelRewardLayer) && !ShowsStory(s);
        });
    }
    ASSERT_NE(CounterOf(moved, "Coins"), coins) << moved;

    // Restored: the farm is loaded again behind the loading screen, and the lobby shows the backed-up state.
    PressSkippingStories(*game, "Restore backup", "the restore begun",
                         [](const std::string& s) { return Contains(s, "Restoring the backup\n"); });
    const std::string restored = WaitSkippingStories(*game, "the restored lobby", [&](const std::string& s) {
        return Contains(s, "Level 2\n") && Contains(s, "Town square (0/2)") && CounterOf(s, "Shovels") == 1 &&
               CounterOf(s, "Coins") == coins && !Contains(s, "LoadingScreen") && !ShowsStory(s);
    });
    EXPECT_TRUE(ShowsLobbyPlay(restored)) << restored;
    EXPECT_TRUE(ShowsSaveTools(restored)) << "the same lobby, never restarted\n" << restored;
    EXPECT_EQ(game->Quit(), 0);

    EXPECT_EQ(LogCount("BUILD INFO"), 1u) << "one start";
    const std::string restore = "[SaveManager] RestoreSave";
    ASSERT_EQ(LogCount(restore), 1u);
    // The loading-completed steps ran once more, the "AppLoaded" placement with them; the lobby sequence queued
    // before the restore was cancelled and none ran after it.
    EXPECT_EQ(LogCount("OnLoadingCompleted", restore), 1u);
    EXPECT_EQ(LogCount("AppLoaded(0) started", restore), 1u);
    EXPECT_EQ(LogCount("BackToLobby(", restore), 0u);
    EXPECT_EQ(LogCount("[App] ReloadVistara completed", restore), 1u);
    EXPECT_EQ(LogCount("Loading of Venice completed", restore), 1u) << "the farm loaded once";
    // Behind the loading screen: the game's farm loader shows it before it loads. (The terminal does not read it:
    // it is never still while it covers so quick a load, and it reads as nothing once it fades out.)
    EXPECT_EQ(LogCount("Loading the farm Venice", restore), 1u) << "the farm loads behind the loading screen";

    // The save file holds the backed-up state.
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object() && save.contains("player") && save["player"].is_object()) << save.dump();
    EXPECT_EQ(save["player"]["inventory"].value("Coins", std::int64_t{-1}), coins) << save.dump();
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "1") << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
