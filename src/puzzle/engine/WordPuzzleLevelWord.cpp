/*
 * Builds a board word by passing the text, letters and score to WordTemplate and keeping the
 * placement itself.
 */
#include "puzzle/engine/WordPuzzleLevelWord.h"

namespace Corvella::WordPuzzle {

// Nothing is checked here: the caller must supply one cell per letter and revealed indexes within
// the word, as WordPuzzleLevelBuilder::AddWord does.
WordPuzzleLevelWord::WordPuzzleLevelWord(CulturePtr culture, std::string word, std::string wordDefinition,
                                         std::u32string letters, std::int32_t score, std::string wordAlt,
                                         std::vector<IntVector2> cells, WordPuzzleAxis axis,
                                         std::vector<std::int32_t> revealedLetters)
    : WordTemplate(std::move(culture), std::move(word), std::move(wordDefinition), std::move(letters), score),
      wordAlt_(std::move(wordAlt)), cells_(std::move(cells)), axis_(axis),
      revealedLetters_(std::move(revealedLetters)) {}

} // namespace Corvella::WordPuzzle
