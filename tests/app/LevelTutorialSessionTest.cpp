// The level's tutorials played in the game's executable, in the terminal: a new player's first level starts the
// words tutorial (the game's log tells it) and is won with its words; on the second level the hammer unlocks and
// its first use is taught: the tip beside the lifted hammer button names it, the tip's button uses the hammer
// (the player holds the two the unlock granted, so none is given), the finger's line asks for a hidden tile, and
// a tapped tile ends the tutorial, which the player has then watched.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LevelTutorialSessionTest : public FarmSession {
protected:
    LevelTutorialSessionTest() : FarmSession("level_tutorials") {}
};

TEST_F(LevelTutorialSessionTest, TheFirstLevelStartsTheWordsTutorialAndTheHammerIsTaughtWhenItUnlocks) {
    {
        auto game = Launch();
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        // No booster is unlocked yet: no booster tip on the first level.
        PlayTheFirstLevel(*game, levels_->Words(1));
        const std::string won = LeaveWonLevel(*game);
        EXPECT_FALSE(Contains(won, TipText));
        game->WaitForText("Level 1 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "Level 1 starts the tutorial WordsLevel")) << LogText();

    auto game = Launch();
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    std::string level = game->WaitForScreen("the hammer's tip on the second level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && Contains(s, TipText) && Contains(s, "] Try it\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(Contains(level, "\nHammer\n")) << level;
    // The two hammers of the unlock are held: the tutorial gives none.
    EXPECT_TRUE(Contains(level, "] Hammer 2\n")) << level;

    game->Type(ButtonNumber(level, "Try it"));
    level = game->WaitForScreen("the hammer waiting for a tile", [](const std::string& s) {
        return Contains(s, SecondStepText) && !Contains(s, "] Try it\n");
    });
    ASSERT_FALSE(level.empty());
    const std::ptrdiff_t hidden = HiddenCells(BoardOf(level));

    game->Type(TapOnFirstHiddenCell(BoardOf(level)));
    level = game->WaitForScreen("the tile smashed and the tutorial over", [&](const std::string& s) {
        return HiddenCells(BoardOf(s)) < hidden && !Contains(s, SecondStepText) && !Contains(s, TipText);
    });
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(Contains(level, "] Hammer 1")) << level;
    EXPECT_EQ(game->Quit(), 0);

    // Taught once: the player has watched the hammer's tutorial.
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> watched;
    for (const auto& name : save["player"]["tutorials"]) {
        watched.push_back(name.get<std::string>());
    }
    EXPECT_NE(std::find(watched.begin(), watched.end(), "Hammer"), watched.end()) << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
