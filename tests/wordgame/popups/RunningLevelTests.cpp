/*
 * Checks that the figures taken from a running game match its level and its model. A word is
 * played first to bring the turns below the starting 20, so copying the starting count would fail.
 */
#include "wordgame/moves/RunningLevel.h"

#include "puzzle/plugins/PluginTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST(RunningLevelTest, TheFiguresComeFromTheRulesRowAndTheModel) {
    auto services = std::make_shared<PluginServices>();
    auto game = NewGame(*services, NewLevelPlugins(*services, false), 20);
    game->Start(0);
    game->PlayWord("zzz");

    const RunningLevel level = RunningLevel::FromGame(*game);
    EXPECT_EQ(level.levelConfigId, 7);
    EXPECT_EQ(level.difficulty, 2);
    EXPECT_EQ(level.levelId, "lvl-7");
    EXPECT_EQ(level.turnsLeft, game->TurnsLeft());
    EXPECT_LT(level.turnsLeft, 20);
    EXPECT_EQ(level.gameFunnelId, "game-1");
}

} // namespace
} // namespace Corvella::Tillora::Testing
