#pragma once

// Level steps shared by the terminal sessions of the boosters.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

namespace Corvella::App::Testing {

// A session of its own that plays and wins the first level (past its "GameIntro", as its words tutorial guides
// it), so that the next one starts from a save at level 2; the game quits cleanly.
inline void WinTheFirstLevel(GameProcess& game, const ShippedLevels& levels) {
    WaitForLobbyPlay(game);
    PlayFromLobby(game);
    PlayTheFirstLevel(game, levels.Words(1));
    LeaveWonLevel(game);
    game.WaitForText("Level 1 complete!");
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace Corvella::App::Testing
