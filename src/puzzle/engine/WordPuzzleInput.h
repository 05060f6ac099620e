#pragma once

#include "puzzle/engine/WordPuzzleGameStatus.h"
#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include "framework/common/IntVector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle {

using TriggerPtr = std::shared_ptr<const WordPuzzleInputTrigger>;
// A player's id as the player and the moves it made share it; null stands for the empty id.
using SharedPlayerId = std::shared_ptr<const std::string>;

// What one move played. Immutable.
class WordPuzzleInput {
public:
    // A Word input.
    WordPuzzleInput(std::string userId, std::string word, TriggerPtr trigger);
    WordPuzzleInput(SharedPlayerId userId, std::string word, TriggerPtr trigger);
    // A Reveal input of these cell positions (column X, row Y).
    WordPuzzleInput(std::string userId, std::vector<IntVector2> cells, TriggerPtr trigger);
    WordPuzzleInput(SharedPlayerId userId, std::vector<IntVector2> cells, TriggerPtr trigger);
    // An input of the given type without word or cells.
    WordPuzzleInput(std::string userId, WordPuzzleInputType inputType, TriggerPtr trigger);
    WordPuzzleInput(SharedPlayerId userId, WordPuzzleInputType inputType, TriggerPtr trigger);
    // A Word input that reads its word from `word`, which outlives the input and every move made of it (a level
    // word's text, when the store of moves keeps the level alive). A copy of the input holds its own text.
    static WordPuzzleInput BorrowingWord(SharedPlayerId userId, const std::string& word, TriggerPtr trigger);
    WordPuzzleInput(const WordPuzzleInput& other);
    WordPuzzleInput(WordPuzzleInput&& other) noexcept = default;
    WordPuzzleInput& operator=(const WordPuzzleInput&) = delete;
    WordPuzzleInput& operator=(WordPuzzleInput&&) = delete;

    WordPuzzleInputType InputType() const { return inputType_; }
    const std::string& PlayerId() const { return playerId_ ? *playerId_ : NoPlayerId(); }
    const std::string& Word() const { return borrowedWord_ != nullptr ? *borrowedWord_ : word_; }
    const std::vector<IntVector2>& Cells() const { return cells_; }
    const TriggerPtr& Trigger() const { return trigger_; }

    // "{'cat', Word}", "{{x = 1, y = 2}, {x = 2, y = 2}, Hammer}", "{Win, Cheats}".
    std::string ToString() const;

private:
    static const std::string& NoPlayerId();
    static SharedPlayerId Share(std::string userId);

    WordPuzzleInputType inputType_;
    // Shared with the player that made the move (a copy of an input shares it too): a move copies no text of it.
    SharedPlayerId playerId_;
    std::string word_;
    // Set when the word is borrowed (then word_ stays empty).
    const std::string* borrowedWord_ = nullptr;
    std::vector<IntVector2> cells_;
    TriggerPtr trigger_;
};

} // namespace Corvella::WordPuzzle
