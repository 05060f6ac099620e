#pragma once

#include "puzzle/engine/WordPuzzleObject.h"

#include <cstdint>
#include <string>

namespace Corvella::WordPuzzle {

class WordPuzzleGameWord;
class WordPuzzlePlayer;

// One cell of the board. A cell belongs to at most one horizontal and one vertical word; one with both is a
// crossing cell. Cells are owned by their grid; words and players only point at them, and a cell's owner and
// words are owned by the same game.
class WordPuzzleCell : public WordPuzzleObject {
public:
    WordPuzzleCell(std::int32_t index, std::int32_t x, std::int32_t y, char32_t letter);

    std::int32_t Index() const { return index_; }
    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    // The letter as a code point; 0 for an empty cell (no word runs through it).
    char32_t Letter() const { return letter_; }
    // The letter as text; empty while the cell has no letter.
    const std::string& LetterStr() const { return letterStr_; }
    bool IsEmpty() const { return letter_ == U'\0'; }
    bool IsRevealed() const { return revealed_; }
    // Has a letter and is not revealed.
    bool IsUnrevealed() const { return !IsEmpty() && !revealed_; }
    // The player who revealed the cell; none for cells shown at the start or revealed without a player.
    WordPuzzlePlayer* Owner() const { return owner_; }
    WordPuzzleGameWord* HorizontalWord() const { return horizontalWord_; }
    WordPuzzleGameWord* VerticalWord() const { return verticalWord_; }

    // Takes letter letterIndex of the word and registers the word in the slot of its axis. A slot that is set
    // already fails with an InvalidOperationException (the letter has been written by then).
    void SetWord(WordPuzzleGameWord& word, std::int32_t letterIndex);

    // Marks the cell revealed with that owner (none allowed) when it is not yet; false when it was already.
    bool TryReveal(WordPuzzlePlayer* player = nullptr);

    // The letter's text, or "-" for an empty cell.
    std::string ToString() const;

private:
    friend class WordPuzzleGrid;
    // Keeps the grid's count of hidden letters (see WordPuzzleGrid::IsRevealed) when the grid set it.
    void CountChange(bool wasUnrevealed) {
        if (unrevealedCount_ != nullptr && wasUnrevealed != IsUnrevealed()) {
            *unrevealedCount_ += wasUnrevealed ? -1 : 1;
        }
    }

    std::int32_t index_;
    std::int32_t x_;
    std::int32_t y_;
    char32_t letter_;
    std::string letterStr_;
    bool revealed_ = false;
    WordPuzzlePlayer* owner_ = nullptr;
    WordPuzzleGameWord* horizontalWord_ = nullptr;
    WordPuzzleGameWord* verticalWord_ = nullptr;
    // The owning grid's count of cells with a hidden letter; none for a cell outside a grid.
    std::int32_t* unrevealedCount_ = nullptr;
};

} // namespace Corvella::WordPuzzle
