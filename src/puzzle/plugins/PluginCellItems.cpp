/*
 * Converts cells to saved positions and finds cells that can take an item, either at a saved
 * position or at random.
 */
#include "puzzle/plugins/PluginCellItems.h"

namespace Corvella::Tillora {

std::vector<PluginCellItems::CellPosition> PluginCellItems::ToPositions(const std::vector<Cell*>& cells) {
    std::vector<CellPosition> positions;
    positions.reserve(cells.size());
    // Order and duplicates are kept; a null entry is not allowed, since each pointer is
    // dereferenced.
    for (const auto* cell : cells) {
        positions.push_back(ToPosition(*cell));
    }
    return positions;
}

PluginCellItems::Cell* PluginCellItems::TryGetRestoredCell(Game& game, const CellPosition& position,
                                                           Logging::ILogger& logger) {
    Cell* cell = game.Grid().GetCellAt(position.x, position.y);
    // The null test must come first, because the other two dereference the cell.
    if (cell == nullptr || cell->IsEmpty() || cell->ContainsComponent<HasItemComponent>()) {
        logger.LogWarning("The saved cell (x = {0}, y = {1}) cannot hold an item. Skipping.", position.x, position.y);
        return nullptr;
    }
    return cell;
}

bool PluginCellItems::TryGetRandomEmptyCell(Game& game, Cell*& cell) {
    return game.Grid().TryGetRandomCell(
        [](const Cell& candidate) {
            // Empty here means free of an item: the cell must still be unrevealed.
            return candidate.IsUnrevealed() && !candidate.ContainsComponent<HasItemComponent>();
        },
        cell);
}

} // namespace Corvella::Tillora
