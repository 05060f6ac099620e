/*
 * Builds, copies and prints recorded moves, with a game id that is either shared or borrowed.
 */
#include "puzzle/engine/WordPuzzleMove.h"

namespace Corvella::WordPuzzle {

WordPuzzleMove::WordPuzzleMove(std::string gameId, std::int32_t id, std::int32_t turnId, UtcTime timestamp,
                               WordPuzzleInput input, WordPuzzleMoveResult result)
    : WordPuzzleMove(std::make_shared<const std::string>(std::move(gameId)), id, turnId, timestamp, std::move(input),
                     std::move(result)) {}

// A null id is replaced by an empty string, so GameId() can dereference without a test.
WordPuzzleMove::WordPuzzleMove(std::shared_ptr<const std::string> gameId, std::int32_t id, std::int32_t turnId,
                               UtcTime timestamp, WordPuzzleInput&& input, WordPuzzleMoveResult&& result)
    : gameId_(gameId ? std::move(gameId) : std::make_shared<const std::string>()), id_(id), turnId_(turnId),
      timestamp_(timestamp), input_(std::move(input)), result_(std::move(result)) {}

// A use count of 0 on a non-null pointer marks a borrowed id, whose text is copied; a counted id
// is shared. Copying input_ likewise gives a borrowed word its own text. Declaring this
// constructor leaves the class without a move constructor, so moving a move copies it.
WordPuzzleMove::WordPuzzleMove(const WordPuzzleMove& other)
    : gameId_(other.gameId_.use_count() == 0 ? std::make_shared<const std::string>(*other.gameId_) : other.gameId_),
      id_(other.id_), turnId_(other.turnId_), timestamp_(other.timestamp_), input_(other.input_),
      result_(other.result_) {}

std::string WordPuzzleMove::ToString() const {
    return "MoveId=" + std::to_string(id_) + " Input=" + input_.ToString() + ", Result=" + result_.ToString();
}

} // namespace Corvella::WordPuzzle
