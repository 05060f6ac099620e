/*
 * Copies a game model's figures into a plain struct, a snapshot that turns played later do not
 * change.
 */
#include "wordgame/moves/RunningLevel.h"

#include "puzzle/plugins/WordPuzzleGameQueries.h"

namespace Corvella::Tillora {

RunningLevel RunningLevel::FromGame(const WordPuzzle::WordPuzzleGame& game) {
    RunningLevel level;
    level.levelConfigId = WordPuzzleGameConfigExtensions::GetConfigId(game);
    level.difficulty = WordPuzzleGameConfigExtensions::GetConfigDifficulty(game);
    level.levelId = game.Level().LevelId();
    level.turnsLeft = game.TurnsLeft();
    level.gameFunnelId = game.Id();
    return level;
}

} // namespace Corvella::Tillora
