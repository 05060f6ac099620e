#include "puzzle/engine/WordPuzzleGameWord.h"

#include <algorithm>

namespace Corvella::WordPuzzle {

WordPuzzleGameWord::WordPuzzleGameWord(std::shared_ptr<const WordPuzzleLevelWord> levelWord)
    : WordInstance<WordPuzzleLevelWord>(std::move(levelWord)) {
    cells_.reserve(static_cast<std::size_t>(Length()));
}

bool WordPuzzleGameWord::TryReveal(WordPuzzlePlayer& player, bool revealCells) {
    if (owner_ != nullptr) {
        return false;
    }
    owner_ = &player;
    if (revealCells) {
        for (auto* cell : cells_) {
            cell->TryReveal(&player);
        }
    }
    return true;
}

bool WordPuzzleGameWord::RevealedWithCell(const WordPuzzleCell& cell) const {
    // From the last letter back: a word whose letters are revealed in order (as a played word's are) answers
    // at its first look until its last letter is in.
    bool contains = false;
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
        const auto* own = *it;
        if (!own->IsRevealed()) {
            return false;
        }
        contains = contains || own == &cell;
    }
    return contains;
}

std::vector<WordPuzzleCell*> WordPuzzleGameWord::GetUnrevealedCells() const {
    std::vector<WordPuzzleCell*> result;
    for (auto* cell : cells_) {
        if (!cell->IsRevealed()) {
            result.push_back(cell);
        }
    }
    return result;
}

} // namespace Corvella::WordPuzzle
