// A pre-game booster played in the game's executable, in the terminal: a saved woodpecker timer that runs for
// an hour makes the play button pick the pre-game woodpecker for the next level (the unlimited activation), and
// once the board of that level is ready the woodpecker reveals a cell without a word played.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// Seconds between 0001-01-01 and 1970-01-01, the inventory's timers count from the first.
constexpr std::int64_t UnixEpochSeconds = 62'135'596'800;

class PreGameBoosterSessionTest : public FarmSession {
protected:
    PreGameBoosterSessionTest() : FarmSession("pregame_boosters") {}
};

TEST_F(PreGameBoosterSessionTest, AnUnlimitedWoodpeckerPickedAtPlayRevealsACellWhenTheLevelStarts) {
    WinTheFirstLevel(*Launch(), *levels_);
    Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    save["player"]["inventory"]["PeckerUnlimited"] = UnixEpochSeconds + now + 3600;
    WriteSave(root_ / "data" / "save.json", save);

    auto game = Launch();
    game->WaitForText("[1] Play");
    game->Type("Play");
    const std::string start = WaitSkippingStories(*game, "the second level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(start.empty());
    const std::ptrdiff_t hidden = HiddenCells(BoardOf(start));
    // Nothing is typed: the cell that comes out is the woodpecker's.
    const std::string level = game->WaitForScreen("a cell revealed by the woodpecker", [hidden](const std::string& s) {
        const std::string board = BoardOf(s);
        return !board.empty() && HiddenCells(board) == hidden - 1;
    });
    // None is owned: only the running timer lets the woodpecker play.
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
