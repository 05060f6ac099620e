/*
 * Builds crosswords by repeated greedy tries and keeps the most compact one. In each try
 * LayOutCrossword puts the first word on an empty Board, then asks BestPlacement for a spot for
 * each remaining word, longer ones roughly first. BestPlacement proposes spots through letters
 * already on the board, Board::Fit rejects those that break the crossword rules, and Board::Place
 * commits the winner. Coordinates may go negative while the board grows, and ToLayout shifts them
 * to start at 0. The random source varies both word order and placement, so the result depends on
 * its state.
 */
#include "tools/levelgen/CrosswordLayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

namespace Corvella::Tools::LevelGen {

namespace {

struct Cell {
    // 0 marks a cell that Place has only just created. The two flags tell which directions already
    // have a word through the cell.
    char Letter = 0;
    bool Across = false;
    bool Down = false;
};

// A board without fixed bounds: cells keyed by (row, column), ordered so that walks are deterministic.
class Board {
public:
    const Cell* Find(std::int32_t row, std::int32_t col) const {
        const auto found = cells_.find({row, col});
        return found == cells_.end() ? nullptr : &found->second;
    }
    bool Occupied(std::int32_t row, std::int32_t col) const { return Find(row, col) != nullptr; }

    // The number of crossings when the word fits at (row, col), or -1 when it does not.
    std::int32_t Fit(const std::string& word, std::int32_t row, std::int32_t col, bool vertical,
                     const CrosswordLayoutOptions& options) const {
        const std::int32_t length = static_cast<std::int32_t>(word.size());
        const std::int32_t dr = vertical ? 1 : 0;
        const std::int32_t dc = vertical ? 0 : 1;
        // The cells just before and just after the word must be empty, or it would run on into a
        // longer string of letters.
        if (Occupied(row - dr, col - dc) || Occupied(row + length * dr, col + length * dc)) {
            return -1;
        }
        std::int32_t crossings = 0;
        for (std::int32_t i = 0; i < length; ++i) {
            const std::int32_t r = row + i * dr;
            const std::int32_t c = col + i * dc;
            if (const Cell* cell = Find(r, c)) {
                // A shared cell must hold the same letter and belong only to a word of the other
                // direction; otherwise two words would overlap along one line.
                if (cell->Letter != word[static_cast<std::size_t>(i)] || (vertical ? cell->Down : cell->Across)) {
                    return -1;
                }
                ++crossings;
            } else if (Occupied(r + dc, c + dr) || Occupied(r - dc, c - dr)) {
                // A new letter may not have a neighbour at its sides, as the two would read as an
                // unlisted word. Shared cells skip this test, because there the neighbours belong
                // to the crossing word.
                return -1;
            }
        }
        // Every letter is already on the board, so the word would add no cell. An empty word ends
        // here as well, with 0 equal to 0.
        if (crossings == length) {
            return -1;
        }
        const std::int32_t minRow = std::min(minRow_, row);
        const std::int32_t minCol = std::min(minCol_, col);
        const std::int32_t maxRow = std::max(maxRow_, row + (length - 1) * dr);
        const std::int32_t maxCol = std::max(maxCol_, col + (length - 1) * dc);
        if (maxRow - minRow + 1 > options.MaxRows || maxCol - minCol + 1 > options.MaxCols) {
            return -1;
        }
        return crossings;
    }

    void Place(const std::string& word, std::int32_t row, std::int32_t col, bool vertical) {
        const std::int32_t length = static_cast<std::int32_t>(word.size());
        for (std::int32_t i = 0; i < length; ++i) {
            const std::int32_t r = row + (vertical ? i : 0);
            const std::int32_t c = col + (vertical ? 0 : i);
            // The lookup creates a missing cell with letter 0, so a letter other than 0 means that
            // another word was here first and this is a crossing. Place checks nothing itself:
            // apart from the first word, the spot must have passed Fit.
            Cell& cell = cells_[{r, c}];
            crossings_ += cell.Letter != 0 ? 1 : 0;
            cell.Letter = word[static_cast<std::size_t>(i)];
            (vertical ? cell.Down : cell.Across) = true;
            minRow_ = std::min(minRow_, r);
            minCol_ = std::min(minCol_, c);
            maxRow_ = std::max(maxRow_, r);
            maxCol_ = std::max(maxCol_, c);
        }
        words_.push_back({word, row, col, vertical});
    }

    // Without a word the limits still hold their INT_MAX and INT_MIN start values, and subtracting
    // those would overflow.
    std::int32_t Rows() const { return words_.empty() ? 0 : maxRow_ - minRow_ + 1; }
    std::int32_t Cols() const { return words_.empty() ? 0 : maxCol_ - minCol_ + 1; }
    std::int32_t Area() const { return Rows() * Cols(); }

    // Area and squareness after a placement, without making it.
    std::pair<std::int32_t, std::int32_t> SizeWith(const std::string& word, std::int32_t row, std::int32_t col,
                                                   bool vertical) const {
        const std::int32_t length = static_cast<std::int32_t>(word.size());
        const std::int32_t rows = std::max(maxRow_, row + (vertical ? length - 1 : 0)) - std::min(minRow_, row) + 1;
        const std::int32_t cols = std::max(maxCol_, col + (vertical ? 0 : length - 1)) - std::min(minCol_, col) + 1;
        // Gives rows and columns, from which the caller works out both area and squareness. With
        // cat across at (0, 0), top down from (0, 2) gives 3 and 3.
        return {rows, cols};
    }

