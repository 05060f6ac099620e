#pragma once

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/common/IntVector2.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvella::WordPuzzle {

// Makes a game again in a given state (a saved game being restored): id, status, turns, times, players with
// the cells, words and extra words they found, plugins and the move history. Build tests that every piece
// fits the level and fails with an error for anything that does not; nothing is repaired. Every builder
// (this one and each sub-builder) is open until its Build and read-only afterwards.
class WordPuzzleGameBuilder {
public:
    class PlayersBuilder;
    class HistoryBuilder;

    // One player of the game being restored. Reached through AddPlayer; owned by the game builder.
    class PlayerBuilder {
    public:
        PlayerBuilder(PlayersBuilder& players, std::int32_t index) : players_(players), index_(index) {}
        PlayerBuilder(const PlayerBuilder&) = delete;
        PlayerBuilder& operator=(const PlayerBuilder&) = delete;

        std::int32_t Index() const { return index_; }

        // Every operation fails with an InvalidDataException once this builder is built.
        PlayerBuilder& SetName(std::string name);
        PlayerBuilder& SetUid(std::string uid);
        // Negative values fail with an ArgumentOutOfRangeException.
        PlayerBuilder& SetStreak(std::int32_t streak);
        PlayerBuilder& SetScore(std::int32_t score);
        PlayerBuilder& RevealCell(std::int32_t x, std::int32_t y);
        PlayerBuilder& RevealWord(const std::string& word);
        // A repeat is ignored.
        PlayerBuilder& RevealExtraWord(const std::string& extraWord);
        PlayerBuilder& SetActive();
        PlayerBuilder& SetWinner();

        // Reveals the extra words for the game's player at this index, then sets its uid, name, score and
        // streak, replacing what the reveals of the players builder counted.
        void Build(WordPuzzleGame& game);

    private:
        void ThrowIfReadOnly() const;

        PlayersBuilder& players_;
        std::vector<std::string> extraWords_;
        std::unordered_set<std::string> extraWordSet_;
        std::int32_t index_;
        bool readOnly_ = false;
        std::string name_;
        std::string uid_;
        std::int32_t streak_ = 0;
        std::int32_t score_ = 0;
    };

    // The players, the active player, the winner and who revealed which cell and which word.
    class PlayersBuilder {
    public:
        explicit PlayersBuilder(IntVector2 gridSize) : gridSize_(gridSize) {}
        PlayersBuilder(const PlayersBuilder&) = delete;
        PlayersBuilder& operator=(const PlayersBuilder&) = delete;

        std::int32_t Count() const { return static_cast<std::int32_t>(players_.size()); }
        std::int32_t ActivePlayerIndex() const { return activePlayerIndex_; }
        std::int32_t WinnerIndex() const { return winnerIndex_; }

        // Every operation fails with an InvalidOperationException once this builder is built, and with an
        // ArgumentException for a player builder of another players builder.
        PlayerBuilder& AddPlayer();
        void SetActive(const PlayerBuilder& player);
        void SetWinner(const PlayerBuilder& player);
        // A position off the board fails with an ArgumentOutOfRangeException ("x" / "y"); a position recorded
        // for another player fails; the same player again changes nothing.
        void RevealCell(const PlayerBuilder& player, std::int32_t x, std::int32_t y);
        // A text recorded for another player fails; the same player again changes nothing.
        void RevealWord(const PlayerBuilder& player, const std::string& word);

        // Tests that the game matches (player count, active player, winner), reveals the recorded cells and
        // words for their players and builds every player builder. Any mismatch is an
        // InvalidOperationException.
        void Build(WordPuzzleGame& game);

    private:
        void ThrowIfReadOnly() const;
        void RequireOwn(const PlayerBuilder& player) const;

        IntVector2 gridSize_;
        // Cell index (x + y * cx) -> player index, in recording order.
        std::vector<std::pair<IntVector2, std::int32_t>> cells_;
        std::unordered_map<std::int64_t, std::int32_t> cellOwners_;
        // Exact text -> player index, in recording order.
        std::vector<std::pair<std::string, std::int32_t>> words_;
        std::unordered_map<std::string, std::int32_t> wordOwners_;
        std::vector<std::unique_ptr<PlayerBuilder>> players_;
        std::int32_t activePlayerIndex_ = -1;
        std::int32_t winnerIndex_ = -1;
        bool readOnly_ = false;
    };

    // One recorded move. Reached through AddHistoryMove; owned by the game builder.
    class HistoryMoveBuilder {
    public:
        explicit HistoryMoveBuilder(std::int32_t moveId) : moveId_(moveId) {}
        HistoryMoveBuilder(const HistoryMoveBuilder&) = delete;
        HistoryMoveBuilder& operator=(const HistoryMoveBuilder&) = delete;

        std::int32_t MoveId() const { return moveId_; }

        // Every setter fails with an InvalidOperationException once this builder is built; bad values fail
        // with argument errors naming them.
        HistoryMoveBuilder& SetTurnId(std::int32_t turnId);
        HistoryMoveBuilder& SetTimestamp(UtcTime timestamp);
        HistoryMoveBuilder& SetWordInput(const std::string& word, std::string playerId, TriggerPtr trigger);
        HistoryMoveBuilder& SetCellsInput(std::vector<IntVector2> cells, std::string playerId, TriggerPtr trigger);
        HistoryMoveBuilder& SetWinInput(std::string playerId, TriggerPtr trigger);
        HistoryMoveBuilder& SetLoseInput(std::string playerId, TriggerPtr trigger);
        HistoryMoveBuilder& SetStatus(WordPuzzleMoveResultStatus status);
        HistoryMoveBuilder& SetGameState(WordPuzzleGameStatus gameState);
        // An empty list fails.
        HistoryMoveBuilder& SetCellsRevealed(std::vector<IntVector2> cells);
        HistoryMoveBuilder& SetWordsRevealed(std::vector<std::string> words);
        HistoryMoveBuilder& SetStreak(std::int32_t streak);
        HistoryMoveBuilder& SetScore(std::int32_t score);
        HistoryMoveBuilder& SetWord(const std::string& word);
        HistoryMoveBuilder& SetExtraWord(const std::string& extraWord);

        // The move over the restored game's own cells and words. A missing timestamp or input, a position off
        // the board (revealed or played) fail with an InvalidOperationException; a text that is not a word of
        // the game fails with a KeyNotFoundException. A refused move stays open.
        WordPuzzleGame::MovePtr Build(const std::string& gameId, WordPuzzleGrid& grid,
                                      const WordMap<WordPuzzleGameWord>& words,
                                      const WordMap<WordPuzzleGameExtraWord>& extraWords);

    private:
        friend class HistoryBuilder;
        void ThrowIfReadOnly() const;
        // Build without finalizing this builder.
        WordPuzzleGame::MovePtr MakeMove(const std::string& gameId, WordPuzzleGrid& grid,
                                         const WordMap<WordPuzzleGameWord>& words,
                                         const WordMap<WordPuzzleGameExtraWord>& extraWords) const;

        std::int32_t moveId_;
        bool readOnly_ = false;
        std::int32_t turnId_ = 0;
        std::optional<UtcTime> timestamp_;
        std::optional<WordPuzzleInput> input_;
        WordPuzzleMoveResultStatus status_ = WordPuzzleMoveResultStatus::None;
        WordPuzzleGameStatus gameState_ = WordPuzzleGameStatus::None;
        std::vector<IntVector2> cellsRevealed_;
        std::vector<std::string> wordsRevealed_;
        std::int32_t score_ = 0;
        std::int32_t streak_ = 0;
        std::optional<std::string> word_;
        std::optional<std::string> extraWord_;
    };

    // The moves in the order they were added.
    class HistoryBuilder {
    public:
        HistoryMoveBuilder& AddMove();
        std::int32_t Count() const { return static_cast<std::int32_t>(moves_.size()); }
        // Every move, in order; the move builders are finalized only when all of them were built.
        std::vector<WordPuzzleGame::MovePtr> Build(const std::string& gameId, WordPuzzleGrid& grid,
                                                   const WordMap<WordPuzzleGameWord>& words,
                                                   const WordMap<WordPuzzleGameExtraWord>& extraWords);
        // Every move, in order, leaving the move builders open.
        std::vector<WordPuzzleGame::MovePtr> MakeMoves(const std::string& gameId, WordPuzzleGrid& grid,
                                                       const WordMap<WordPuzzleGameWord>& words,
                                                       const WordMap<WordPuzzleGameExtraWord>& extraWords) const;
        // Finalizes every move builder.
        void Finalize();

    private:
        std::vector<std::unique_ptr<HistoryMoveBuilder>> moves_;
    };

    // The plugins in the order they were added; ids and classes are all distinct.
    class PluginsBuilder {
    public:
        void Add(PluginPtr plugin);
        const std::vector<PluginPtr>& Plugins() const { return plugins_; }

    private:
        std::vector<PluginPtr> plugins_;
        std::unordered_set<std::string> ids_;
        std::unordered_set<std::type_index> types_;
    };

    // Lays the level's words on a new grid. A missing level fails with an ArgumentNullException; without a
    // random source the game gets an entropy-seeded one, without a clock the system clock.
    explicit WordPuzzleGameBuilder(std::shared_ptr<const WordPuzzleLevel> level,
                                   std::shared_ptr<IRandom> random = nullptr,
                                   std::shared_ptr<const IClock> clock = nullptr);
    WordPuzzleGameBuilder(const WordPuzzleGameBuilder&) = delete;
    WordPuzzleGameBuilder& operator=(const WordPuzzleGameBuilder&) = delete;
    ~WordPuzzleGameBuilder();

    // Every operation fails with "The instance is read-only." (InvalidOperationException) after Build.
    WordPuzzleGameBuilder& SetId(std::string id);
    // None or an undefined value fails with an ArgumentException ("status").
    WordPuzzleGameBuilder& SetStatus(WordPuzzleGameStatus status);
    WordPuzzleGameBuilder& SetTurnId(std::int32_t turnId);
    WordPuzzleGameBuilder& SetMaxTurns(std::int32_t maxTurns);
    // A time that is not after the minimum date fails with an ArgumentOutOfRangeException.
    WordPuzzleGameBuilder& SetCreateTime(UtcTime createTime);
    WordPuzzleGameBuilder& SetStartTime(UtcTime startTime);
    WordPuzzleGameBuilder& SetEndTime(UtcTime endTime);
    WordPuzzleGameBuilder& SetExpireTime(UtcTime expireTime);
    // The next player, index 0, 1, ...
    PlayerBuilder& AddPlayer();
    // A missing plugin, a repeated id or a repeated plugin class fail with argument errors.
    WordPuzzleGameBuilder& AddPlugin(PluginPtr plugin);
    // The next move, numbered from 1.
    HistoryMoveBuilder& AddHistoryMove();

    // The game in exactly the given state; each plugin's OnGameCreated runs, in order (their failures are
    // raised together afterwards as one AggregateException). Without SetCreateTime fails with an
    // InvalidOperationException. A failed Build fails the same way at every later call: a piece refused before
    // the game is made leaves every builder open, and a failure once the game is made (its grid and words are
    // then used up) is raised again.
    std::shared_ptr<WordPuzzleGame> Build();

private:
    void ThrowIfReadOnly() const;
    std::shared_ptr<WordPuzzleGame> BuildGame();

    std::shared_ptr<const WordPuzzleLevel> level_;
    std::shared_ptr<IRandom> random_;
    std::shared_ptr<const IClock> clock_;
    std::unique_ptr<WordPuzzleGrid> grid_;
    std::unique_ptr<WordMap<WordPuzzleGameWord>> words_;
    std::unique_ptr<WordMap<WordPuzzleGameExtraWord>> extraWords_;
    std::unique_ptr<PlayersBuilder> players_;
    std::unique_ptr<PluginsBuilder> plugins_;
    std::unique_ptr<HistoryBuilder> history_;
    std::optional<std::string> id_;
    WordPuzzleGameStatus status_ = WordPuzzleGameStatus::None;
    std::int32_t turnId_ = 0;
    std::int32_t maxTurns_ = 0;
    std::optional<UtcTime> createTime_;
    std::optional<UtcTime> startTime_;
    std::optional<UtcTime> endTime_;
    std::optional<UtcTime> expireTime_;
    bool readOnly_ = false;
    // The failure of a Build that had used up the grid and words.
    std::exception_ptr buildFailure_;
};

} // namespace Corvella::WordPuzzle
