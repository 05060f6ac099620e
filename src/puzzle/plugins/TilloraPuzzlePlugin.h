#pragma once

#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/common/Funnel.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

// Board views of the level screen. Plugins only pass them on; they are null in headless play.
class IWordBoardGrid;
class IWordBoardCell;

using Corvella::WordPuzzle::WordPuzzleGame;
using Corvella::WordPuzzle::WordPuzzleMove;
using Corvella::WordPuzzle::WordPuzzlePlayer;
using FunnelPtr = std::shared_ptr<const Funnel>;

// Base of the game's plugins that take part in the level screen's moments besides the model's own.
class TilloraPuzzlePlugin : public Corvella::WordPuzzle::WordPuzzlePlugin {
public:
    // Once, when the board view has finished its set-up, after the level-started notice.
    virtual void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board);
    // A board cell view shows its letter and can hand over its item.
    virtual void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board);
    // After a played word that revealed cells, found an extra word or was wrong, while an item is on the board.
    virtual void OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board);
    // The player leaves the level.
    virtual void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel);
    // The level's result and rewards are settled.
    virtual void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel);

protected:
    explicit TilloraPuzzlePlugin(std::string id) : WordPuzzlePlugin(std::move(id)) {}
};

// Delivers the level screen's moments to every TilloraPuzzlePlugin of a game, in plugin order. Every plugin
// is called even when one fails; the failures come back as one AggregateException after the last plugin.
struct TilloraPuzzlePluginHooks {
    static void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board);
    static void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board);
    static void OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board);
    static void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel);
    static void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel);

    // The player leaves the level: as OnLevelQuit, but the failures are logged as one error
    // "Error occurred during execution of OnLevelQuit of plugins." and never reach the caller, so that the
    // level screen still leaves.
    static void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel,
                            Logging::ILogger& logger);
};

} // namespace Corvella::Tillora
