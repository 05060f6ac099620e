#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/ReadOnlyWordCollection.h"
#include "puzzle/engine/WordPuzzleGameWord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::WordPuzzle {

class WordPuzzleCheats;
class WordPuzzleGame;

// One player of a game: the board words and extra words it found, its score and its streak.
class WordPuzzlePlayer final : public IWordPuzzleInputController {
public:
    WordPuzzlePlayer(WordPuzzleGame& game, std::int32_t index, std::shared_ptr<const WordComparer> comparer);
    ~WordPuzzlePlayer() override;
    WordPuzzlePlayer(const WordPuzzlePlayer&) = delete;
    WordPuzzlePlayer& operator=(const WordPuzzlePlayer&) = delete;

    WordPuzzleGame& Game() override { return game_; }
    const WordPuzzleGame& Game() const { return game_; }
    std::int32_t Index() const { return index_; }
    // Found board words and extra words, in the order they were found.
    const ReadOnlyWordCollection<WordPuzzleGameWord>& Words() const { return wordsView_; }
    const ReadOnlyWordCollection<WordPuzzleGameExtraWord>& ExtraWords() const { return extraWordsView_; }

    const std::string& Uid() const;
    void SetUid(std::string uid);
    // The uid as this player's moves share it (null when empty); a new one after each SetUid, so that a move
    // keeps the uid it was made with.
    const SharedPlayerId& SharedUid() const { return uid_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int32_t Score() const { return score_; }
    void SetScore(std::int32_t score) { score_ = score; }
    std::int32_t Streak() const { return streak_; }
    void SetStreak(std::int32_t streak) { streak_ = streak; }
    // Made on first use and kept.
    WordPuzzleCheats& Cheats();

    // A word without owner becomes this player's (owner, found-word entry, streak + 1, score + its score) and
    // the answer is true; a word found by anyone answers false and changes nothing.
    bool TryRevealWord(WordPuzzleGameWord& word, bool revealCells);
    // An extra word this player has not found yet is added and its score counted; otherwise false.
    bool TryRevealExtraWord(WordPuzzleGameExtraWord& extraWord);

    WordPuzzleMoveResult RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) override;

    // "{Uid=<uid or NULL> (<index>), Name='<name>', Score=<score>}".
    std::string ToString() const;

private:
    WordPuzzleGame& game_;
    std::int32_t index_;
    WordMap<WordPuzzleGameWord> words_;
    WordMap<WordPuzzleGameExtraWord> extraWords_;
    ReadOnlyWordCollection<WordPuzzleGameWord> wordsView_;
    ReadOnlyWordCollection<WordPuzzleGameExtraWord> extraWordsView_;
    SharedPlayerId uid_;
    std::string name_;
    std::int32_t score_ = 0;
    std::int32_t streak_ = 0;
    std::unique_ptr<WordPuzzleCheats> cheats_;
};

// The per-player door for granted moves.
class WordPuzzleCheats {
public:
    WordPuzzleCheats(WordPuzzleGame& game, WordPuzzlePlayer& player);

    WordPuzzleGame& Game() const { return game_; }
    WordPuzzlePlayer& Player() const { return player_; }
    const std::shared_ptr<const WordPuzzleInputTrigger>& Trigger() const { return trigger_; }
    // Raises the game's turn limit by value.
    void IncreaseMaxTurns(std::int32_t value);

private:
    WordPuzzleGame& game_;
    WordPuzzlePlayer& player_;
    std::shared_ptr<const WordPuzzleInputTrigger> trigger_;
};

} // namespace Corvella::WordPuzzle
