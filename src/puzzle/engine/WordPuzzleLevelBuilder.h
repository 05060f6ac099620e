#pragma once

#include "puzzle/engine/WordPuzzleLevel.h"
#include "puzzle/engine/WordValidationResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Corvella::WordPuzzle {

// Builds a WordPuzzleLevel one word at a time. Every add answers with a validation result instead of failing,
// so that a reader can report or skip bad words; nothing is stored for a word that is not Ok. After Build
// the builder is read-only.
class WordPuzzleLevelBuilder {
public:
    using WordValidationResult = Corvella::WordPuzzle::WordValidationResult;

    // Fails for an empty or blank levelId ("levelId"), cx, cy or moves below 1, a board of more than
    // 2^31 - 1 cells ("cy"), and a missing culture.
    WordPuzzleLevelBuilder(std::string levelId, std::int32_t cx, std::int32_t cy, std::int32_t moves,
                           CulturePtr culture);

    const CulturePtr& Culture() const { return culture_; }
    std::int32_t Cx() const { return cx_; }
    std::int32_t Cy() const { return cy_; }

    // A board word whose first letter is at column x, row y. Horizontal words of right-to-left cultures run
    // leftward from there.
    WordValidationResult AddWord(std::string_view word, std::optional<std::string> alt,
                                 std::optional<std::string> definition, std::int32_t x, std::int32_t y,
                                 WordPuzzleAxis axis, std::optional<std::vector<std::int32_t>> revealedLetters,
                                 std::int32_t score);
    WordValidationResult AddExtraWord(std::string_view word, std::optional<std::string> definition, std::int32_t score);

    std::shared_ptr<const WordPuzzleLevel> Build();

private:
    void ThrowIfReadOnly() const;
    void AddLetters(const std::u32string& letters);

    bool readOnly_ = false;
    std::string levelId_;
    std::int32_t cx_;
    std::int32_t cy_;
    std::int32_t moves_;
    CulturePtr culture_;
    std::shared_ptr<const WordComparer> comparer_;
    std::shared_ptr<WordPuzzleLevel::WordMapType> words_;
    std::shared_ptr<WordPuzzleLevel::ExtraWordMapType> extraWords_;
    std::u32string letters_;
    std::unordered_set<char32_t> letterSet_;
    // cx * cy letters in row order (x + y * cx); 0 = no letter.
    std::vector<char32_t> cells_;
};

} // namespace Corvella::WordPuzzle
