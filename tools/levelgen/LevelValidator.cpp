/*
 * Checks a level record and gathers its problems as texts instead of stopping at the first. The
 * one-argument ValidateLevel lays the board words on a grid one by one, then reads the grid back
 * to find letter runs that are not words and words that do not connect. The overload with a
 * dictionary runs those checks first and adds its own findings on word choice.
 * RefusedFrequentWords compares the record with a separate word list and needs neither. All three
 * rely on IsMadeFrom or on the dictionary's own search to tell what the wheel can spell.
 */
#include "tools/levelgen/LevelValidator.h"

#include "tools/levelgen/Dictionary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <set>

namespace Corvella::Tools::LevelGen {

namespace {

// Empty text gives false, so an empty wheel, board word or extra word is refused by the same test
// as one with a capital or a digit.
bool IsLowerAscii(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A cell where two words cross has both indexes set; a Letter of 0 means no word has been placed
// there. The indexes point into the record's Ws.
struct GridCell {
    char Letter = 0;
    std::int32_t Across = -1; // index of the word running across the cell
    std::int32_t Down = -1;   // index of the word running down the cell
};

// Finds the word that stands for the group of word i; a group's root is its own parent. Each step
// also points i at its grandparent, which shortens later searches, so the vector is changed even
// by a lookup. With parents {0, 0, 1}, a search from 2 sets parent[2] to 0 and returns 0.
std::int32_t FindRoot(std::vector<std::int32_t>& parent, std::int32_t i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

} // namespace

// Each wheel letter can be used once per word. For "noon" on the wheel "none" the counts start at
// n 2, o 1, e 1, and the second "o" takes o to -1, so the result is false. An empty word gives
// true. Reading the letters as unsigned char keeps the index within 0 to 255.
bool IsMadeFrom(const std::string& word, const std::string& letters) {
    std::array<std::int32_t, 256> counts{};
    for (const unsigned char c : letters) {
        ++counts[c];
    }
    for (const unsigned char c : word) {
        if (--counts[c] < 0) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> ValidateLevel(const LevelRecord& record) {
    std::vector<std::string> problems;
    const auto fail = [&](std::string text) { problems.push_back(std::move(text)); };

    if (record.Id.empty() || IsBlank(record.Id)) {
        fail("the id is empty");
    }
    // The grid is sized from these two numbers, so nothing after this point can run without a
    // positive board size.
    if (record.Cols < 1 || record.Rows < 1) {
        fail("the board size is " + std::to_string(record.Cols) + "x" + std::to_string(record.Rows));
        return problems;
    }
    if (record.Mov < 1) {
        fail("the moves limit is " + std::to_string(record.Mov));
    }
    if (!IsLowerAscii(record.Letters)) {
        fail("the letter wheel \"" + record.Letters + "\" is not made of letters a-z");
    }
    if (!record.PLetters.empty()) {
        const auto count = static_cast<std::int32_t>(record.Letters.size());
        // The range tests must stay ahead of the comparison, because it indexes the wheel with
        // both positions. On the wheel "stone" with Pair1 1 and Pair2 3, the only text accepted is
        // "tn", in that order.
        if (record.PLetters.size() != 2 || record.Pair1 == record.Pair2 || record.Pair1 < 0 || record.Pair2 < 0 ||
            record.Pair1 >= count || record.Pair2 >= count ||
            record.PLetters != std::string{record.Letters[static_cast<std::size_t>(record.Pair1)],
                                           record.Letters[static_cast<std::size_t>(record.Pair2)]}) {
            fail("the connected letters \"" + record.PLetters + "\" do not match the wheel");
        }
    }
    if (record.Ws.empty()) {
        fail("the level has no board words");
        return problems;
    }

    // Cells are stored row by row: on a board 7 wide, row 2 column 3 is cell 3 + 2 * 7 = 17. Both
    // sides are widened before the multiplication so that the product is not computed in 32 bits.
    std::vector<GridCell> grid(static_cast<std::size_t>(record.Cols) * static_cast<std::size_t>(record.Rows));
    const auto at = [&](std::int32_t row, std::int32_t col) -> GridCell& {
        return grid[static_cast<std::size_t>(col) +
                    static_cast<std::size_t>(row) * static_cast<std::size_t>(record.Cols)];
    };
    const auto inside = [&](std::int32_t row, std::int32_t col) {
        return row >= 0 && col >= 0 && row < record.Rows && col < record.Cols;
    };

    // Every word starts as a group of its own; groups are joined below when a word crosses one
    // already placed.
    std::vector<std::int32_t> parent(record.Ws.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::set<std::string> boardWords;
    // Words that are refused stay false here, so they are not counted as separate groups at the
    // end.
    std::vector<bool> placed(record.Ws.size(), false);

    for (std::size_t w = 0; w < record.Ws.size(); ++w) {
        const LevelWordRecord& word = record.Ws[w];
        const std::string where = "\"" + word.W + "\" at (" + std::to_string(word.Col) + "," +
                                  std::to_string(word.Row) + ") " + (word.V ? "down" : "across");
        const auto length = static_cast<std::int32_t>(word.W.size());
        if (!IsLowerAscii(word.W)) {
            fail(where + " is not a word of letters a-z");
            continue;
        }
        if (!inside(word.Row, word.Col)) {
            fail(where + " starts outside the board");
            continue;
        }
        // The word is recorded before its length and place are checked. A word refused further
        // down therefore still counts as a board word, both for a later duplicate and for the
        // extra words.
        if (!boardWords.insert(word.W).second) {
            fail(where + " is already a board word");
            continue;
        }
        if (length < 3) {
            fail(where + " is too short");
            continue;
        }
        if (length > (word.V ? record.Rows : record.Cols)) {
            fail(where + " is longer than the board side");
            continue;
        }
        // There is no continue here or after the reveal check: the word can still be laid on the
        // grid, and leaving it out would make its crossing words look unconnected.
        if (!IsMadeFrom(word.W, record.Letters)) {
            fail(where + " cannot be spelled with the wheel \"" + record.Letters + "\"");
        }
        if (word.Rls &&
            std::any_of(word.Rls->begin(), word.Rls->end(), [&](std::int32_t i) { return i < 0 || i >= length; })) {
            fail(where + " reveals a letter outside the word");
        }
        // The whole word is tested before a single cell is written, so a word that does not fit
        // leaves no letters behind to upset the words after it.
        bool fits = true;
        for (std::int32_t i = 0; i < length && fits; ++i) {
            const std::int32_t row = word.Row + (word.V ? i : 0);
            const std::int32_t col = word.Col + (word.V ? 0 : i);
            // A word no longer than the side can still run off: four letters from column 2 on a
            // board 5 wide need columns 2 to 5, and 5 is outside.
            if (!inside(row, col)) {
                fail(where + " runs off the board");
                fits = false;
                break;
            }
            const GridCell& cell = at(row, col);
            if (cell.Letter != 0 && cell.Letter != word.W[static_cast<std::size_t>(i)]) {
                fail(where + " conflicts with another word at (" + std::to_string(col) + "," + std::to_string(row) +
                     ")");
                fits = false;
            } else if ((word.V ? cell.Down : cell.Across) >= 0) {
                // Equal letters do not make this legal: "car" and "card" from the same cell in the
                // same direction agree on every shared letter, yet a cell can hold one owner per
                // direction.
                fail(where + " overlaps another word of the same direction");
                fits = false;
            }
        }
        if (!fits) {
            continue;
        }
        for (std::int32_t i = 0; i < length; ++i) {
            GridCell& cell = at(word.Row + (word.V ? i : 0), word.Col + (word.V ? 0 : i));
            cell.Letter = word.W[static_cast<std::size_t>(i)];
            (word.V ? cell.Down : cell.Across) = static_cast<std::int32_t>(w);
            const std::int32_t other = word.V ? cell.Across : cell.Down;
            // A word of the other direction in this cell means the two cross, so their groups
            // become one. Words that merely touch side by side are not joined.
            if (other >= 0) {
                parent[static_cast<std::size_t>(FindRoot(parent, other))] =
                    FindRoot(parent, static_cast<std::int32_t>(w));
            }
        }
        placed[w] = true;
    }

    // Every run of two or more letters, across or down, must be exactly one board word of that direction.
    for (const bool down : {false, true}) {
        // Across, the lines are rows and the span is the width; down, they swap. A board 7 wide
        // and 5 high is read as 5 lines of 7 cells, then as 7 lines of 5.
        const std::int32_t lines = down ? record.Cols : record.Rows;
        const std::int32_t span = down ? record.Rows : record.Cols;
        for (std::int32_t line = 0; line < lines; ++line) {
            std::int32_t start = 0;
            while (start < span) {
                const auto cellAt = [&](std::int32_t pos) -> GridCell& { return down ? at(pos, line) : at(line, pos); };
                if (cellAt(start).Letter == 0) {
                    ++start;
                    continue;
                }
                std::int32_t end = start;
                while (end < span && cellAt(end).Letter != 0) {
                    ++end;
                }
                // A lone letter belongs to a word crossing this line, so it needs no word in this
                // direction.
                if (end - start >= 2) {
                    // The owner of the run's first cell must start there and be as long as the
                    // run. With "cat" at column 0 and "sun" at column 3 of one row, the run is
                    // "catsun": its owner "cat" has 3 letters, not 6, so the run is reported. An
                    // owner of -1 means the letters come only from words of the other direction
                    // lying next to each other.
                    const std::int32_t owner = down ? cellAt(start).Down : cellAt(start).Across;
                    const bool exact =
                        owner >= 0 &&
                        static_cast<std::int32_t>(record.Ws[static_cast<std::size_t>(owner)].W.size()) == end - start &&
                        (down ? record.Ws[static_cast<std::size_t>(owner)].Row
                              : record.Ws[static_cast<std::size_t>(owner)].Col) == start;
                    if (!exact) {
                        std::string letters;
                        for (std::int32_t pos = start; pos < end; ++pos) {
                            letters.push_back(cellAt(pos).Letter);
                        }
                        fail(std::string("the letters \"") + letters + "\" " + (down ? "down column " : "across row ") +
                             std::to_string(line) + " are not a board word");
                    }
                }
                // The run holds at least one letter, so end is past start and the loop always
                // moves on.
                start = end;
            }
        }
    }

    // Joined words share a root, so the number of different roots is the number of separate groups
    // among the placed words.
    std::set<std::int32_t> groups;
    for (std::size_t w = 0; w < record.Ws.size(); ++w) {
        if (placed[w]) {
            groups.insert(FindRoot(parent, static_cast<std::int32_t>(w)));
        }
    }
    if (groups.size() > 1) {
        fail("the board words form " + std::to_string(groups.size()) + " separate groups");
    }

    std::set<std::string> extras;
    // An extra word has no position, so it is measured against the longer side: a board of 8 by 6
    // takes extra words of 3 to 8 letters.
    const std::int32_t longestSide = std::max(record.Rows, record.Cols);
    for (const auto& extra : record.Dws) {
        // The tests form one chain, so an extra word gives at most one problem, the first that
        // applies.
        if (!IsLowerAscii(extra)) {
            fail("the extra word \"" + extra + "\" is not a word of letters a-z");
        } else if (boardWords.contains(extra)) {
            fail("the extra word \"" + extra + "\" is a board word");
        } else if (!extras.insert(extra).second) {
            fail("the extra word \"" + extra + "\" is listed twice");
        } else if (extra.size() < 3 || static_cast<std::int32_t>(extra.size()) > longestSide) {
            fail("the extra word \"" + extra + "\" does not fit the board");
        } else if (!IsMadeFrom(extra, record.Letters)) {
            fail("the extra word \"" + extra + "\" cannot be spelled with the wheel");
        }
    }
    return problems;
}

// Runs the dictionary checks even when the record alone already has problems, so one call reports
// both kinds.
std::vector<std::string> ValidateLevel(const LevelRecord& record, const Dictionary& dictionary) {
    std::vector<std::string> problems = ValidateLevel(record);
    std::set<std::string, std::less<>> accepted;
    for (const auto& word : record.Ws) {
        const DictionaryWord* known = dictionary.Find(word.W);
        if (known == nullptr || !known->OnBoard) {
            problems.push_back("the board word \"" + word.W + "\" is not a word for the board");
        }
        // Added even when the dictionary turned the word down, so that it is not reported a second
        // time as a missing common word.
        accepted.insert(word.W);
    }
    for (const auto& extra : record.Dws) {
        if (!dictionary.Contains(extra)) {
            problems.push_back("the extra word \"" + extra + "\" is not a playable word");
        }
        accepted.insert(extra);
    }
    std::string refused;
    // The dictionary returns indexes into Words(), not the words. All missing words are joined
    // into a single problem text for the wheel.
    for (const std::int32_t index : dictionary.WordsMadeFrom(record.Letters)) {
        const DictionaryWord& word = dictionary.Words()[static_cast<std::size_t>(index)];
        if (word.Common && !accepted.contains(word.Text)) {
            refused += (refused.empty() ? "" : ", ") + word.Text;
        }
    }
    if (!refused.empty()) {
        problems.push_back("the wheel \"" + record.Letters +
                           "\" spells common words that are neither board nor extra words: " + refused);
    }
    return problems;
}

// Goes by the record's own lists alone: a board or extra word counts as accepted here whatever a
// dictionary says of it.
std::vector<std::string> RefusedFrequentWords(const LevelRecord& record, const WordSet& frequent) {
    std::set<std::string, std::less<>> accepted(record.Dws.begin(), record.Dws.end());
    for (const auto& word : record.Ws) {
        accepted.insert(word.W);
    }
    std::vector<std::string> refused;
    for (const std::string& word : frequent) {
        if (!accepted.contains(word) && IsMadeFrom(word, record.Letters)) {
            refused.push_back(word);
        }
    }
    return refused;
}

} // namespace Corvella::Tools::LevelGen
