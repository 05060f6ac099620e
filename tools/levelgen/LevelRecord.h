#pragma once

// The level record the game reads from a level pack, and the rules row of a level in a chunk's difficulty
// files. A level record is written and read through the game's own record type
// (WordPuzzleChunkLevelDto), so that its JSON form is the one the game reads.

#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tools::LevelGen {

struct LevelWordRecord {
    std::string W;        // "w": the word in reading order
    bool V = false;       // "v": true for a word that runs down, false for one that runs across
    std::int32_t Row = 0; // "row": row of the first letter, 0 at the top
    std::int32_t Col = 0; // "col": column of the first letter, 0 at the left
    // "rls": indexes of the letters shown when the level starts; absent when none are.
    std::optional<std::vector<std::int32_t>> Rls;
};

struct LevelRecord {
    std::string Id;                  // "id"
    std::string Letters;             // "letters": the letter wheel
    std::string PLetters;            // "pletters": two letters shown as one tile; empty when none
    std::int32_t Pair1 = 0;          // "pair_1"
    std::int32_t Pair2 = 0;          // "pair_2"
    std::int32_t Rows = 0;           // "rows"
    std::int32_t Cols = 0;           // "cols"
    std::int32_t Mov = 0;            // "mov": moves limit
    std::vector<std::string> Dws;    // "dws": extra words
    std::vector<LevelWordRecord> Ws; // "ws": board words

    WordPuzzle::Serialization::WordPuzzleChunkLevelDto ToDto() const;
    // Absent members keep the defaults above.
    static LevelRecord FromDto(const WordPuzzle::Serialization::WordPuzzleChunkLevelDto& dto);

    // The record's text as the pack stores it: compact, members in the order above, "rls" null on words that
    // reveal no letters. The same record always gives the same bytes.
    std::string ToJson() const;
    // Reads a record as the game does: missing members keep their defaults. Text that is not JSON or a
    // member of the wrong type fails with a FormatException.
    static LevelRecord FromJson(std::string_view text);
};

// One row of a difficulty file: the level's inner number, its entry name in the chunk's nested level
// archive, and its rules.
struct LevelRulesRecord {
    std::int32_t Id = 0;     // "id"
    std::string Custom;      // "custom"
    std::int32_t D = 0;      // "d": difficulty (0 normal, 1 hard, 2 and more extreme)
    std::int32_t C = 0;      // "c": coins the level pays
    std::int32_t S = 0;      // "s": shovels the level pays
    std::int32_t Cmlpmt = 0; // "cmlpmt": coin balance the level tops up to; 0 for none

    nlohmann::ordered_json ToJson() const;
};

} // namespace Corvella::Tools::LevelGen
