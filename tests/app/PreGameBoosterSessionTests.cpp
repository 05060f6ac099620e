// The pre-game boosters played in the game's executable, in the terminal: a saved unlimited timer that runs for
// an hour makes the play button pick its booster for the next level (the unlimited activation), and once the
// board of that level is ready the booster reveals cells without a word played: the woodpecker one, the ants,
// the magic wand and the fireworks theirs.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

struct PreGameCase {
    const char* name;
    const char* unlimitedSku;
    // The woodpecker reveals exactly one cell; the others at least one.
    bool exactlyOne;
};

class PreGameBoosterSessionTest : public FarmSession, public ::testing::WithParamInterface<PreGameCase> {
protected:
    PreGameBoosterSessionTest() : FarmSession(std::string("pregame_") + GetParam().name) {}
};

TEST_P(PreGameBoosterSessionTest, AnUnlimitedBoosterPickedAtPlayRevealsCellsWhenTheLevelStarts) {
    WinTheFirstLevel(*Launch(), *levels_);
    Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    save["player"]["inventory"][GetParam().unlimitedSku] = InventoryTimerEpochSeconds + now + 3600;
    WriteSave(root_ / "data" / "save.json", save);

    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    const std::string start = WaitSkippingStories(*game, "the second level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(start.empty());
    const std::ptrdiff_t hidden = HiddenCells(BoardOf(start));
    const bool exactlyOne = GetParam().exactlyOne;
    // Nothing is typed: the cells that come out are the booster's.
    const std::string level =
        game->WaitForScreen("cells revealed by the booster", [hidden, exactlyOne](const std::string& s) {
            const std::string board = BoardOf(s);
            return !board.empty() && (exactlyOne ? HiddenCells(board) == hidden - 1 : HiddenCells(board) < hidden);
        });
    // None is owned: only the running timer lets the booster play.
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(game->Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boosters, PreGameBoosterSessionTest,
                         ::testing::Values(PreGameCase{"Woodpecker", "PeckerUnlimited", true},
                                           PreGameCase{"Ants", "AntUnlimited", false},
                                           PreGameCase{"MagicWand", "PreGameMagicWandUnlimited", false},
                                           PreGameCase{"Fireworks", "PreGameFireworksUnlimited", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Corvella::App::Testing

#endif
