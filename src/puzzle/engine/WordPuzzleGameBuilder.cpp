/*
 * Rebuilds a game from saved pieces: setters check and store values, and Build turns them into one
 * WordPuzzleGame. The constructor lays the level's words on a new grid, and the history is
 * resolved against that same grid and those words before they move into the game. Restore then
 * makes the game, the player builders replay their cells, words and extra words on it, and the
 * plugins are told last. A builder makes at most one game: a refusal before the grid is handed
 * over leaves it open for correction, while a later failure is kept and raised again.
 */
#include "puzzle/engine/WordPuzzleGameBuilder.h"

#include "puzzle/engine/WordPuzzleGamePluginsExtensions.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

namespace {

// Raised for the two required times that have no default: a move's timestamp and the game's
// creation time.
constexpr const char* MissingValue = "Nullable object must have a value.";

std::string Position(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool IsDefined(WordPuzzleGameStatus status) {
    // The range runs from 0 to Expired, so it holds as long as Expired has the highest value and
    // there are no gaps; a status added after it is refused until the bound moves. A cast -1 fails
    // the first test.
    const auto value = static_cast<std::int32_t>(status);
    return value >= 0 && value <= static_cast<std::int32_t>(WordPuzzleGameStatus::Expired);
}

bool IsDefined(WordPuzzleMoveResultStatus status) {
    const auto value = static_cast<std::int32_t>(status);
    return value >= 0 && value <= static_cast<std::int32_t>(WordPuzzleMoveResultStatus::WrongWord);
}

void RequireTime(UtcTime time, const char* name) {
    // The minimum date itself is refused, because the game uses it to mean a time that is not set.
    if (time <= WordPuzzleGame::MinDate()) {
        throw ArgumentOutOfRangeException(name, "The time must be after the minimum date.");
    }
}

void RequireNotNegative(std::int32_t value, const char* name) {
    if (value < 0) {
        throw ArgumentOutOfRangeException(name, "Must be at least 0.");
    }
}

void RequireText(const std::string& text, const char* name) {
    if (text.empty()) {
        throw ArgumentException("The value cannot be null or empty.", name);
    }
}

void RequireTrigger(const TriggerPtr& trigger) {
    if (!trigger) {
        throw ArgumentNullException("trigger");
    }
}

} // namespace

// ---- player ----

void WordPuzzleGameBuilder::PlayerBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidDataException("The current instance of the player builder is finalized.");
    }
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetName(std::string name) {
    ThrowIfReadOnly();
    name_ = std::move(name);
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetUid(std::string uid) {
    ThrowIfReadOnly();
    uid_ = std::move(uid);
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetStreak(std::int32_t streak) {
    ThrowIfReadOnly();
    RequireNotNegative(streak, "streak");
    streak_ = streak;
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetScore(std::int32_t score) {
    ThrowIfReadOnly();
    RequireNotNegative(score, "score");
    score_ = score;
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::RevealCell(std::int32_t x, std::int32_t y) {
    ThrowIfReadOnly();
    // A cell has one owner across the whole game, so the claim goes to the players builder, which
    // sees the claims of all players.
    players_.RevealCell(*this, x, y);
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::RevealWord(const std::string& word) {
    ThrowIfReadOnly();
    RequireText(word, "word");
    players_.RevealWord(*this, word);
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder&
WordPuzzleGameBuilder::PlayerBuilder::RevealExtraWord(const std::string& extraWord) {
    ThrowIfReadOnly();
    RequireText(extraWord, "extraWord");
    // The set drops repeats while the list keeps the order of first mention, so Build reveals each
    // text once. Extra words stay with this player and are not compared with the other players'
    // claims here.
    if (extraWordSet_.insert(extraWord).second) {
        extraWords_.push_back(extraWord);
    }
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetActive() {
    ThrowIfReadOnly();
    // A later call for another player replaces the earlier choice, since one index is kept for the
    // whole game.
    players_.SetActive(*this);
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayerBuilder::SetWinner() {
    ThrowIfReadOnly();
    players_.SetWinner(*this);
    return *this;
}

void WordPuzzleGameBuilder::PlayerBuilder::Build(WordPuzzleGame& game) {
    ThrowIfReadOnly();
    // Closed before the work starts, so a failure part-way leaves this builder finalized.
    readOnly_ = true;
    // Builder and player are matched by index, which the count check in PlayersBuilder::Build
    // makes valid.
    WordPuzzlePlayer& player = game.Players()[index_];
    for (const auto& text : extraWords_) {
        WordPuzzleGameExtraWord* extraWord = nullptr;
        if (!game.ExtraWords().TryGetValue(text, extraWord)) {
            throw InvalidOperationException("Unable to get extra word `" + text + "` to reveal.");
        }
        if (!player.TryRevealExtraWord(*extraWord)) {
            throw InvalidOperationException("Unable to reveal extra word `" + text + "`.");
        }
    }
    // Written after the reveals, here and in PlayersBuilder::Build, so the saved score and streak
    // stand whatever the reveals did to them.
    player.SetUid(uid_);
    player.SetName(name_);
    player.SetScore(score_);
    player.SetStreak(streak_);
}

// ---- players ----

void WordPuzzleGameBuilder::PlayersBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The current instance of the player builder is finalized");
    }
}

void WordPuzzleGameBuilder::PlayersBuilder::RequireOwn(const PlayerBuilder& player) const {
    // The index alone proves nothing, since the first player of another game builder also has
    // index 0; the address comparison tells them apart. The bounds come first to keep the lookup
    // inside the list.
    const auto index = player.Index();
    if (index < 0 || index >= Count() || players_[static_cast<std::size_t>(index)].get() != &player) {
        throw ArgumentException("The player builder belongs to another game builder.", "player");
    }
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::PlayersBuilder::AddPlayer() {
    ThrowIfReadOnly();
    // Count() is read before the list grows, so the first player gets index 0 and the second 1.
    // Holding the builders by pointer keeps returned references valid when the list reallocates.
    players_.push_back(std::make_unique<PlayerBuilder>(*this, Count()));
    return *players_.back();
}

void WordPuzzleGameBuilder::PlayersBuilder::SetActive(const PlayerBuilder& player) {
    ThrowIfReadOnly();
    RequireOwn(player);
    activePlayerIndex_ = player.Index();
}

void WordPuzzleGameBuilder::PlayersBuilder::SetWinner(const PlayerBuilder& player) {
    ThrowIfReadOnly();
    RequireOwn(player);
    winnerIndex_ = player.Index();
}

void WordPuzzleGameBuilder::PlayersBuilder::RevealCell(const PlayerBuilder& player, std::int32_t x, std::int32_t y) {
    ThrowIfReadOnly();
    RequireOwn(player);
    if (x < 0 || x >= gridSize_.X) {
        throw ArgumentOutOfRangeException("x", "The column " + std::to_string(x) + " is off the board of " +
                                                   std::to_string(gridSize_.X) + " columns.");
    }
    if (y < 0 || y >= gridSize_.Y) {
        throw ArgumentOutOfRangeException("y", "The row " + std::to_string(y) + " is off the board of " +
                                                   std::to_string(gridSize_.Y) + " rows.");
    }
    // Numbers the cells row by row: on a board 10 columns wide, (3, 2) gives 3 + 2 * 10 = 23. The
    // bounds above make the number unique per cell, and the 64-bit product cannot overflow.
    const std::int64_t key = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * gridSize_.X;
    const auto [it, added] = cellOwners_.try_emplace(key, player.Index());
    if (!added) {
        // The same player may name a cell twice without effect, but a second player's claim fails.
        // Returning early keeps the cell out of cells_ a second time, where Build would try to
        // reveal it again.
        if (it->second != player.Index()) {
            throw InvalidOperationException("The cell " + Position(x, y) + " is already marked as revealed by player " +
                                            std::to_string(it->second));
        }
        return;
    }
    cells_.emplace_back(IntVector2{x, y}, player.Index());
}

void WordPuzzleGameBuilder::PlayersBuilder::RevealWord(const PlayerBuilder& player, const std::string& word) {
    ThrowIfReadOnly();
    RequireOwn(player);
    // Works like RevealCell, keyed by the word's text: a repeat by the owner is ignored and a
    // claim by another player fails. Whether the level has the word at all is found out in Build.
    const auto [it, added] = wordOwners_.try_emplace(word, player.Index());
    if (!added) {
        if (it->second != player.Index()) {
            throw InvalidOperationException("The word `" + word + "` is already marked as revealed by player " +
                                            std::to_string(it->second));
        }
        return;
    }
    words_.emplace_back(word, player.Index());
}

void WordPuzzleGameBuilder::PlayersBuilder::Build(WordPuzzleGame& game) {
    ThrowIfReadOnly();
    // Finalized before the checks, so the claims cannot be replayed after a failure; BuildGame
    // keeps that failure for later calls.
    readOnly_ = true;
    // The checks up to the first reveal compare the game with this builder, because the stored
    // indices are used directly below to pick the game's players.
    if (game.Players().Count() != Count()) {
        throw InvalidOperationException("Not synchronized model. The players count in game is different from the "
                                        "builder.");
    }
    const WordPuzzlePlayer* active = game.ActivePlayer();
    // -1 means that no player was marked, and then the game must have no active player either. The
    // winner is checked by the same rule.
    if (activePlayerIndex_ == -1) {
        if (active != nullptr) {
            throw InvalidOperationException("Active player should be absent but received " +
                                            std::to_string(active->Index()));
        }
    } else if (active == nullptr || active->Index() != activePlayerIndex_) {
        throw InvalidOperationException("Expected active player to be " + std::to_string(activePlayerIndex_) +
                                        " but received " + (active ? std::to_string(active->Index()) : ""));
    }
    const WordPuzzlePlayer* winner = game.Winner();
    if (winnerIndex_ == -1) {
        if (winner != nullptr) {
            throw InvalidOperationException("Winner player should be absent but received " +
                                            std::to_string(winner->Index()));
        }
    } else if (winner == nullptr || winner->Index() != winnerIndex_) {
        throw InvalidOperationException("Expected winner to be " + std::to_string(winnerIndex_) + " but received " +
                                        (winner ? std::to_string(winner->Index()) : ""));
    }
    // Claims are replayed in the order they were made. A failure can leave earlier cells revealed,
    // but BuildGame then drops the game instead of returning it.
    for (const auto& [position, playerIndex] : cells_) {
        WordPuzzleCell* cell = game.Grid().GetCellAt(position.X, position.Y);
        if (cell == nullptr) {
            throw InvalidOperationException("Unable to get cell at " + Position(position.X, position.Y) +
                                            " to reveal.");
        }
        if (!cell->TryReveal(&game.Players()[playerIndex])) {
            throw InvalidOperationException("Unable to reveal cell at " + Position(position.X, position.Y));
        }
    }
    for (const auto& [text, playerIndex] : words_) {
        WordPuzzleGameWord* word = nullptr;
        if (!game.Words().TryGetValue(text, word)) {
            throw InvalidOperationException("Unable to get word `" + text + "` to reveal.");
        }
        if (!game.Players()[playerIndex].TryRevealWord(*word, true)) {
            throw InvalidOperationException("Unable to reveal word at `" + text + "`.");
        }
    }
    // Runs last, so every player's name, score and streak are set after the cells and words of all
    // players are revealed.
    for (const auto& player : players_) {
        player->Build(game);
    }
}

// ---- history ----

void WordPuzzleGameBuilder::HistoryMoveBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The current instance of moves builder is finalized");
    }
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetTurnId(std::int32_t turnId) {
    ThrowIfReadOnly();
    RequireNotNegative(turnId, "turnId");
    turnId_ = turnId;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetTimestamp(UtcTime timestamp) {
    ThrowIfReadOnly();
    // There is no default: MakeMove fails for a move whose timestamp was not set.
    timestamp_ = timestamp;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetWordInput(const std::string& word, std::string playerId,
                                                        TriggerPtr trigger) {
    ThrowIfReadOnly();
    RequireText(word, "word");
    RequireTrigger(trigger);
    // Replaces any input set before, so of the four input setters the last one called decides what
    // the move played.
    input_.emplace(std::move(playerId), word, std::move(trigger));
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetCellsInput(std::vector<IntVector2> cells, std::string playerId,
                                                         TriggerPtr trigger) {
    ThrowIfReadOnly();
    RequireTrigger(trigger);
    // Off-board positions are not noticed here, because the grid is first given to MakeMove, which
    // checks them. An empty list is accepted.
    input_.emplace(std::move(playerId), std::move(cells), std::move(trigger));
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetWinInput(std::string playerId,
                                                                                                  TriggerPtr trigger) {
    ThrowIfReadOnly();
    RequireTrigger(trigger);
    input_.emplace(std::move(playerId), WordPuzzleInputType::Win, std::move(trigger));
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetLoseInput(std::string playerId,
                                                                                                   TriggerPtr trigger) {
    ThrowIfReadOnly();
    RequireTrigger(trigger);
    input_.emplace(std::move(playerId), WordPuzzleInputType::Lose, std::move(trigger));
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetStatus(WordPuzzleMoveResultStatus status) {
    ThrowIfReadOnly();
    if (!IsDefined(status)) {
        throw ArgumentException("The value " + std::to_string(static_cast<std::int32_t>(status)) +
                                    " is not a move result status.",
                                "status");
    }
    status_ = status;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetGameState(WordPuzzleGameStatus gameState) {
    ThrowIfReadOnly();
    if (!IsDefined(gameState)) {
        throw ArgumentException("The value " + std::to_string(static_cast<std::int32_t>(gameState)) +
                                    " is not a game status.",
                                "gameState");
    }
    gameState_ = gameState;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetCellsRevealed(std::vector<IntVector2> cells) {
    ThrowIfReadOnly();
    // A move that opened no cells is described by not calling this setter. A second call replaces
    // the whole list.
    if (cells.empty()) {
        throw ArgumentException("The list cannot be empty.", "cellsRevealed");
    }
    cellsRevealed_ = std::move(cells);
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetWordsRevealed(std::vector<std::string> words) {
    ThrowIfReadOnly();
    if (words.empty()) {
        throw ArgumentException("The list cannot be empty.", "wordsRevealed");
    }
    wordsRevealed_ = std::move(words);
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetStreak(std::int32_t streak) {
    ThrowIfReadOnly();
    RequireNotNegative(streak, "streak");
    streak_ = streak;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetScore(std::int32_t score) {
    ThrowIfReadOnly();
    RequireNotNegative(score, "score");
    score_ = score;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryMoveBuilder::SetWord(const std::string& word) {
    ThrowIfReadOnly();
    RequireText(word, "word");
    // Kept as text and resolved in MakeMove, where a word that is not on the board fails with a
    // KeyNotFoundException.
    word_ = word;
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder&
WordPuzzleGameBuilder::HistoryMoveBuilder::SetExtraWord(const std::string& extraWord) {
    ThrowIfReadOnly();
    RequireText(extraWord, "extraWord");
    extraWord_ = extraWord;
    return *this;
}

namespace {

template <class TWord> TWord* RequireWord(const WordMap<TWord>& words, const std::string& text) {
    // The finished moves keep the pointer found here, which works because the game later takes
    // over the same map rather than a copy of it.
    TWord* word = words.Find(text);
    if (word == nullptr) {
        throw KeyNotFoundException("The given key '" + text + "' was not present in the dictionary.");
    }
    return word;
}

} // namespace

WordPuzzleGame::MovePtr
WordPuzzleGameBuilder::HistoryMoveBuilder::Build(const std::string& gameId, WordPuzzleGrid& grid,
                                                 const WordMap<WordPuzzleGameWord>& words,
                                                 const WordMap<WordPuzzleGameExtraWord>& extraWords) {
    ThrowIfReadOnly();
    // The move is made before the builder closes, so a refused move can still be corrected and
    // built again.
    auto built = MakeMove(gameId, grid, words, extraWords);
    readOnly_ = true;
    return built;
}

WordPuzzleGame::MovePtr
WordPuzzleGameBuilder::HistoryMoveBuilder::MakeMove(const std::string& gameId, WordPuzzleGrid& grid,
                                                    const WordMap<WordPuzzleGameWord>& words,
                                                    const WordMap<WordPuzzleGameExtraWord>& extraWords) const {
    // Shared by the error messages, as in "The input of the move 3 is not set."
    const std::string move = " of the move " + std::to_string(moveId_);
    // A restored move must point at real cells: a position off the board is refused rather than kept as an
    // empty entry that later readers would follow.
    WordPuzzleMoveResult::CellList cells;
    cells.reserve(cellsRevealed_.size());
    for (const auto& position : cellsRevealed_) {
        WordPuzzleCell* cell = grid.GetCellAt(position.X, position.Y);
        if (cell == nullptr) {
            throw InvalidOperationException("Unable to get cell at " + Position(position.X, position.Y) + move + ".");
        }
        cells.push_back(cell);
    }
    if (!input_) {
        throw InvalidOperationException("The input" + move + " is not set.");
    }
    // The input keeps plain positions, not cell pointers, so the grid is asked just to prove that
    // they exist.
    for (const auto& position : input_->Cells()) {
        if (grid.GetCellAt(position.X, position.Y) == nullptr) {
            throw InvalidOperationException("The input" + move + " plays the cell " + Position(position.X, position.Y) +
                                            " off the board.");
        }
    }
    WordPuzzleMoveResult::WordList revealedWords;
    revealedWords.reserve(wordsRevealed_.size());
    for (const auto& text : wordsRevealed_) {
        revealedWords.push_back(RequireWord(words, text));
    }
    WordPuzzleGameWord* word = word_ ? RequireWord(words, *word_) : nullptr;
    WordPuzzleGameExtraWord* extraWord = extraWord_ ? RequireWord(extraWords, *extraWord_) : nullptr;
    // No clock is consulted as a substitute: a restored move without its own time is refused.
    if (!timestamp_) {
        throw InvalidOperationException(MissingValue);
    }
    WordPuzzleMoveResult result(status_, gameState_, std::move(cells), std::move(revealedWords), streak_, score_, word,
                                extraWord);
    // The input is copied, not moved, because this method must leave the builder unchanged: a
    // later Build after a refusal makes the moves afresh.
    return std::make_shared<const WordPuzzleMove>(gameId, moveId_, turnId_, *timestamp_, WordPuzzleInput(*input_),
                                                  std::move(result));
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::HistoryBuilder::AddMove() {
    // Ids start at 1 and follow the order of adding: the first move gets 0 + 1 = 1. The returned
    // reference stays valid as the list grows, since the builder is held by pointer.
    moves_.push_back(std::make_unique<HistoryMoveBuilder>(Count() + 1));
    return *moves_.back();
}

std::vector<WordPuzzleGame::MovePtr>
WordPuzzleGameBuilder::HistoryBuilder::Build(const std::string& gameId, WordPuzzleGrid& grid,
                                             const WordMap<WordPuzzleGameWord>& words,
                                             const WordMap<WordPuzzleGameExtraWord>& extraWords) {
    // All moves are made before any builder is closed, so one bad move leaves the whole history
    // open.
    auto moves = MakeMoves(gameId, grid, words, extraWords);
    Finalize();
    return moves;
}

std::vector<WordPuzzleGame::MovePtr>
WordPuzzleGameBuilder::HistoryBuilder::MakeMoves(const std::string& gameId, WordPuzzleGrid& grid,
                                                 const WordMap<WordPuzzleGameWord>& words,
                                                 const WordMap<WordPuzzleGameExtraWord>& extraWords) const {
    std::vector<WordPuzzleGame::MovePtr> moves;
    moves.reserve(moves_.size());
    for (const auto& move : moves_) {
        move->ThrowIfReadOnly();
        moves.push_back(move->MakeMove(gameId, grid, words, extraWords));
    }
    return moves;
}

void WordPuzzleGameBuilder::HistoryBuilder::Finalize() {
    // Kept apart from MakeMoves so that BuildGame can close the moves when the grid is handed over
    // and not earlier.
    for (const auto& move : moves_) {
        move->readOnly_ = true;
    }
}

// ---- plugins ----

void WordPuzzleGameBuilder::PluginsBuilder::Add(PluginPtr plugin) {
    if (!plugin) {
        throw ArgumentNullException("plugin");
    }
    // Both tests come before the sets change, so a refused plugin leaves no trace. Two plugins of
    // one class are refused even when their ids differ.
    if (ids_.contains(plugin->Id())) {
        throw ArgumentException("A plugin with the id `" + plugin->Id() + "` is added already.",
                                "_ids.Contains(plugin.Id)");
    }
    const auto& added = *plugin;
    // typeid of a reference to a polymorphic object gives its actual class, so different plugins
    // behind the same interface type are told apart.
    const std::type_index type(typeid(added));
    if (types_.contains(type)) {
        throw ArgumentException("A plugin of the class " +
                                    Extensions::WordPuzzleGameExtensions::TypeName(typeid(added)) +
                                    " is added already.",
                                "_types.Contains(plugin.GetType())");
    }
    ids_.insert(plugin->Id());
    types_.insert(type);
    plugins_.push_back(std::move(plugin));
}

// ---- game ----

WordPuzzleGameBuilder::WordPuzzleGameBuilder(std::shared_ptr<const WordPuzzleLevel> level,
                                             std::shared_ptr<IRandom> random, std::shared_ptr<const IClock> clock)
    : level_(std::move(level)), random_(std::move(random)), clock_(std::move(clock)) {
    // Must precede the grid and the word maps below, which read the level.
    if (!level_) {
        throw ArgumentNullException("level");
    }
    // Filled in before the grid is made, so that the grid and the game share one generator. The
    // clock gets no such default here and is passed on as given.
    if (!random_) {
        random_ = CreateEntropySeededRandom();
    }
    grid_ = std::make_unique<WordPuzzleGrid>(level_->GridCx(), level_->GridCy(), random_);
    words_ = std::make_unique<WordMap<WordPuzzleGameWord>>(level_->WordComparer(), level_->Words().Words().size());
    extraWords_ =
        std::make_unique<WordMap<WordPuzzleGameExtraWord>>(level_->WordComparer(), level_->ExtraWords().Words().size());
    // Laid now instead of in Build, so a level with two words of one axis through a cell fails at
    // construction, and the history has cells and words to point at.
    WordPuzzleGame::LayWords(*level_, *grid_, *words_, *extraWords_);
}

WordPuzzleGameBuilder::~WordPuzzleGameBuilder() = default;

void WordPuzzleGameBuilder::ThrowIfReadOnly() const {
    if (readOnly_) {
        throw InvalidOperationException("The instance is read-only.");
    }
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetId(std::string id) {
    ThrowIfReadOnly();
    RequireText(id, "id");
    id_ = std::move(id);
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetStatus(WordPuzzleGameStatus status) {
    ThrowIfReadOnly();
    // None is refused by name, so it cannot pass even if its number lies within the defined range.
    if (status == WordPuzzleGameStatus::None || !IsDefined(status)) {
        throw ArgumentException("The value " + std::to_string(static_cast<std::int32_t>(status)) +
                                    " is not a status a game can have.",
                                "status");
    }
    status_ = status;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetTurnId(std::int32_t turnId) {
    ThrowIfReadOnly();
    RequireNotNegative(turnId, "turnId");
    turnId_ = turnId;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetMaxTurns(std::int32_t maxTurns) {
    ThrowIfReadOnly();
    RequireNotNegative(maxTurns, "maxTurns");
    maxTurns_ = maxTurns;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetCreateTime(UtcTime createTime) {
    ThrowIfReadOnly();
    // Of the four times this is the one Build requires; the others fall back to the minimum date.
    RequireTime(createTime, "createTime");
    createTime_ = createTime;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetStartTime(UtcTime startTime) {
    ThrowIfReadOnly();
    RequireTime(startTime, "startTime");
    startTime_ = startTime;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetEndTime(UtcTime endTime) {
    ThrowIfReadOnly();
    RequireTime(endTime, "endTime");
    endTime_ = endTime;
    return *this;
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::SetExpireTime(UtcTime expireTime) {
    ThrowIfReadOnly();
    RequireTime(expireTime, "expireTime");
    expireTime_ = expireTime;
    return *this;
}

WordPuzzleGameBuilder::PlayerBuilder& WordPuzzleGameBuilder::AddPlayer() {
    ThrowIfReadOnly();
    // Made on first use; without any player, BuildGame keeps the defaults of RestoredState: one
    // player, none active, no winner.
    if (!players_) {
        players_ = std::make_unique<PlayersBuilder>(IntVector2{level_->GridCx(), level_->GridCy()});
    }
    return players_->AddPlayer();
}

WordPuzzleGameBuilder& WordPuzzleGameBuilder::AddPlugin(PluginPtr plugin) {
    ThrowIfReadOnly();
    if (!plugins_) {
        plugins_ = std::make_unique<PluginsBuilder>();
    }
    plugins_->Add(std::move(plugin));
    return *this;
}

WordPuzzleGameBuilder::HistoryMoveBuilder& WordPuzzleGameBuilder::AddHistoryMove() {
    ThrowIfReadOnly();
    if (!history_) {
        history_ = std::make_unique<HistoryBuilder>();
    }
    return history_->AddMove();
}

std::shared_ptr<WordPuzzleGame> WordPuzzleGameBuilder::Build() {
    // Tested before the read-only check, because a failed build also sets readOnly_ and that
    // message would hide the real cause. After a successful build the check below refuses a second
    // one.
    if (buildFailure_) {
        std::rethrow_exception(buildFailure_);
    }
    ThrowIfReadOnly();
    return BuildGame();
}

std::shared_ptr<WordPuzzleGame> WordPuzzleGameBuilder::BuildGame() {
    WordPuzzleGame::RestoredState state;
    // The id is fixed first because the history's moves carry it too. With no id set, an attempt
    // that is refused below and then repeated gets a newly generated one.
    state.Id = id_ ? *id_ : HashUtility::GenerateHash32();
    if (players_) {
        state.PlayerCount = players_->Count();
        state.ActivePlayerIndex = players_->ActivePlayerIndex();
        state.WinnerIndex = players_->WinnerIndex();
    }
    if (plugins_) {
        state.Plugins = plugins_->Plugins();
    }
    // Up to the making of the game nothing is used up: a piece refused here leaves every builder open, so the
    // next Build fails the same way.
    if (history_) {
        // Must run before the grid and words are moved out further down; it reads them and points
        // the moves at their cells and words.
        state.History = history_->MakeMoves(state.Id, *grid_, *words_, *extraWords_);
    }
    if (!createTime_) {
        throw InvalidOperationException(MissingValue);
    }
    state.CreateTime = *createTime_;
    // A time left out becomes the minimum date, which stands for not set.
    state.StartTime = startTime_.value_or(WordPuzzleGame::MinDate());
    state.EndTime = endTime_.value_or(WordPuzzleGame::MinDate());
    state.ExpireTime = expireTime_.value_or(WordPuzzleGame::MinDate());
    state.Random = random_;
    state.Clock = clock_;
    state.Level = level_;
    state.Grid = std::move(grid_);
    state.Words = std::move(words_);
    state.ExtraWords = std::move(extraWords_);
    state.Status = status_;
    state.TurnId = turnId_;
    state.MaxTurns = maxTurns_;
    // From here on the builder's grid and words belong to the game: whatever happens next, it is used up, and
    // a failure is kept to be raised again by every later Build.
    readOnly_ = true;
    if (history_) {
        history_->Finalize();
    }
    try {
        // Restore tells the plugins nothing; OnGameCreated is sent below, once the players hold
        // their cells and words.
        auto game = WordPuzzleGame::Restore(std::move(state));
        if (players_) {
            players_->Build(*game);
        }
        // Comes last so that a plugin called here finds the players, scores and history in place.
        // A failure raised from this call also uses up the builder, and the game is not returned.
        WordPuzzleGamePluginsExtensions::ForEachPlugin(*game,
                                                       [&](IWordPuzzlePlugin& plugin) { plugin.OnGameCreated(*game); });
        return game;
    } catch (...) {
        // Keeps the exception for later calls, while the bare throw passes the same one to this
        // caller.
        buildFailure_ = std::current_exception();
        throw;
    }
}

} // namespace Corvella::WordPuzzle
