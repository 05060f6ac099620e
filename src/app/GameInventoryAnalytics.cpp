/*
 * Builds a callable that describes the running word level at the moment it is called, going from
 * the game through its shell and screen to the puzzle.
 */
#include "app/GameInventoryAnalytics.h"

#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "wordgame/game/WordGame.h"

namespace Corvella::App {

std::function<std::optional<AMWordLevelParameters>()> GameWordLevelOf(const std::shared_ptr<PlayGame>& game) {
    // The returned callable may outlive the game; it then answers nullopt.
    const std::weak_ptr<PlayGame> weak = game;
    return [weak]() -> std::optional<AMWordLevelParameters> {
        const auto held = weak.lock();
        if (!held || !held->ManagerSide()->Manager() ||
            held->ManagerSide()->Manager()->CurrentGameMode() != Tillora::GameMode::Word) {
            return std::nullopt;
        }
        AMWordLevelParameters level;
        // Held for the rest of the call, as the raw pointer below depends on it.
        const std::shared_ptr<Tillora::IWordGame> screen = held->Shell()->WordGame();
        const auto* wordGame = dynamic_cast<const Tillora::WordGame*>(screen.get());
        const auto& puzzle = wordGame ? wordGame->GetWordPuzzleGame() : nullptr;
        if (!puzzle) {
            // This is a present value with empty fields, not nullopt: the word mode is on, but
            // there is no puzzle to read.
            return level;
        }
        try {
            level.ConfigId = Tillora::WordPuzzleGameConfigExtensions::GetConfigId(*puzzle);
        } catch (const std::exception&) {
            // A puzzle without its configuration plug-in reports no configuration id.
        }
        level.LevelId = puzzle->Level().LevelId();
        level.RemainingMoves = puzzle->TurnsLeft();
        return level;
    };
}

} // namespace Corvella::App
