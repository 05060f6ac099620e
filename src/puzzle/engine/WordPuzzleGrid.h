#pragma once

#include "puzzle/engine/WordPuzzleCell.h"

#include "framework/core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle {

// The board: cx columns by cy rows of cells in row order (index x + y * cx). The cell array is made once and
// never changes size, so pointers to cells stay valid for the grid's life.
class WordPuzzleGrid {
public:
    // Fails with an ArgumentOutOfRangeException for cx or cy below 1, or a board of more than 2^31 - 1 cells.
    WordPuzzleGrid(std::int32_t cx, std::int32_t cy, std::shared_ptr<IRandom> random);
    WordPuzzleGrid(const WordPuzzleGrid&) = delete;
    WordPuzzleGrid& operator=(const WordPuzzleGrid&) = delete;

    std::int32_t Cx() const { return cx_; }
    std::int32_t Cy() const { return cy_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(cells_.size()); }
    // Fails with an ArgumentOutOfRangeException for an index outside the board.
    WordPuzzleCell& operator[](std::int32_t index);
    const WordPuzzleCell& operator[](std::int32_t index) const;
    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

    bool TryGetCellAt(std::int32_t x, std::int32_t y, WordPuzzleCell*& cell);
    // The cell, or nullptr outside the board.
    WordPuzzleCell* GetCellAt(std::int32_t x, std::int32_t y);

    // No cell has a letter and is hidden; a board without letters counts as revealed. Both answer from a count
    // the cells keep as their letters are set and revealed.
    bool IsRevealed() const { return unrevealed_ == 0; }
    std::int32_t UnrevealedCellCount() const { return unrevealed_; }
    std::vector<WordPuzzleCell*> GetUnrevealedCells();
    std::vector<WordPuzzleCell*> GetRevealedCells();

    // One draw among the accepted cells (in index order); no draw when none is accepted.
    bool TryGetRandomCell(const std::function<bool(const WordPuzzleCell&)>& predicate, WordPuzzleCell*& cell);
    bool TryGetRandomUnrevealedCell(WordPuzzleCell*& cell);

    const std::shared_ptr<IRandom>& Random() const { return random_; }

    // One line per row; each cell is a space followed by its text.
    std::string ToString() const;

private:
    std::shared_ptr<IRandom> random_;
    std::vector<WordPuzzleCell> cells_;
    std::int32_t cx_;
    std::int32_t cy_;
    // Cells with a letter that is not revealed; the cells point at it, so a grid never moves.
    std::int32_t unrevealed_ = 0;
};

} // namespace Corvella::WordPuzzle
