#pragma once

#include "puzzle/engine/WordPuzzleAxis.h"
#include "puzzle/engine/WordTemplate.h"

#include "framework/common/IntVector2.h"

#include <cstdint>
#include <vector>

namespace Corvella::WordPuzzle {

// A board word of a level: its text, its place on the board (one position per letter, in letter order),
// its axis and the letters shown when a game starts. Reached as WordPuzzleLevel::Word.
class WordPuzzleLevelWord : public WordTemplate {
public:
    WordPuzzleLevelWord(CulturePtr culture, std::string word, std::string wordDefinition, std::u32string letters,
                        std::int32_t score, std::string wordAlt, std::vector<IntVector2> cells, WordPuzzleAxis axis,
                        std::vector<std::int32_t> revealedLetters);

    // A second written form of the word; the word itself when none was given.
    const std::string& WordAlt() const { return wordAlt_; }
    // Column (X) and row (Y) of each letter.
    const std::vector<IntVector2>& Cells() const { return cells_; }
    WordPuzzleAxis Axis() const { return axis_; }
    bool IsHorizontal() const { return axis_ == WordPuzzleAxis::Horizontal; }
    bool IsVertical() const { return axis_ == WordPuzzleAxis::Vertical; }
    // Indexes of the letters shown when a game starts.
    const std::vector<std::int32_t>& RevealedLetters() const { return revealedLetters_; }

private:
    std::string wordAlt_;
    std::vector<IntVector2> cells_;
    WordPuzzleAxis axis_;
    std::vector<std::int32_t> revealedLetters_;
};

// A word that counts when played but has no place on the board. Reached as WordPuzzleLevel::ExtraWord.
class WordPuzzleLevelExtraWord : public WordTemplate {
public:
    using WordTemplate::WordTemplate;
};

} // namespace Corvella::WordPuzzle
