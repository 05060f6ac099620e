/*
 * Keeps a trigger's id and throws when it is empty.
 */
#include "puzzle/engine/WordPuzzleInputTrigger.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

WordPuzzleInputTrigger::WordPuzzleInputTrigger(std::string id) : id_(std::move(id)) {
    // Tests the member, because id has already been moved from.
    if (id_.empty()) {
        throw ArgumentException("The trigger id cannot be empty.", "id");
    }
}

} // namespace Corvella::WordPuzzle
