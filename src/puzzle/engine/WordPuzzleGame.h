#pragma once

#include "puzzle/engine/IWordPuzzleInputController.h"
#include "puzzle/engine/ReadOnlyWordCollection.h"
#include "puzzle/engine/WordPuzzleGamePluginsCollection.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "puzzle/engine/WordPuzzleGrid.h"
#include "puzzle/engine/WordPuzzleLevel.h"
#include "puzzle/engine/WordPuzzleMove.h"
#include "puzzle/engine/WordPuzzlePlayer.h"

#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::WordPuzzle {

// The fixed rules of a game. Nothing sets them: extra words and boosters never use a turn and a game never
// expires.
struct WordPuzzleRules {
    bool ExtraWordsConsumeMoves = false;
    bool BoostersConsumeMoves = false;
    std::chrono::milliseconds Timeout{0};
};

// The read-only list of a game's players, in index order.
class WordPuzzlePlayerCollection {
public:
    explicit WordPuzzlePlayerCollection(const std::vector<std::unique_ptr<WordPuzzlePlayer>>& players)
        : players_(&players) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(players_->size()); }
    bool IsReadOnly() const { return true; }
    // Fails with an ArgumentOutOfRangeException for an index outside the list.
    WordPuzzlePlayer& operator[](std::int32_t index) const;
    // By identity.
    bool Contains(const WordPuzzlePlayer* player) const;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = WordPuzzlePlayer;
        using difference_type = std::ptrdiff_t;
        using pointer = WordPuzzlePlayer*;
        using reference = WordPuzzlePlayer&;
        Iterator() = default;
        explicit Iterator(std::vector<std::unique_ptr<WordPuzzlePlayer>>::const_iterator it) : it_(it) {}
        WordPuzzlePlayer& operator*() const { return **it_; }
        WordPuzzlePlayer* operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++it_;
            return copy;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        std::vector<std::unique_ptr<WordPuzzlePlayer>>::const_iterator it_{};
    };
    Iterator begin() const { return Iterator(players_->begin()); }
    Iterator end() const { return Iterator(players_->end()); }

private:
    const std::vector<std::unique_ptr<WordPuzzlePlayer>>* players_;
};

// One play of one level: the board filled with the level's words, the players, the turns and their limit, the
// history of moves and the plugins that watch the play. Synchronous and for one thread (the main thread).
//
// Plugins are told of the life steps and of every recorded move. A plugin failure does not stop the others:
// the failures of one operation are gathered and raised as one AggregateException when the operation is done,
// after its own changes (including the record of its move) have happened.
class WordPuzzleGame final : public IWordPuzzleInputController {
    struct Key {
        explicit Key() = default;
    };

public:
    using Word = WordPuzzleGameWord;
    using ExtraWord = WordPuzzleGameExtraWord;
    using MovePtr = std::shared_ptr<const WordPuzzleMove>;

    // The board words of a game.
    class WordCollection : public WordCollectionBase<Word> {
    public:
        using WordCollectionBase<Word>::WordCollectionBase;
        // Words without owner.
        std::int32_t UnrevealedCount() const;
        bool TryGetRandomUnrevealedWord(Word*& word) const;
        // The word, or nullptr.
        Word* GetRandomUnrevealedWord() const;
        bool TryGetRandomRevealedWord(Word*& word) const;
        std::vector<Word*> GetRevealedWords() const;
        std::vector<Word*> GetUnrevealedWords() const;
    };
    using ExtraWordCollection = WordCollectionBase<ExtraWord>;

    // The funnel type of every game.
    static constexpr const char* Tag = "WordPuzzle";
    // The "minimum date" that stands for a time not set.
    static constexpr UtcTime MinDate() { return UtcTime::min(); }

    // A new game in status Created; each plugin's OnGameCreated runs, in order. An empty gameId gets a new
    // 32-digit hexadecimal id. The random source is shared by the grid, the word collections and the booster
    // moves; without one the game makes an entropy-seeded generator. Without a clock the system clock is used.
    static std::shared_ptr<WordPuzzleGame> Create(std::shared_ptr<const WordPuzzleLevel> level,
                                                  std::vector<PluginPtr> plugins = {}, std::string gameId = {},
                                                  std::shared_ptr<IRandom> random = nullptr,
                                                  std::shared_ptr<const IClock> clock = nullptr);

