/*
 * Gives a board cell its letter and its words, and marks it revealed at most once. SetWord and
 * TryReveal both note IsUnrevealed before they change the cell and hand that to CountChange, which
 * moves the grid's count of hidden letters only if the answer is different afterwards.
 */
#include "puzzle/engine/WordPuzzleCell.h"

#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordUtility.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

WordPuzzleCell::WordPuzzleCell(std::int32_t index, std::int32_t x, std::int32_t y, char32_t letter)
    : index_(index), x_(x), y_(y), letter_(letter) {}

void WordPuzzleCell::SetWord(WordPuzzleGameWord& word, std::int32_t letterIndex) {
    const auto i = static_cast<std::size_t>(letterIndex);
    if (letterIndex < 0 || i >= word.Letters().size()) {
        throw ArgumentOutOfRangeException("letterIndex");
    }
    const bool wasUnrevealed = IsUnrevealed();
    letter_ = word.Letters()[i];
    letterStr_ = word.LettersStr()[i];
    // An empty unrevealed cell that takes its first letter adds 1 to the count. The second word of
    // a crossing adds nothing, because the cell was already hidden.
    CountChange(wasUnrevealed);
    if (word.IsVertical()) {
        if (verticalWord_ != nullptr) {
            throw InvalidOperationException("Vertical word is already set.");
        }
        verticalWord_ = &word;
    } else if (word.IsHorizontal()) {
        if (horizontalWord_ != nullptr) {
            throw InvalidOperationException("Horizontal word is already set.");
        }
        horizontalWord_ = &word;
    }
}

bool WordPuzzleCell::TryReveal(WordPuzzlePlayer* player) {
    if (revealed_) {
        return false;
    }
    const bool wasUnrevealed = IsUnrevealed();
    revealed_ = true;
    owner_ = player;
    CountChange(wasUnrevealed);
    return true;
}

std::string WordPuzzleCell::ToString() const {
    return letter_ == U'\0' ? std::string("-") : WordUtility::ToText(letter_);
}

} // namespace Corvella::WordPuzzle
