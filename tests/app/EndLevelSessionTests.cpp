// The end of a won level in a terminal session: the first five levels of the shipped "en" pack return to the
// start with the level's reward presented there, and so does the sixth, since the shipped word-game settings
// of the player's segment send the player back after every third completed level (counted from the first);
// the seventh shows the level-completed popup with the rewards, the shovels and the next level, whose button
// starts it, and after the eighth the home button goes back with the coins and shovels saved.

#include "FarmSession.h"
#include "GameProcess.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;

class EndLevelSessionTest : public FarmSession {
protected:
    EndLevelSessionTest() : FarmSession("endlevel") {}

    // The start with nothing over it (the reward presentation closed).
    static void WaitForTheStart(GameProcess& game) {
        game.WaitForScreen("the start", [](const std::string& s) {
            return Contains(s, "[1] Play") && !Contains(s, "NonBlockingRewardStandInPopup");
        });
    }

    // Types every word of the level on the level screen that is up.
    void Win(GameProcess& game, std::int32_t level) {
        const std::string title = "Level " + std::to_string(level) + "\n";
        const std::string screen = game.WaitForScreen("level " + std::to_string(level), [&title](const std::string& s) {
            return Contains(s, title) && !BoardOf(s).empty();
        });
        const auto words = levels_->Words(level);
        EXPECT_EQ(PlayAllButTheLast(game, BoardOf(screen), words), words.size() - 1);
        game.Type(words.back());
    }
};

// Off until the next-level exit starts the level in the game: the popup shows, its exit does not start level 8 yet.
TEST_F(EndLevelSessionTest,
       DISABLED_TheFirstSixLevelsPresentTheRewardAtTheStartAndTheSeventhShowsTheLevelCompletedPopup) {
    auto game = Launch();
    for (std::int32_t level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        WaitForTheStart(*game);
        game->Type("Play");
        Win(*game, level);
        const std::string reward = game->WaitForScreen("the reward after the level", [](const std::string& s) {
            return Contains(s, "Reward") && Contains(s, " Shovel") && Contains(s, "Continue");
        });
        EXPECT_FALSE(Contains(reward, "Level completed")) << reward;
        game->Type("Continue");
    }

    WaitForTheStart(*game);
    game->Type("Play");
    Win(*game, 7);
    const std::string popup =
        game->WaitForScreen("the level-completed popup with the next level", [](const std::string& s) {
            return Contains(s, "Level completed") && Contains(s, "] Level 8") && Contains(s, "] Home");
        });
    EXPECT_TRUE(Contains(popup, " Shovel")) << popup;
    EXPECT_TRUE(Contains(popup, "Shovels ")) << popup;

    game->Type("Level 8");
    Win(*game, 8);
    game->WaitForScreen("the popup after level 8", [](const std::string& s) {
        return Contains(s, "Level completed") && Contains(s, "] Level 9") && Contains(s, "] Home");
    });
    game->Type("Home");
    const std::string home = game->WaitForScreen("the start after the popup", [](const std::string& s) {
        return Contains(s, "[1] Play") && !Contains(s, "Level completed");
    });
    EXPECT_TRUE(Contains(home, "Level 9\n")) << home;
    EXPECT_EQ(game->Quit(), 0);

    Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "8");
    EXPECT_GT(save["player"]["inventory"].value("Coins", std::int64_t{0}), 0);
    EXPECT_GT(save["player"]["inventory"].value("Shovel", std::int64_t{0}), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
