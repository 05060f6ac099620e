#pragma once

#include "puzzle/engine/WordPuzzleInput.h"
#include "puzzle/engine/WordPuzzleMoveResult.h"

#include "framework/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::WordPuzzle {

// One recorded move. Immutable.
class WordPuzzleMove {
public:
    WordPuzzleMove(std::string gameId, std::int32_t id, std::int32_t turnId, UtcTime timestamp, WordPuzzleInput input,
                   WordPuzzleMoveResult result);
    // The same, with the game's id shared by the game's moves (null stands for an empty id). The id may be
    // borrowed (a pointer without count, from a store of moves that keeps it alive): a copy of the move then
    // holds its own id.
    WordPuzzleMove(std::shared_ptr<const std::string> gameId, std::int32_t id, std::int32_t turnId, UtcTime timestamp,
                   WordPuzzleInput&& input, WordPuzzleMoveResult&& result);
    WordPuzzleMove(const WordPuzzleMove& other);
    WordPuzzleMove& operator=(const WordPuzzleMove&) = delete;

    const std::string& GameId() const { return *gameId_; }
    // From 1, in the order the game recorded its moves.
    std::int32_t Id() const { return id_; }
    // The game's turn counter after the move's own turn change.
    std::int32_t TurnId() const { return turnId_; }
    UtcTime Timestamp() const { return timestamp_; }
    const WordPuzzleInput& Input() const { return input_; }
    const WordPuzzleMoveResult& Result() const { return result_; }
    const std::string& PlayerId() const { return input_.PlayerId(); }

    std::string ToString() const;

private:
    std::shared_ptr<const std::string> gameId_;
    std::int32_t id_;
    std::int32_t turnId_;
    UtcTime timestamp_;
    WordPuzzleInput input_;
    WordPuzzleMoveResult result_;
};

} // namespace Corvella::WordPuzzle
