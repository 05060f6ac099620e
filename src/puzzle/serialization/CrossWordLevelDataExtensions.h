#pragma once

#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "puzzle/engine/WordPuzzleLevel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

struct CrossWordLevelDataExtensions {
    // Limits on what a level record may ask for; a record is outside input.
    static constexpr std::int32_t MaxGridSide = 64;
    static constexpr std::int32_t MaxMoves = 100000;

    // Builds the level of a record. revealedLetters (optional) gives shown-letter indexes by word text for
    // the words whose record has none. Fails with an ArgumentException for a record without id ("Id is
    // null") or words ("Words are null"), a grid larger than 64 x 64, a moves limit above 100000, more words
    // than cells, a size or moves limit the builder refuses, and a built level that lost words ("Wrong words
    // count"); a board word the builder refuses fails with a Corvella::Exception naming the word, its column
    // and row, its axis and the builder's answer. Extra words the builder refuses are left out.
    static std::shared_ptr<const WordPuzzleLevel>
    BuildLevel(const WordPuzzleChunkLevelDto& record, CulturePtr culture,
               const std::unordered_map<std::string, std::vector<std::int32_t>>* revealedLetters = nullptr);
};

} // namespace Corvella::WordPuzzle::Serialization
