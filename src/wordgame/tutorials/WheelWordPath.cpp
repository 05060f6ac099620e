/*
 * Matches the letters of a word to wheel tiles in one greedy pass. All texts are lower-cased into
 * scratch first, so the matching loop compares plain bytes, and the growing path doubles as the
 * record of tiles already taken.
 */
#include "wordgame/tutorials/WheelWordPath.h"

#include "framework/core/AsciiText.h"
#include "framework/globalization/Culture.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// Code points of well-formed UTF-8 (continuation bytes are not counted).
std::size_t CodePoints(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them. "É" is
    // the bytes C3 89 and counts as 1, while "QU" counts as 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

// Appends to `out` without clearing it, which is why the callers clear each scratch entry first.
void WheelWordPath::AppendLower(std::string_view text, std::string& out) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        out += Globalization::Culture::Invariant()->ToLower(text);
        return;
    }
    for (const char c : text) {
        out.push_back(AsciiText::ToLower(c));
    }
}

std::vector<std::size_t> WheelWordPath::FindWordOnWheel(const std::vector<std::string>& wordLetters,
                                                        const std::vector<std::string>& tileTexts) {
    std::vector<std::size_t> path;
    std::vector<std::string> scratch;
    FindWordOnWheel(wordLetters, tileTexts, path, scratch);
    return path;
}

void WheelWordPath::FindWordOnWheel(const std::vector<std::string>& wordLetters,
                                    const std::vector<std::string>& tileTexts, std::vector<std::size_t>& path,
                                    std::vector<std::string>& scratch) {
    path.clear();
    const std::size_t tiles = tileTexts.size();
    const std::size_t letters = wordLetters.size();
    // scratch: the lower-cased tiles, then the lower-cased letters.
    scratch.resize(tiles + letters);
    for (std::size_t t = 0; t < tiles; ++t) {
        scratch[t].clear();
        AppendLower(tileTexts[t], scratch[t]);
    }
    for (std::size_t l = 0; l < letters; ++l) {
        scratch[tiles + l].clear();
        AppendLower(wordLetters[l], scratch[tiles + l]);
    }
    // A linear search through the path, whose length cannot exceed the number of tiles.
    const auto taken = [&path](std::size_t t) { return std::find(path.begin(), path.end(), t) != path.end(); };

    for (std::size_t i = 0; i < letters; ++i) {
        const std::string& letter = scratch[tiles + i];
        const std::string* next = i + 1 < letters ? &scratch[tiles + i + 1] : nullptr;
        for (std::size_t t = 0; t < tiles; ++t) {
            const std::string& tile = scratch[t];
            if (taken(t)) {
                continue;
            }
            // The size test must stay ahead of the compares: it ensures the second one starts
            // inside the tile, as compare throws for a start past the end. Take letters q, u, i, t
            // and tiles "t", "qu", "i": "qu" has size 1 + 1 and covers the first two letters, and
            // the path becomes 1, 2, 0.
            const bool pair = CodePoints(tile) > 1 && tile.size() == letter.size() + (next ? next->size() : 0) &&
                              tile.compare(0, letter.size(), letter) == 0 &&
                              (next == nullptr || tile.compare(letter.size(), next->size(), *next) == 0);
            if (pair) {
                path.push_back(t);
                if (next != nullptr) {
                    // Together with the loop's own increment this moves two letters on, past the
                    // one the tile already covered.
                    ++i;
                }
                break;
            }
            // The first fitting tile wins and is not reconsidered: with tiles "q", "qu", "u" the
            // letters q, u take tiles 0 and 2.
            if (tile == letter) {
                path.push_back(t);
                break;
            }
        }
    }
}

} // namespace Corvella::Tillora
