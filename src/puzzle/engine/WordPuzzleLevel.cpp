/*
 * Takes over the parts a builder has gathered, derives the letters' text from them and prints the
 * level.
 */
#include "puzzle/engine/WordPuzzleLevel.h"

#include "puzzle/engine/WordUtility.h"

namespace Corvella::WordPuzzle {

// The word maps must not be null, since both views are made by dereferencing them. The views read
// the members, not the moved-from parameters, which works because words_ and extraWords_ are
// declared before the views; keep that order in the class.
WordPuzzleLevel::WordPuzzleLevel(std::string levelId, CulturePtr culture,
                                 std::shared_ptr<const Corvella::WordPuzzle::WordComparer> comparer,
                                 std::int32_t gridCx, std::int32_t gridCy, std::int32_t movesLimit,
                                 std::shared_ptr<const WordMapType> words,
                                 std::shared_ptr<const ExtraWordMapType> extraWords, std::u32string letters)
    : levelId_(std::move(levelId)), culture_(std::move(culture)), comparer_(std::move(comparer)),
      letters_(std::move(letters)), gridCx_(gridCx), gridCy_(gridCy), words_(std::move(words)),
      extraWords_(std::move(extraWords)), movesLimit_(movesLimit), wordsView_(*words_), extraWordsView_(*extraWords_) {
    // Letters are code points, so each is turned into text before it is appended.
    for (const char32_t letter : letters_) {
        lettersStr_ += WordUtility::ToText(letter);
    }
}

std::string WordPuzzleLevel::ToString() const {
    return "{LevelId=" + levelId_ + ", Size=" + std::to_string(gridCx_) + "x" + std::to_string(gridCy_) +
           ", Letters=" + lettersStr_ + ", Moves=" + std::to_string(movesLimit_) + ", Words=[" + wordsView_.ToString() +
           "], ExtraWords=[" + extraWordsView_.ToString() + "]}";
}

} // namespace Corvella::WordPuzzle
