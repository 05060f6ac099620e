/*
 * Holds the level bank's records as plain data, one struct for the level and one for a board word,
 * with accessors that give the short member names readable ones. Nothing is validated here;
 * CrossWordLevelDataExtensions::BuildLevel reads the members directly and checks them.
 */
#pragma once

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

// One board word of a level record, in reading order, with the board position of its first letter.
struct WordPuzzleChunkLevelWordDto {
    std::optional<std::string> w;
    bool v = false;
    std::int32_t row = 0;
    std::int32_t col = 0;
    // Absent and empty differ: BuildLevel looks the word up in its revealedLetters map only when
    // this is absent, and passes an empty list on as it is.
    std::optional<std::vector<std::int32_t>> rls;

    const std::optional<std::string>& Word() const { return w; }
    bool IsVertical() const { return v; }
    std::int32_t Row() const { return row; }
    std::int32_t Col() const { return col; }
    const std::optional<std::vector<std::int32_t>>& RevealedLetters() const { return rls; }
};
CORVELLA_JSON_FIELDS(WordPuzzleChunkLevelWordDto, w, v, row, col, rls)

// The level record of the level bank. Members missing from the text keep their defaults.
struct WordPuzzleChunkLevelDto {
    std::optional<std::string> id;
    std::optional<std::string> letters;
    std::optional<std::string> pletters;
    std::int32_t pair_1 = 0;
    std::int32_t pair_2 = 0;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t mov = 0;
    std::optional<std::vector<std::string>> dws;
    // BuildLevel refuses a record where this is absent, whereas an absent dws just means that no
    // extra words are added.
    std::optional<std::vector<WordPuzzleChunkLevelWordDto>> ws;

    const std::optional<std::string>& Id() const { return id; }
    const std::optional<std::string>& Letters() const { return letters; }
    const std::optional<std::string>& ConnectedLetters() const { return pletters; }
    std::int32_t PairLetter1() const { return pair_1; }
    std::int32_t PairLetter2() const { return pair_2; }
    // Empty without connected letters, else {pair_1, pair_2}.
    std::vector<std::int32_t> ConnectedLettersIndexes() const {
        // The text decides, not the numbers, because 0 is also the default of both pair members.
        // With text present, 2 and 3 give {2, 3}; without it they are ignored.
        if (!pletters || pletters->empty()) {
            return {};
        }
        return {pair_1, pair_2};
    }
    std::int32_t Rows() const { return rows; }
    std::int32_t Columns() const { return cols; }
    std::int32_t Moves() const { return mov; }
    const std::optional<std::vector<std::string>>& DictionaryWords() const { return dws; }
    const std::optional<std::vector<WordPuzzleChunkLevelWordDto>>& Words() const { return ws; }
};
CORVELLA_JSON_FIELDS(WordPuzzleChunkLevelDto, id, letters, pletters, pair_1, pair_2, rows, cols, mov, dws, ws)

} // namespace Corvella::WordPuzzle::Serialization