    // Everything a restored game is made of (used by the game builder). Grid, words and extra words are laid
    // with LayWords over the same level.
    struct RestoredState {
        std::string Id;
        std::shared_ptr<IRandom> Random;
        std::shared_ptr<const IClock> Clock;
        std::shared_ptr<const WordPuzzleLevel> Level;
        std::unique_ptr<WordPuzzleGrid> Grid;
        std::unique_ptr<WordMap<Word>> Words;
        std::unique_ptr<WordMap<ExtraWord>> ExtraWords;
        std::int32_t PlayerCount = 1;
        std::int32_t WinnerIndex = -1;
        std::int32_t ActivePlayerIndex = -1;
        WordPuzzleGameStatus Status = WordPuzzleGameStatus::None;
        std::int32_t TurnId = 0;
        std::int32_t MaxTurns = 0;
        std::vector<PluginPtr> Plugins;
        std::vector<MovePtr> History;
        UtcTime CreateTime = MinDate();
        UtcTime StartTime = MinDate();
        UtcTime EndTime = MinDate();
        UtcTime ExpireTime = MinDate();
    };
    // A game in exactly the given state. No plugin is told anything here.
    static std::shared_ptr<WordPuzzleGame> Restore(RestoredState state);

    // Lays the level's board words on the grid (each cell takes its letter and its word) and makes the game's
    // words and extra words. Two words of one axis through a cell fail with "Horizontal word is already set."
    // or "Vertical word is already set.".
    static void LayWords(const WordPuzzleLevel& level, WordPuzzleGrid& grid, WordMap<Word>& words,
                         WordMap<ExtraWord>& extraWords);

    WordPuzzleGame(Key, std::shared_ptr<const WordPuzzleLevel> level, std::string id, std::shared_ptr<IRandom> random,
                   std::shared_ptr<const IClock> clock);
    WordPuzzleGame(Key, RestoredState&& state);
    WordPuzzleGame(const WordPuzzleGame&) = delete;
    WordPuzzleGame& operator=(const WordPuzzleGame&) = delete;
    ~WordPuzzleGame() override;

    // Fails with an InvalidOperationException unless the status is Created; then the player at playerIndex
    // becomes active, the status Started, and each plugin's OnGameStarted runs.
    void Start(std::int32_t playerIndex);

    // Plays a word for the active player.
    WordPuzzleMoveResult PlayWord(std::string_view word);
    // Plays a word for the given player, who must be the active one.
    WordPuzzleMoveResult PlayWord(std::string_view word, WordPuzzlePlayer& player);
    // Reveals cells for the given player (booster moves). Null cells, cells of another board and a missing
    // trigger fail with argument errors.
    WordPuzzleMoveResult RevealCells(const std::vector<WordPuzzleCell*>& cells, WordPuzzlePlayer& player,
                                     TriggerPtr trigger);
    // Reveals cells for the active player.
    WordPuzzleMoveResult RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) override;
    WordPuzzleGame& Game() override { return *this; }

    const std::string& Id() const { return id_; }
    const std::shared_ptr<IRandom>& Random() const { return random_; }
    const std::shared_ptr<const IClock>& Clock() const { return clock_; }
    const WordPuzzleLevel& Level() const { return *level_; }
    const std::shared_ptr<const WordPuzzleLevel>& LevelPtr() const { return level_; }
    const CulturePtr& Culture() const { return level_->Culture(); }
    WordPuzzleGrid& Grid() { return *grid_; }
    const WordPuzzleGrid& Grid() const { return *grid_; }
    const WordPuzzleRules& Rules() const { return rules_; }
    const WordCollection& Words() const { return wordsView_; }
    const ExtraWordCollection& ExtraWords() const { return extraWordsView_; }
    const WordPuzzlePlayerCollection& Players() const { return playersView_; }
    WordPuzzlePlayer& Master() const { return *players_.front(); }
    // Oldest first.
    const std::vector<MovePtr>& History() const { return history_; }
    const WordPuzzleGamePluginsCollection& Plugins() const { return plugins_; }
    WordPuzzleGameStatus State() const { return status_; }
    bool IsCompleted() const { return status_ > WordPuzzleGameStatus::Started; }
    // Made on first use with the game's id and the type "WordPuzzle", then kept.
    const std::shared_ptr<const Corvella::Funnel>& Funnel();
    UtcTime CreateTime() const { return createTime_; }
    UtcTime StartTime() const { return startTime_; }
    UtcTime EndTime() const { return endTime_; }
    UtcTime ExpireTime() const { return expireTime_; }
    WordPuzzlePlayer* Winner() const { return winner_; }
    WordPuzzlePlayer* ActivePlayer() const { return activePlayer_; }
    std::int32_t TurnId() const { return turnId_; }
    std::int32_t MaxTurns() const { return maxTurns_; }
    // A negative value fails with an ArgumentOutOfRangeException. A larger limit reopens a game that was
    // completed by its turns while the board is not full.
    void SetMaxTurns(std::int32_t value);
    // 2147483647 without a limit; may be negative.
    std::int32_t TurnsLeft() const {
        return maxTurns_ <= 0 ? std::numeric_limits<std::int32_t>::max() : maxTurns_ - turnId_;
    }

    std::string ToString() const;

