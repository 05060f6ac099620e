/*
 * Passes the level screen's moments on to the plugins of a game that derive from
 * TilloraPuzzlePlugin. The base class answers each moment with an empty method, so a plugin
 * overrides just the ones it needs. The hooks hold no state: they walk the game's plugins through
 * ForEachPlugin and hand over the game and the view pointers unchanged, null included. Leaving a
 * level has a second form with a logger, for a caller that must carry on when a plugin fails.
 */
#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"

#include <exception>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::WordPuzzleGamePluginsExtensions;

// Deliberately empty and not pure virtual, so a new moment can be added without touching the
// existing plugins.
void TilloraPuzzlePlugin::OnBoardSetup(WordPuzzleGame&, IWordBoardGrid*) {}
void TilloraPuzzlePlugin::OnCanCollect(WordPuzzleGame&, IWordBoardCell*, IWordBoardGrid*) {}
void TilloraPuzzlePlugin::OnShuffleItems(WordPuzzleGame&, IWordBoardGrid*) {}
void TilloraPuzzlePlugin::OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {}
void TilloraPuzzlePlugin::OnLevelComplete(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {}

void TilloraPuzzlePluginHooks::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) {
    WordPuzzleGamePluginsExtensions::ForEachPlugin<TilloraPuzzlePlugin>(
        game, [&](TilloraPuzzlePlugin& plugin) { plugin.OnBoardSetup(game, board); });
}

void TilloraPuzzlePluginHooks::OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) {
    WordPuzzleGamePluginsExtensions::ForEachPlugin<TilloraPuzzlePlugin>(
        game, [&](TilloraPuzzlePlugin& plugin) { plugin.OnCanCollect(game, cell, board); });
}

void TilloraPuzzlePluginHooks::OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) {
    WordPuzzleGamePluginsExtensions::ForEachPlugin<TilloraPuzzlePlugin>(
        game, [&](TilloraPuzzlePlugin& plugin) { plugin.OnShuffleItems(game, board); });
}

void TilloraPuzzlePluginHooks::OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) {
    WordPuzzleGamePluginsExtensions::ForEachPlugin<TilloraPuzzlePlugin>(
        game, [&](TilloraPuzzlePlugin& plugin) { plugin.OnLevelQuit(game, board, funnel); });
}

void TilloraPuzzlePluginHooks::OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel,
                                           Logging::ILogger& logger) {
    try {
        // Calls the overload without a logger, which visits the plugins; the catch therefore sees
        // their failures as a whole and writes one log entry.
        OnLevelQuit(game, board, funnel);
    } catch (const std::exception&) {
        // Passing current_exception keeps the exception's real type and content for the log.
        logger.LogError(std::current_exception(), "Error occurred during execution of OnLevelQuit of plugins.");
    }
}

void TilloraPuzzlePluginHooks::OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) {
    WordPuzzleGamePluginsExtensions::ForEachPlugin<TilloraPuzzlePlugin>(
        game, [&](TilloraPuzzlePlugin& plugin) { plugin.OnLevelComplete(game, board, funnel); });
}

} // namespace Corvella::Tillora
