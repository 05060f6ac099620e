#pragma once

#include "puzzle/engine/WordInstance.h"
#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleLevelWord.h"

#include <cstddef>
#include <vector>

namespace Corvella::WordPuzzle {

class WordPuzzlePlayer;

// A board word inside a game: the grid cells of its letters and the player who found it.
// Reached as WordPuzzleGame::Word.
class WordPuzzleGameWord : public WordInstance<WordPuzzleLevelWord> {
public:
    explicit WordPuzzleGameWord(std::shared_ptr<const WordPuzzleLevelWord> levelWord);

    // The grid cells of the letters, in letter order.
    const std::vector<WordPuzzleCell*>& Cells() const { return cells_; }
    WordPuzzlePlayer* Owner() const { return owner_; }
    bool IsRevealed() const { return owner_ != nullptr; }
    WordPuzzleAxis Axis() const { return WordTemplate().Axis(); }
    bool IsHorizontal() const { return WordTemplate().IsHorizontal(); }
    bool IsVertical() const { return WordTemplate().IsVertical(); }
    const std::string& WordAlt() const { return WordTemplate().WordAlt(); }

    // False without change when the word has an owner; otherwise the player becomes its owner and, when asked,
    // its hidden cells become revealed with that owner.
    bool TryReveal(WordPuzzlePlayer& player, bool revealCells);
    // Every cell of the word is revealed and the given cell is one of them.
    bool RevealedWithCell(const WordPuzzleCell& cell) const;
    std::vector<WordPuzzleCell*> GetUnrevealedCells() const;

    // Used while the game lays the word on its grid.
    void AddCell(WordPuzzleCell& cell) { cells_.push_back(&cell); }
    // Where the game's word map holds the word (so that a player's map can take its entry over without a
    // lookup); NoEntry until the game has laid it.
    static constexpr std::size_t NoEntry = static_cast<std::size_t>(-1);
    std::size_t EntryIndex() const { return entryIndex_; }
    void SetEntryIndex(std::size_t index) { entryIndex_ = index; }

private:
    std::vector<WordPuzzleCell*> cells_;
    WordPuzzlePlayer* owner_ = nullptr;
    std::size_t entryIndex_ = NoEntry;
};

// An extra word inside a game. It has no owner: each player records the extra words it found.
// Reached as WordPuzzleGame::ExtraWord.
class WordPuzzleGameExtraWord : public WordInstance<WordPuzzleLevelExtraWord> {
public:
    using WordInstance<WordPuzzleLevelExtraWord>::WordInstance;
};

} // namespace Corvella::WordPuzzle