    const std::map<std::pair<std::int32_t, std::int32_t>, Cell>& Cells() const { return cells_; }

    CrosswordLayout ToLayout() const {
        CrosswordLayout layout;
        layout.Rows = Rows();
        layout.Cols = Cols();
        layout.Crossings = crossings_;
        for (const auto& word : words_) {
            // If the topmost cell is at row -2, a word at row 0 moves to row 2.
            layout.Words.push_back({word.Text, word.Row - minRow_, word.Col - minCol_, word.Vertical});
        }
        return layout;
    }

    std::size_t WordCount() const { return words_.size(); }

private:
    std::map<std::pair<std::int32_t, std::int32_t>, Cell> cells_;
    std::vector<PlacedWord> words_;
    std::int32_t crossings_ = 0;
    std::int32_t minRow_ = INT_MAX;
    std::int32_t minCol_ = INT_MAX;
    std::int32_t maxRow_ = INT_MIN;
    std::int32_t maxCol_ = INT_MIN;
};

struct Placement {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool Vertical = false;
    double Score = 0;
};

// The best spot for a word on the board: most crossings, least growth, closest to square.
std::optional<Placement> BestPlacement(const Board& board, const std::string& word,
                                       const CrosswordLayoutOptions& options, IRandom& random) {
    std::optional<Placement> best;
    for (const auto& [position, cell] : board.Cells()) {
        // A cell with words in both directions can take no further word.
        if (cell.Across && cell.Down) {
            continue;
        }
        // A placed cell has at least one direction set, so the new word takes the free one and
        // crosses the old word at a right angle.
        const bool vertical = cell.Across;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != cell.Letter) {
                continue;
            }
            const std::int32_t offset = static_cast<std::int32_t>(i);
            // Moves the start back so that letter i lands on this cell. For opt down through the t
            // of cat at (0, 2), i is 2 and the word starts at row -2.
            const std::int32_t row = vertical ? position.first - offset : position.first;
            const std::int32_t col = vertical ? position.second : position.second - offset;
            const std::int32_t crossings = board.Fit(word, row, col, vertical, options);
            if (crossings < 1) {
                continue;
            }
            const auto [rows, cols] = board.SizeWith(word, row, col, vertical);
            const double growth = static_cast<double>(rows * cols - board.Area());
            // With only cat placed (1 by 3), top down from its t makes 3 by 3: 6 - 6 * 0.6 - 0 =
            // 2.4. tape makes 4 by 3: 6 - 9 * 0.6 - 1.5 = -0.9. The random part is added to that
            // and mostly settles near ties.
            const double score = crossings * 6.0 - growth * 0.6 - std::abs(rows - cols) * 1.5 + random.NextDouble();
            if (!best || score > best->Score) {
                best = Placement{row, col, vertical, score};
            }
        }
    }
    return best;
}

double LayoutScore(const CrosswordLayout& layout) {
    // Lower is better here, unlike the placement score. With 4 crossings, 5 by 5 gives 25 + 0 - 12
    // = 13, and 4 by 7 gives 28 + 6 - 12 = 22.
    return static_cast<double>(layout.Rows * layout.Cols) + std::abs(layout.Rows - layout.Cols) * 2.0 -
           layout.Crossings * 3.0;
}

} // namespace

std::optional<CrosswordLayout> LayOutCrossword(const std::string& first, const std::vector<std::string>& candidates,
                                               const CrosswordLayoutOptions& options, IRandom& random) {
    // The first word goes down without a call to Fit, so its width is checked here.
    if (first.empty() || static_cast<std::int32_t>(first.size()) > options.MaxCols || options.TargetWords < 1) {
        return std::nullopt;
    }
    std::optional<CrosswordLayout> best;
    for (std::int32_t attempt = 0; attempt < options.Attempts; ++attempt) {
        // Longer words first, shuffled among words of about the same length so that tries differ.
        std::vector<std::pair<double, std::string>> order;
        for (const auto& word : candidates) {
            if (word != first) {
                // The random part is drawn once per word and kept as the sort key, so comparisons
                // stay consistent during the sort. A four-letter word with a draw of 0.9 gets 6.25
                // and goes ahead of a six-letter word with a draw of 0.
                order.emplace_back(static_cast<double>(word.size()) + random.NextDouble() * 2.5, word);
            }
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

        Board board;
        board.Place(first, 0, 0, false);
        bool placedAny = true;
        // After each placement the search starts again from the front, since a word that had no
        // spot before may cross the new one. A full pass that places nothing ends the try.
        while (static_cast<std::int32_t>(board.WordCount()) < options.TargetWords && placedAny) {
            placedAny = false;
            for (auto it = order.begin(); it != order.end(); ++it) {
                if (const auto placement = BestPlacement(board, it->second, options, random)) {
                    board.Place(it->second, placement->Row, placement->Col, placement->Vertical);
                    // Erasing invalidates the iterator, so the word is placed first and the loop
                    // is left right after.
                    order.erase(it);
                    placedAny = true;
                    break;
                }
            }
        }
        if (static_cast<std::int32_t>(board.WordCount()) < options.TargetWords) {
            continue;
        }
        CrosswordLayout layout = board.ToLayout();
        // On equal scores the earlier layout stays.
        if (!best || LayoutScore(layout) < LayoutScore(*best)) {
            best = std::move(layout);
        }
    }
    return best;
}

} // namespace Corvella::Tools::LevelGen
