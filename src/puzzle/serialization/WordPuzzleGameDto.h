#pragma once

// The saved in-progress game: one record tree, written and read with the default-settings JSON flavour
// (members in declaration order, absent values as null, enumerations as numbers, times as Unix seconds with
// 0 for none). Words are named by their 0-based index in the saved level's word and extra-word lists; -1 is
// no word.

#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "puzzle/engine/WordPuzzleAxis.h"
#include "puzzle/engine/WordPuzzleGameStatus.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

// A board word as the engine holds it, already in board coordinates.
struct WordPuzzleLevelWordDto {
    std::optional<std::string> word;
    // Null when it equals word.
    std::optional<std::string> alt;
    // Null when empty.
    std::optional<std::string> definition;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // A save without the member reads as 0, which is no axis: the level refuses the word.
    WordPuzzleAxis axis = static_cast<WordPuzzleAxis>(0);
    std::int32_t score = 0;
    // Letters shown at the start; null when none.
    std::optional<std::vector<std::int32_t>> rls;
};
CORVELLA_JSON_FIELDS(WordPuzzleLevelWordDto, word, alt, definition, x, y, axis, score, rls)

struct WordPuzzleLevelExtraWordDto {
    std::optional<std::string> word;
    std::optional<std::string> definition;
    std::int32_t score = 0;
};
CORVELLA_JSON_FIELDS(WordPuzzleLevelExtraWordDto, word, definition, score)

struct WordPuzzleLevelDto {
    std::optional<std::string> id;
    // The culture's name.
    std::optional<std::string> culture;
    std::int32_t gridCx = 0;
    std::int32_t gridCy = 0;
    std::int32_t maxMoves = 0;
    std::optional<std::vector<WordPuzzleLevelWordDto>> words;
    std::optional<std::vector<WordPuzzleLevelExtraWordDto>> extraWords;
};
CORVELLA_JSON_FIELDS(WordPuzzleLevelDto, id, culture, gridCx, gridCy, maxMoves, words, extraWords)

struct WordPuzzlePlayerDto {
    std::optional<std::string> uid;
    std::optional<std::string> name;
    std::int32_t score = 0;
    std::int32_t streak = 0;
    // The revealed cells this player owns, in board order.
    std::optional<std::vector<WordPuzzleCellPositionDto>> cells;
    // Indexes into level.words, in the order the player found them.
    std::optional<std::vector<std::int32_t>> words;
    // Indexes into level.extraWords.
    std::optional<std::vector<std::int32_t>> extraWords;
};
CORVELLA_JSON_FIELDS(WordPuzzlePlayerDto, uid, name, score, streak, cells, words, extraWords)

struct WordPuzzlePlayersDto {
    std::optional<std::vector<WordPuzzlePlayerDto>> players;
    std::int32_t winner = -1;
    std::int32_t activePlayer = -1;
};
CORVELLA_JSON_FIELDS(WordPuzzlePlayersDto, players, winner, activePlayer)

struct WordPuzzleInputTriggerDto {
    std::optional<std::string> triggerId;
    // What the trigger serializer writes for the trigger; null for nothing.
    std::optional<std::string> triggerData;
};
CORVELLA_JSON_FIELDS(WordPuzzleInputTriggerDto, triggerId, triggerData)

struct WordPuzzleMoveInputDto {
    WordPuzzleInputType inputType = WordPuzzleInputType::None;
    std::optional<std::string> playerId;
    // The played word of a word input; null for the other inputs.
    std::optional<std::string> word;
    std::optional<std::vector<WordPuzzleCellPositionDto>> cells;
    std::optional<WordPuzzleInputTriggerDto> trigger;
};
CORVELLA_JSON_FIELDS(WordPuzzleMoveInputDto, inputType, playerId, word, cells, trigger)

struct WordPuzzleMoveResultDto {
    WordPuzzleMoveResultStatus status = WordPuzzleMoveResultStatus::None;
    WordPuzzleGameStatus gameStatus = WordPuzzleGameStatus::None;
    std::int32_t wordIndex = -1;
    std::int32_t extraWordIndex = -1;
    std::optional<std::vector<WordPuzzleCellPositionDto>> cellsRevealed;
    std::optional<std::vector<std::int32_t>> wordsRevealed;
    std::int32_t streak = 0;
    std::int32_t score = 0;
};
CORVELLA_JSON_FIELDS(WordPuzzleMoveResultDto, status, gameStatus, wordIndex, extraWordIndex, cellsRevealed,
                     wordsRevealed, streak, score)

// Saves written before carry the move's game id, move id and player id too ("gameId", "id", "playerId"):
// no reader ever used them (the game's id is the root's, move ids follow the history's order and the player
// is the input's), so they are no longer written, and a save that has them reads as before (unknown members
// are ignored).
struct WordPuzzleMoveDto {
    std::int32_t turnId = 0;
    std::int64_t timestamp = 0;
    std::optional<WordPuzzleMoveInputDto> input;
    std::optional<WordPuzzleMoveResultDto> result;
};
CORVELLA_JSON_FIELDS(WordPuzzleMoveDto, turnId, timestamp, input, result)

struct WordPuzzleHistoryDto {
    // Oldest first.
    std::optional<std::vector<WordPuzzleMoveDto>> moves;
};
CORVELLA_JSON_FIELDS(WordPuzzleHistoryDto, moves)

struct WordPuzzlePluginDto {
    std::optional<std::string> id;
    // The plugin's state as JSON text kept in a string (not a nested object); null for none.
    std::optional<std::string> state;
};
CORVELLA_JSON_FIELDS(WordPuzzlePluginDto, id, state)

struct WordPuzzlePluginsDto {
    // In the game's plugin order.
    std::optional<std::vector<WordPuzzlePluginDto>> plugins;
};
CORVELLA_JSON_FIELDS(WordPuzzlePluginsDto, plugins)

// The root of a saved game.
struct WordPuzzleGameDto {
    std::optional<std::string> id;
    std::optional<WordPuzzleLevelDto> level;
    std::optional<WordPuzzlePlayersDto> players;
    WordPuzzleGameStatus state = WordPuzzleGameStatus::None;
    std::int32_t turnId = 0;
    std::int32_t maxTurns = 0;
    // Unix seconds; 0 for a time not set.
    std::int64_t createTime = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t expireTime = 0;
    std::optional<WordPuzzleHistoryDto> history;
    std::optional<WordPuzzlePluginsDto> plugins;
};
CORVELLA_JSON_FIELDS(WordPuzzleGameDto, id, level, players, state, turnId, maxTurns, createTime, startTime, endTime,
                     expireTime, history, plugins)

} // namespace Corvella::WordPuzzle::Serialization
