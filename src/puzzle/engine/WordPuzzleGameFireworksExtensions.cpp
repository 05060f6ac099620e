/*
 * Reveals a handful of randomly drawn hidden cells as one booster move. The trigger and the active
 * player are checked first, then distinct cells are drawn from the grid one at a time. Nothing is
 * revealed while drawing: the whole pick goes to the controller in a single RevealCells call.
 */
#include "puzzle/engine/WordPuzzleGameFireworksExtensions.h"

#include "puzzle/engine/WordPuzzleBoosterMove.h"

#include <algorithm>
#include <unordered_set>

namespace Corvella::WordPuzzle::Extensions::Boosters {

const std::shared_ptr<const WordPuzzlePlayFireworksTrigger>& WordPuzzleGameFireworksExtensions::Trigger() {
    static const auto trigger = std::make_shared<const WordPuzzlePlayFireworksTrigger>();
    return trigger;
}

WordPuzzleMoveResult
WordPuzzleGameFireworksExtensions::PlayFireworks(IWordPuzzleInputController& controller,
                                                 std::shared_ptr<const WordPuzzlePlayFireworksTrigger> trigger) {
    WordPuzzleBoosterMove::RequireTrigger(trigger);
    if (auto refused = WordPuzzleBoosterMove::RefuseWithoutActivePlayer(controller)) {
        return *refused;
    }
    WordPuzzleGrid& grid = controller.Game().Grid();
    // With two hidden cells left this gives 2, with ten it gives 4, and with none the loop is
    // skipped.
    const std::int32_t count = std::min(MaxCells, grid.UnrevealedCellCount());
    std::vector<WordPuzzleCell*> picked;
    std::unordered_set<const WordPuzzleCell*> taken;
    for (std::int32_t i = 0; i < count; ++i) {
        WordPuzzleCell* cell = nullptr;
        // Picked cells are still unrevealed at this point, so without the taken check a later draw
        // could return the same cell again.
        if (!grid.TryGetRandomCell([&](const WordPuzzleCell& c) { return c.IsUnrevealed() && !taken.contains(&c); },
                                   cell)) {
            break;
        }
        taken.insert(cell);
        picked.push_back(cell);
    }
    if (picked.empty()) {
        return WordPuzzleBoosterMove::Answer(controller, WordPuzzleMoveResultStatus::None);
    }
    return controller.RevealCells(picked, std::move(trigger));
}

} // namespace Corvella::WordPuzzle::Extensions::Boosters
