#pragma once

// What the parts around a level (the moves counter and its offer, the quit popups, the application shell)
// call on the running level screen. `WordGame` implements it; whoever holds the screen hands it out, or null
// while no level screen is loaded.

#include "puzzle/plugins/LevelType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::WordPuzzle {
class WordPuzzleGame;
}

namespace Corvella::Tillora {

class IWordGameScreen {
public:
    virtual ~IWordGameScreen() = default;

    // The running puzzle model, or null before the first level start.
    virtual WordPuzzle::WordPuzzleGame* CurrentPuzzleGame() = 0;
    // A model is present, it is started and the board takes input.
    virtual bool IsLevelInProgress() const = 0;

    // Raises the model's turn limit so that exactly `amount` more turns remain (a deficit is made up first),
    // then refreshes the moves counter.
    virtual void AddMoves(std::int32_t amount) = 0;
    // Ends the running level as failed (no-op without a model).
    virtual void FailLevel() = 0;
    // Leaves the running level without completing it.
    virtual void QuitLevel(bool isSeasonalTransition) = 0;

    // Out-of-moves purchases made in this level: the price tier of the next one.
    virtual std::int32_t OutOfMovesCounter() const = 0;
    virtual void SetOutOfMovesCounter(std::int32_t value) = 0;
};

// The level screen's moves counter, as the level screen drives it. `MovesController` implements it.
class IMovesCounter {
public:
    virtual ~IMovesCounter() = default;
    // Shows `moves` moves left (the level screen never passes a negative value).
    virtual void SetMovesText(std::int32_t moves) = 0;
    // Hides the counter (the level is completed).
    virtual void DisableMoves() = 0;
    // The level was skipped to its end (the counter shows 0); nothing by default.
    virtual void CompleteLevelSkip() {}
    // The turns left turn into coins with the counter's animation; nothing by default.
    virtual void AnimateConvertExtraMovesToCoins() {}
};

} // namespace Corvella::Tillora
