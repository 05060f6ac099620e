#pragma once

#include "puzzle/engine/ReadOnlyWordCollection.h"
#include "puzzle/engine/WordComparer.h"
#include "puzzle/engine/WordPuzzleLevelWord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle {

// The immutable description of one crossword level: id, culture, board size, moves limit, the board words
// with their positions and shown letters, and the extra words. Made only by WordPuzzleLevelBuilder.
class WordPuzzleLevel {
public:
    using Word = WordPuzzleLevelWord;
    using ExtraWord = WordPuzzleLevelExtraWord;
    using WordMapType = WordMap<const Word>;
    using ExtraWordMapType = WordMap<const ExtraWord>;

    WordPuzzleLevel(std::string levelId, CulturePtr culture,
                    std::shared_ptr<const Corvella::WordPuzzle::WordComparer> comparer, std::int32_t gridCx,
                    std::int32_t gridCy, std::int32_t movesLimit, std::shared_ptr<const WordMapType> words,
                    std::shared_ptr<const ExtraWordMapType> extraWords, std::u32string letters);
    WordPuzzleLevel(const WordPuzzleLevel&) = delete;
    WordPuzzleLevel& operator=(const WordPuzzleLevel&) = delete;

    const std::string& LevelId() const { return levelId_; }
    const CulturePtr& Culture() const { return culture_; }
    // Every letter used by the words and extra words, in order of first use.
    const std::u32string& Letters() const { return letters_; }
    // Those letters concatenated.
    const std::string& LettersStr() const { return lettersStr_; }
    std::int32_t GridCx() const { return gridCx_; }
    std::int32_t GridCy() const { return gridCy_; }
    std::int32_t MovesLimit() const { return movesLimit_; }
    const ReadOnlyWordCollection<const Word>& Words() const { return wordsView_; }
    const ReadOnlyWordCollection<const ExtraWord>& ExtraWords() const { return extraWordsView_; }
    // Culture-aware and case-insensitive; shared by the games and players made from this level.
    const std::shared_ptr<const Corvella::WordPuzzle::WordComparer>& WordComparer() const { return comparer_; }

    std::string ToString() const;

private:
    std::string levelId_;
    CulturePtr culture_;
    std::shared_ptr<const Corvella::WordPuzzle::WordComparer> comparer_;
    std::u32string letters_;
    std::string lettersStr_;
    std::int32_t gridCx_;
    std::int32_t gridCy_;
    std::shared_ptr<const WordMapType> words_;
    std::shared_ptr<const ExtraWordMapType> extraWords_;
    std::int32_t movesLimit_;
    ReadOnlyWordCollection<const Word> wordsView_;
    ReadOnlyWordCollection<const ExtraWord> extraWordsView_;
};

} // namespace Corvella::WordPuzzle
