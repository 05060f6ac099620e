#pragma once

// What must hold for every level the puzzle readers build (header only: the targets that include it link
// the puzzle libraries).

#include "FuzzSupport.h"

#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "framework/json/DefaultSettingsJson.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Fuzz {

inline std::vector<std::string> BoardWords(const WordPuzzle::WordPuzzleLevel& level) {
    std::vector<std::string> words;
    for (const auto& word : level.Words()) {
        words.push_back(word.WordStr());
    }
    return words;
}

// The level saves and restores with the same words, as a saved game keeps it.
inline void CheckLevelSavesAndRestores(const WordPuzzle::WordPuzzleLevel& level) {
    using WordPuzzle::Serialization::WordPuzzleLevelDto;
    using WordPuzzle::Serialization::WordPuzzleLevelSerializationExtensions;
    const auto saved =
        Json::DefaultSettings::ToJson(WordPuzzleLevelSerializationExtensions::GetSerializableState(level));
    const auto restored =
        WordPuzzleLevelSerializationExtensions::ResetState(Json::DefaultSettings::FromJson<WordPuzzleLevelDto>(saved));
    Check(BoardWords(*restored) == BoardWords(level), "the saved level restores with other words");
    Check(Json::DefaultSettings::ToJson(WordPuzzleLevelSerializationExtensions::GetSerializableState(*restored)) ==
              saved,
          "the restored level saves differently");
}

// Plays the game's extra words and then its board words while it runs. Once every board word is found, the
// board is full and the game is over. (A level without board words is accepted by the readers; its game has
// nothing to win and simply goes on.)
inline void PlayToTheEnd(WordPuzzle::WordPuzzleGame& game) {
    using WordPuzzle::WordPuzzleMoveResultStatus;
    if (game.State() == WordPuzzle::WordPuzzleGameStatus::Created) {
        game.Start(0);
    }
    for (const auto& extra : game.Level().ExtraWords()) {
        if (game.IsCompleted()) {
            return;
        }
        game.PlayWord(extra.WordStr());
    }
    const auto words = BoardWords(game.Level());
    if (words.empty()) {
        return;
    }
    for (const auto& word : words) {
        if (game.IsCompleted()) {
            return;
        }
        const auto status = game.PlayWord(word).Status();
        // None: the word's cells were all revealed already (a restored game may hold such cells).
        Check(status == WordPuzzleMoveResultStatus::CellsRevealed ||
                  status == WordPuzzleMoveResultStatus::WordAlreadyFound || status == WordPuzzleMoveResultStatus::None,
              "the board word '" + word + "' was not taken as found (move status " +
                  std::to_string(static_cast<int>(status)) + ")");
    }
    Check(game.Grid().IsRevealed(), "the board is not full after every board word was found");
    Check(game.IsCompleted(), "the game goes on after every board word was found");
}

// A level whose words of one axis share a cell builds, but no game can lay it out: making the game fails with
// "Horizontal word is already set." or "Vertical word is already set.".
inline void PlayToTheEnd(const std::shared_ptr<const WordPuzzle::WordPuzzleLevel>& level) {
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
    try {
        game = WordPuzzle::WordPuzzleGame::Create(level, {}, "fuzz", std::make_shared<SeededRandom>(1),
                                                  std::make_shared<ManualClock>());
    } catch (const InvalidOperationException& error) {
        const std::string message = error.Message();
        Check(message == "Horizontal word is already set." || message == "Vertical word is already set.",
              "a built level made no game: " + message);
        return;
    }
    PlayToTheEnd(*game);
}

} // namespace Corvella::Fuzz
