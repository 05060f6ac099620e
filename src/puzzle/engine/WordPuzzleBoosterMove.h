#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/core/Exceptions.h"

#include <memory>
#include <optional>
#include <vector>

namespace Corvella::WordPuzzle::Extensions::Boosters {

// The frame every booster move shares: the refusal without an active player, the answer when the booster
// finds nothing, and the reveal through the controller.
struct WordPuzzleBoosterMove {
    // InvalidState with the game status, streak 0 and score 0, when the controller's game has no active player.
    static std::optional<WordPuzzleMoveResult> RefuseWithoutActivePlayer(IWordPuzzleInputController& controller) {
        const WordPuzzleGame& game = controller.Game();
        if (game.ActivePlayer() != nullptr) {
            return std::nullopt;
        }
        return WordPuzzleMoveResult(WordPuzzleMoveResultStatus::InvalidState, game.State(), 0, 0, nullptr, nullptr);
    }

    // An answer that is not recorded: the status with the game status and the active player's streak.
    static WordPuzzleMoveResult Answer(IWordPuzzleInputController& controller, WordPuzzleMoveResultStatus status) {
        const WordPuzzleGame& game = controller.Game();
        return WordPuzzleMoveResult(status, game.State(), game.ActivePlayer());
    }

    template <class TTrigger> static void RequireTrigger(const std::shared_ptr<const TTrigger>& trigger) {
        if (!trigger) {
            throw ArgumentNullException("trigger");
        }
    }
};

} // namespace Corvella::WordPuzzle::Extensions::Boosters
