/*
 * Stores the board as one row-by-row list of cells and answers lookups by index, by coordinates,
 * by revealed state and by random draw. The constructor fixes the size, gives each cell its
 * position and links it to a counter shared by the whole grid. Scans run in index order, so the
 * lists they build, and the candidates of a draw, are ordered the same way.
 */
#include "puzzle/engine/WordPuzzleGrid.h"

#include "framework/core/Exceptions.h"

#include <limits>

namespace Corvella::WordPuzzle {

WordPuzzleGrid::WordPuzzleGrid(std::int32_t cx, std::int32_t cy, std::shared_ptr<IRandom> random)
    : random_(std::move(random)), cx_(cx), cy_(cy) {
    if (cx < 1) {
        throw ArgumentOutOfRangeException("cx", "Must be greater than 0.");
    }
    if (cy < 1) {
        throw ArgumentOutOfRangeException("cy", "Must be greater than 0.");
    }
    // Multiplied in 64 bits because the 32-bit product could overflow before the test: 65536 by
    // 32768 is 2147483648, one above the limit. The plain product below relies on this check.
    if (static_cast<std::int64_t>(cx) * cy > std::numeric_limits<std::int32_t>::max()) {
        throw ArgumentOutOfRangeException("cy", "The board holds more cells than a grid can index.");
    }
    if (!random_) {
        throw ArgumentNullException("random");
    }
    const std::int32_t count = cx * cy;
    cells_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // On a board 5 wide, index 7 becomes x 2, y 1. Each cell receives the address of the same
        // counter, so the counter must outlive the cells' use of it.
        cells_.emplace_back(i, i % cx, i / cx, U'\0').unrevealedCount_ = &unrevealed_;
    }
}

WordPuzzleCell& WordPuzzleGrid::operator[](std::int32_t index) {
    if (index < 0 || index >= Count()) {
        throw ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return cells_[static_cast<std::size_t>(index)];
}

const WordPuzzleCell& WordPuzzleGrid::operator[](std::int32_t index) const {
    // Shares the range check with the other overload, which changes nothing; the result is handed
    // out as const again.
    return const_cast<WordPuzzleGrid&>(*this)[index];
}

bool WordPuzzleGrid::TryGetCellAt(std::int32_t x, std::int32_t y, WordPuzzleCell*& cell) {
    // Each coordinate is tested by itself, since a bad x could still give a valid index: on a
    // board 5 wide, x 5, y 0 would land on the cell at x 0, y 1.
    if (x < 0 || y < 0 || x >= cx_ || y >= cy_) {
        cell = nullptr;
        return false;
    }
    cell = &cells_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(cx_)];
    return true;
}

WordPuzzleCell* WordPuzzleGrid::GetCellAt(std::int32_t x, std::int32_t y) {
    WordPuzzleCell* cell = nullptr;
    // The returned flag can be ignored because a failed lookup leaves the pointer null.
    TryGetCellAt(x, y, cell);
    return cell;
}

std::vector<WordPuzzleCell*> WordPuzzleGrid::GetUnrevealedCells() {
    std::vector<WordPuzzleCell*> result;
    result.reserve(static_cast<std::size_t>(UnrevealedCellCount()));
    for (auto& cell : cells_) {
        if (cell.IsUnrevealed()) {
            result.push_back(&cell);
        }
    }
    return result;
}

std::vector<WordPuzzleCell*> WordPuzzleGrid::GetRevealedCells() {
    std::vector<WordPuzzleCell*> result;
    for (auto& cell : cells_) {
        if (cell.IsRevealed()) {
            result.push_back(&cell);
        }
    }
    return result;
}

bool WordPuzzleGrid::TryGetRandomCell(const std::function<bool(const WordPuzzleCell&)>& predicate,
                                      WordPuzzleCell*& cell) {
    std::vector<WordPuzzleCell*> candidates;
    for (auto& candidate : cells_) {
        if (predicate(candidate)) {
            candidates.push_back(&candidate);
        }
    }
    // Leaves before the random source is asked, so a search without candidates uses up no draw.
    if (candidates.empty()) {
        cell = nullptr;
        return false;
    }
    // The drawn number indexes the list unchecked, so Next must answer from 0 to the candidate
    // count minus 1. The same number picks the same cell as long as the candidates are the same.
    cell = candidates[static_cast<std::size_t>(random_->Next(static_cast<std::int32_t>(candidates.size())))];
    return true;
}

bool WordPuzzleGrid::TryGetRandomUnrevealedCell(WordPuzzleCell*& cell) {
    return TryGetRandomCell([](const WordPuzzleCell& c) { return c.IsUnrevealed(); }, cell);
}

std::string WordPuzzleGrid::ToString() const {
    std::string text;
    for (std::int32_t y = 0; y < cy_; ++y) {
        for (std::int32_t x = 0; x < cx_; ++x) {
            // The space goes before each cell and the line break after each row, so rows begin
            // with a space and the text ends with a line break.
            text += ' ';
            text += cells_[static_cast<std::size_t>(x + y * cx_)].ToString();
        }
        text += '\n';
    }
    return text;
}

} // namespace Corvella::WordPuzzle
