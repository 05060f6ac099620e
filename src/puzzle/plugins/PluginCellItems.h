#pragma once

// What every item plugin does with board cells: marking a cell with an item and the HasItemComponent and
// taking both off again, the random free cell, finding the cells that carry a component, the saved form of a
// cell's position and the cell of a saved position, and the way between model cells and board cell views.

#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/WordGameServices.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/logging/ILogger.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

struct PluginCellItems {
    using CellPosition = Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto;
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;
    using Game = Corvella::WordPuzzle::WordPuzzleGame;

    // x is the column, y the row.
    static CellPosition ToPosition(const Cell& cell) { return CellPosition{cell.X(), cell.Y()}; }
    static std::vector<CellPosition> ToPositions(const std::vector<Cell*>& cells);

    // The cell a saved item goes back to: one inside the board, with a letter and no item yet. Any other
    // position (a save that does not fit the board) gives null and the warning "The saved cell (x = {0}, y =
    // {1}) cannot hold an item. Skipping.".
    static Cell* TryGetRestoredCell(Game& game, const CellPosition& position, Logging::ILogger& logger);

    // The item component and the HasItemComponent go on together.
    template <class T> static void AddItem(Cell& cell, std::shared_ptr<T> component) {
        cell.AddComponent<T>(std::move(component));
        cell.AddComponent(std::make_shared<HasItemComponent>());
    }
    // Takes the item component off, and the HasItemComponent with it; false (and nothing changed) when the
    // cell has no T.
    template <class T> static bool RemoveItem(Cell& cell) {
        if (!cell.RemoveComponent<T>()) {
            return false;
        }
        cell.RemoveComponent<HasItemComponent>();
        return true;
    }

    // A random cell, drawn with the grid's random source among the unrevealed cells without an item.
    static bool TryGetRandomEmptyCell(Game& game, Cell*& cell);

    // The cells with a T, in grid order.
    template <class T> static std::vector<Cell*> CellsWith(Game& game) {
        std::vector<Cell*> cells;
        for (auto& cell : game.Grid()) {
            if (cell.ContainsComponent<T>()) {
                cells.push_back(&cell);
            }
        }
        return cells;
    }
    // The first cell with a T, in grid order, and its component.
    template <class T> static bool TryGetFirstCellWith(Game& game, Cell*& cell, std::shared_ptr<T>& component) {
        for (auto& candidate : game.Grid()) {
            if (candidate.TryGetComponent<T>(component)) {
                cell = &candidate;
                return true;
            }
        }
        cell = nullptr;
        return false;
    }

    // The view of a model cell; null without a board or a view there.
    static IWordBoardCell* ViewOf(IWordBoardGrid* board, const Cell& cell) {
        return board != nullptr ? board->GetWordBoardCell(cell) : nullptr;
    }
    // The model cell at a view's column and row; null without a view or outside the board.
    static Cell* ModelCellOf(Game& game, const IWordBoardCell* view) {
        return view != nullptr ? game.Grid().GetCellAt(view->Col(), view->Row()) : nullptr;
    }
    static IInGameRewardItemController* RewardViewOf(IWordBoardGrid* board, const Cell& cell) {
        auto* view = ViewOf(board, cell);
        return view != nullptr ? view->RewardItemView() : nullptr;
    }
};

} // namespace Corvella::Tillora
