// The back key in the terminal, as the game manager's table and the level screen answer it: on the first level
// it does nothing, and the level goes on to its end.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GameModesSessionTest : public FarmSession {
protected:
    GameModesSessionTest() : FarmSession("game_modes") {}
};

TEST_F(GameModesSessionTest, TheBackKeyOnTheFirstLevelLeavesThePlayerInTheLevel) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 2u);
    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    game->WaitForScreen("the first level's board",
                        [](const std::string& s) { return Contains(s, "Level 1\n") && !BoardOf(s).empty(); });
    game->Type("back");
    PlayTheFirstLevel(*game, words);
    const std::string won = game->WaitForText("Level 1 complete!");
    EXPECT_FALSE(Contains(won, "Do you want to leave the game?")) << won;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
