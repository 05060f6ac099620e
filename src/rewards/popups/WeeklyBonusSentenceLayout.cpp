/*
 * Splits a UTF-8 sentence into words and letters, then walks the grid row by row, writing one
 * letter per cell. Two cursors drive the walk, one for the current word and one for the letter
 * within it. They carry over from row to row, so a long word simply continues. Letters still
 * unplaced after the last row are dropped.
 */
#include "rewards/popups/WeeklyBonusSentenceLayout.h"

#include "framework/globalization/Unicode.h"

#include <vector>

namespace Corvella::Tillora::Presentation {

namespace {

// One word: its letters as byte ranges of the sentence.
struct Word {
    std::size_t first = 0;
    std::size_t count = 0;
};

struct Letter {
    std::size_t offset = 0;
    std::size_t size = 0;
};

} // namespace

void WeeklyBonusSentenceLayout::Lay(std::string_view sentence, bool rightToLeft, Grid& grid) {
    for (Cell& cell : grid) {
        cell.active = CellActive::Untouched;
        cell.letter.clear();
    }
    // Letters and words, once: at most one letter per byte.
    std::vector<Letter> letters;
    std::vector<Word> words;
    letters.reserve(sentence.size());
    // The first word exists before any letter, so words.back() is valid even for an empty
    // sentence.
    words.push_back({0, 0});
    std::size_t offset = 0;
    while (offset < sentence.size()) {
        const std::size_t at = offset;
        char32_t codePoint = 0;
        if (!Globalization::Unicode::TryDecodeUtf8(sentence, offset, codePoint)) {
            // Stepping exactly one byte past the failed start keeps the loop advancing; the stored
            // letter is the raw byte, as the replacement code point only serves the comparison
            // with a space.
            offset = at + 1;
            codePoint = 0xFFFD;
        }
        if (codePoint == U' ') {
            words.push_back({letters.size(), 0});
            continue;
        }
        letters.push_back({at, offset - at});
        ++words.back().count;
    }

    const auto wordCount = words.size();
    const std::int32_t start = rightToLeft ? Columns - 1 : 0;
    const std::int32_t step = rightToLeft ? -1 : 1;
    std::size_t w = 0;
    std::size_t i = 0;
    for (std::int32_t row = 0; row < Rows; ++row) {
        std::int32_t visited = 0;
        for (std::int32_t column = start; column >= 0 && column < Columns; column += step, ++visited) {
            Cell& cell = grid[static_cast<std::size_t>(row * Columns + column)];
            if (w < wordCount && i < words[w].count) {
                const Letter& letter = letters[words[w].first + i];
                cell.active = CellActive::On;
                cell.letter.assign(sentence.substr(letter.offset, letter.size));
                ++i;
                continue;
            }
            // The word is finished (or none is left): this cell is the blank before the next one.
            if (visited > 0) {
                cell.active = CellActive::On;
            }
            ++w;
            i = 0;
            if (w < wordCount) {
                const std::int32_t room = rightToLeft ? column + 1 : Columns - 1 - column;
                if (static_cast<std::size_t>(room) < words[w].count) {
                    cell.active = CellActive::Off;
                    // The rest of the row stays Untouched. The cursors already point at the new
                    // word's first letter, so it begins on the next row.
                    break;
                }
            } else {
                cell.active = CellActive::Off;
            }
        }
    }
}

} // namespace Corvella::Tillora::Presentation
