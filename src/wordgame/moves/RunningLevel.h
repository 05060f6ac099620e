#pragma once

// The figures of the running level that the out-of-moves offer and the quit popups report and test: the
// level number (the rules row's id), the model level's id, the rules row's difficulty, the turns left and the
// application's game funnel id. Kept apart from the level screen's seam so that whoever owns the model can
// fill it without the popups reaching into the model.

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::WordPuzzle {
class WordPuzzleGame;
}

namespace Corvella::Tillora {

struct RunningLevel {
    std::int32_t levelConfigId = 0;
    std::string levelId;
    std::int32_t difficulty = 0;
    std::int32_t turnsLeft = 0;
    std::string gameFunnelId;

    // The figures of a model that carries its "Config" plugin; the game funnel id is the model's id (a
    // level's game is identified by the game funnel). Without the plugin the query's error passes on.
    static RunningLevel FromGame(const WordPuzzle::WordPuzzleGame& game);
};

} // namespace Corvella::Tillora