private:
    using Errors = std::vector<std::exception_ptr>;

    template <class Call> void TellPlugins(Call&& call, Errors& errors);
    static void ThrowIfAny(Errors& errors);
    void InitializeCollections();
    void RevealStartLetters();
    bool IsActive(const WordPuzzlePlayer& player) const {
        return status_ == WordPuzzleGameStatus::Started && activePlayer_ == &player;
    }

    WordPuzzleMoveResult RevealWord(Word& word, WordPuzzlePlayer& player, const TriggerPtr& trigger, bool endOfTurn,
                                    Errors& errors);
    WordPuzzleMoveResult RevealExtraWord(ExtraWord& extraWord, WordPuzzlePlayer& player, const TriggerPtr& trigger,
                                         bool endOfTurn, Errors& errors);
    WordPuzzleMoveResult RevealCellsStep(WordPuzzleInput&& input, WordPuzzlePlayer& player,
                                         WordPuzzleMoveResultStatus status, const std::vector<WordPuzzleCell*>& cells,
                                         Word* word, bool endOfTurn, Errors& errors);
    WordPuzzleMoveResult PlainResult(WordPuzzleInput&& input, WordPuzzlePlayer& player,
                                     WordPuzzleMoveResultStatus status, Word* word, ExtraWord* extraWord,
                                     bool endOfTurn, Errors& errors);
    void EndTurn();
    // Completes the game when the board is full or the turns are used up, ending it at `now`.
    void UpdateWinStatus(UtcTime now, Errors& errors);
    // Records the move, made at `now`, with `result` and answers the result the caller is handed (for a move that
    // revealed cells, one sharing the recorded move's lists).
    WordPuzzleMoveResult RecordMove(UtcTime now, WordPuzzleInput&& input, WordPuzzleMoveResult&& result,
                                    WordPuzzlePlayer& player, Errors& errors);
    void NewMoveBlock();

    std::string id_;
    std::shared_ptr<IRandom> random_;
    std::shared_ptr<const IClock> clock_;
    std::shared_ptr<const WordPuzzleLevel> level_;
    std::unique_ptr<WordPuzzleGrid> grid_;
    WordPuzzleRules rules_;
    std::unique_ptr<WordMap<Word>> words_;
    std::unique_ptr<WordMap<ExtraWord>> extraWords_;
    WordCollection wordsView_;
    ExtraWordCollection extraWordsView_;
    std::vector<std::unique_ptr<WordPuzzlePlayer>> players_;
    WordPuzzlePlayerCollection playersView_;
    std::vector<MovePtr> history_;
    // The moves recorded here are made in blocks of MovesPerBlock: a move allocates nothing of its own, and the
    // history's pointers share their block.
    static constexpr std::size_t MovesPerBlock = 32;
    struct MoveBlock {
        // The game's id, which the block's moves borrow, and the level, whose word texts they may borrow.
        std::shared_ptr<const std::string> gameId;
        std::shared_ptr<const WordPuzzleLevel> level;
        std::vector<WordPuzzleMove> moves;
    };
    std::shared_ptr<MoveBlock> moveBlock_;
    // The game's id as its moves share it.
    std::shared_ptr<const std::string> movesGameId_;
    WordPuzzleGamePluginsCollection plugins_;
    WordPuzzleGameStatus status_ = WordPuzzleGameStatus::Created;
    std::shared_ptr<const Corvella::Funnel> funnel_;
    UtcTime createTime_ = MinDate();
    UtcTime startTime_ = MinDate();
    UtcTime endTime_ = MinDate();
    UtcTime expireTime_ = MinDate();
    WordPuzzlePlayer* winner_ = nullptr;
    WordPuzzlePlayer* activePlayer_ = nullptr;
    std::int32_t moveId_ = 0;
    std::int32_t turnId_ = 0;
    std::int32_t maxTurns_ = 0;
};

} // namespace Corvella::WordPuzzle
