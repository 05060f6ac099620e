/*
 * Runs a word puzzle game from its creation or restoring, through its moves, to its completion.
 * Words played and cells chosen end up in RevealCellsStep or PlainResult, which first end the turn
 * if the move costs one, then test for completion, then record the move; moves refused with
 * InvalidInput or InvalidState are not recorded. Plugins hear of creation, start, moves and
 * completion. Their exceptions are gathered on the way and thrown together at the end, when the
 * state has already changed.
 */
#include "puzzle/engine/WordPuzzleGame.h"

#include "puzzle/engine/WordUtility.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::WordPuzzle {

using Status = WordPuzzleMoveResultStatus;

// ---- players and word collections ----

WordPuzzlePlayer& WordPuzzlePlayerCollection::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        throw ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return *(*players_)[static_cast<std::size_t>(index)];
}

bool WordPuzzlePlayerCollection::Contains(const WordPuzzlePlayer* player) const {
    for (const auto& own : *players_) {
        if (own.get() == player) {
            // A null player is never contained, even if the list itself held a null entry.
            return player != nullptr;
        }
    }
    return false;
}

std::int32_t WordPuzzleGame::WordCollection::UnrevealedCount() const {
    std::int32_t count = 0;
    for (const auto& word : *this) {
        count += word.IsRevealed() ? 0 : 1;
    }
    return count;
}

bool WordPuzzleGame::WordCollection::TryGetRandomUnrevealedWord(Word*& word) const {
    return TryGetRandomWord([](const Word& w) { return !w.IsRevealed(); }, word);
}

WordPuzzleGame::Word* WordPuzzleGame::WordCollection::GetRandomUnrevealedWord() const {
    // The bool of the draw is dropped: the null set here is what the caller gets when the draw
    // assigns no word.
    Word* word = nullptr;
    TryGetRandomUnrevealedWord(word);
    return word;
}

bool WordPuzzleGame::WordCollection::TryGetRandomRevealedWord(Word*& word) const {
    return TryGetRandomWord([](const Word& w) { return w.IsRevealed(); }, word);
}

std::vector<WordPuzzleGame::Word*> WordPuzzleGame::WordCollection::GetRevealedWords() const {
    // The list is a snapshot of pointers to the game's own words; a word revealed later does not
    // enter it.
    std::vector<Word*> result;
    for (auto& word : *this) {
        if (word.IsRevealed()) {
            result.push_back(&word);
        }
    }
    return result;
}

std::vector<WordPuzzleGame::Word*> WordPuzzleGame::WordCollection::GetUnrevealedWords() const {
    std::vector<Word*> result;
    for (auto& word : *this) {
        if (!word.IsRevealed()) {
            result.push_back(&word);
        }
    }
    return result;
}

// ---- construction ----

namespace {

// Passes the level through so that it can be checked inside an initializer list, before anything
// dereferences it.
std::shared_ptr<const WordPuzzleLevel> RequireLevel(std::shared_ptr<const WordPuzzleLevel> level) {
    if (!level) {
        throw ArgumentNullException("level");
    }
    return level;
}

std::shared_ptr<IRandom> OrEntropy(std::shared_ptr<IRandom> random) {
    return random ? std::move(random) : CreateEntropySeededRandom();
}

std::shared_ptr<const IClock> OrSystemClock(std::shared_ptr<const IClock> clock) {
    return clock ? std::move(clock) : SystemClock::Shared();
}

} // namespace

// Fills the grid and both word maps from the level. Board words are tied to their cells in both
// directions: the cell learns its word through SetWord and the word its cell through AddCell.
// Extra words have no place on the board and go into their map only.
void WordPuzzleGame::LayWords(const WordPuzzleLevel& level, WordPuzzleGrid& grid, WordMap<Word>& words,
                              WordMap<ExtraWord>& extraWords) {
    for (const auto& entry : level.Words().Words()) {
        auto word = std::make_shared<Word>(entry.second);
        Word& gameWord = *word;
        words.Add(level.Words().Words(), entry, std::move(word));
        // The word remembers its place in the map, which is also its place among the level's words
        // because both are walked in the same order. RevealWord uses it to find the level's entry
        // without a search.
        gameWord.SetEntryIndex(words.size() - 1);
        const auto& positions = entry.second->Cells();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            WordPuzzleCell* cell = grid.GetCellAt(positions[i].X, positions[i].Y);
            if (cell == nullptr) {
                throw InvalidOperationException("The level places a letter of `" + entry.first +
                                                "` outside the board.");
            }
            // SetWord refuses a second word of the same axis, so two horizontal words that overlap
            // in a cell make the construction fail, while a horizontal and a vertical one may
            // cross there.
            cell->SetWord(gameWord, static_cast<std::int32_t>(i));
            gameWord.AddCell(*cell);
        }
    }
    for (const auto& entry : level.ExtraWords().Words()) {
        extraWords.Add(level.ExtraWords().Words(), entry, std::make_shared<ExtraWord>(entry.second));
    }
}

// The grid, the maps and the views are built from level_ and random_, so those members have to be
// declared ahead of them in the class: members are initialized in declaration order, whatever the
// order written here.
WordPuzzleGame::WordPuzzleGame(Key, std::shared_ptr<const WordPuzzleLevel> level, std::string id,
                               std::shared_ptr<IRandom> random, std::shared_ptr<const IClock> clock)
    : id_(id.empty() ? HashUtility::GenerateHash32() : std::move(id)), random_(OrEntropy(std::move(random))),
      clock_(OrSystemClock(std::move(clock))), level_(RequireLevel(std::move(level))),
      grid_(std::make_unique<WordPuzzleGrid>(level_->GridCx(), level_->GridCy(), random_)),
      words_(std::make_unique<WordMap<Word>>(level_->WordComparer(), level_->Words().Words().size())),
      extraWords_(std::make_unique<WordMap<ExtraWord>>(level_->WordComparer(), level_->ExtraWords().Words().size())),
      wordsView_(*words_, random_), extraWordsView_(*extraWords_, random_), playersView_(players_) {
    maxTurns_ = level_->MovesLimit();
    createTime_ = clock_->UtcNow();
    history_.reserve(MovesPerBlock);
    NewMoveBlock();
    // The words must be laid before RevealStartLetters runs, as that looks only at positions and
    // would otherwise reveal cells that have no letter yet.
    LayWords(*level_, *grid_, *words_, *extraWords_);
    players_.push_back(std::make_unique<WordPuzzlePlayer>(*this, 0, level_->WordComparer()));
    RevealStartLetters();
}

// Takes over a state that Restore has checked; the dereferences and index lookups here rely on
// that. Players are made anew from their count, and winner and active player are found by index,
// with a negative index for none. No move block is made here, so RecordMove makes one at the first
// new move.
WordPuzzleGame::WordPuzzleGame(Key, RestoredState&& state)
    : id_(std::move(state.Id)), random_(OrEntropy(std::move(state.Random))),
      clock_(OrSystemClock(std::move(state.Clock))), level_(std::move(state.Level)), grid_(std::move(state.Grid)),
      words_(std::move(state.Words)), extraWords_(std::move(state.ExtraWords)), wordsView_(*words_, random_),
      extraWordsView_(*extraWords_, random_), playersView_(players_), history_(std::move(state.History)),
      plugins_(std::move(state.Plugins)), status_(state.Status), createTime_(state.CreateTime),
      startTime_(state.StartTime), endTime_(state.EndTime), expireTime_(state.ExpireTime), turnId_(state.TurnId),
      maxTurns_(state.MaxTurns) {
    players_.reserve(static_cast<std::size_t>(state.PlayerCount));
    for (std::int32_t i = 0; i < state.PlayerCount; ++i) {
        players_.push_back(std::make_unique<WordPuzzlePlayer>(*this, i, level_->WordComparer()));
    }
    winner_ = state.WinnerIndex >= 0 ? players_[static_cast<std::size_t>(state.WinnerIndex)].get() : nullptr;
    activePlayer_ =
        state.ActivePlayerIndex >= 0 ? players_[static_cast<std::size_t>(state.ActivePlayerIndex)].get() : nullptr;
    // New moves go on from the highest id in the history: after moves 1, 2 and 5 the next one gets
    // 6. A null entry counts as 0.
    for (const auto& move : history_) {
        moveId_ = std::max(moveId_, move ? move->Id() : 0);
    }
    // Cells that the restored grid already shows keep their owner, since TryReveal leaves a
    // revealed cell alone.
    RevealStartLetters();
}

WordPuzzleGame::~WordPuzzleGame() = default;

std::shared_ptr<WordPuzzleGame> WordPuzzleGame::Create(std::shared_ptr<const WordPuzzleLevel> level,
                                                       std::vector<PluginPtr> plugins, std::string gameId,
                                                       std::shared_ptr<IRandom> random,
                                                       std::shared_ptr<const IClock> clock) {
    auto game = std::make_shared<WordPuzzleGame>(Key{}, RequireLevel(std::move(level)), std::move(gameId),
                                                 std::move(random), std::move(clock));
    // The plugins are set only after the constructor has run, so none of them sees a half-built
    // game. If one throws in OnGameCreated, the others are still told, but the caller gets an
    // AggregateException and no game.
    game->plugins_ = WordPuzzleGamePluginsCollection(std::move(plugins));
    Errors errors;
    game->TellPlugins([&](IWordPuzzlePlugin& plugin) { plugin.OnGameCreated(*game); }, errors);
    ThrowIfAny(errors);
    return game;
}

// Checks everything the constructor relies on before the state is moved into it. The null checks
// come before the size checks that dereference the grid and level, and the player count comes
// before the indexes measured against it.
std::shared_ptr<WordPuzzleGame> WordPuzzleGame::Restore(RestoredState state) {
    if (state.Id.empty()) {
        throw ArgumentException("The game id cannot be empty.", "id");
    }
    if (!state.Level) {
        throw ArgumentNullException("level");
    }
    if (!state.Grid) {
        throw ArgumentNullException("grid");
    }
    if (state.Grid->Cx() != state.Level->GridCx()) {
        throw ArgumentException("The grid's width must equal the level's.", "grid.Cx");
    }
    if (state.Grid->Cy() != state.Level->GridCy()) {
        throw ArgumentException("The grid's height must equal the level's.", "grid.Cy");
    }
    if (!state.Words) {
        throw ArgumentNullException("words");
    }
    if (!state.ExtraWords) {
        throw ArgumentNullException("extraWords");
    }
    if (state.PlayerCount < 1) {
        throw ArgumentOutOfRangeException("playerCount", "Must be greater than 0.");
    }
    // With 2 players the indexes -1, 0 and 1 pass, where -1 means there is no such player; 2 would
    // read past the player list.
    if (state.WinnerIndex < -1 || state.WinnerIndex >= state.PlayerCount) {
        throw ArgumentOutOfRangeException("winnerIndex");
    }
    if (state.ActivePlayerIndex < -1 || state.ActivePlayerIndex >= state.PlayerCount) {
        throw ArgumentOutOfRangeException("activePlayerIndex");
    }
    return std::make_shared<WordPuzzleGame>(Key{}, std::move(state));
}

// Shows the level's starting letters without an owner and without recording a move or telling
// plugins. It can run again on a restored board, and a crossing cell named by both of its words is
// simply revealed once.
void WordPuzzleGame::RevealStartLetters() {
    for (const auto& word : level_->Words()) {
        for (const std::int32_t index : word.RevealedLetters()) {
            if (index < 0 || static_cast<std::size_t>(index) >= word.Cells().size()) {
                continue; // the builder refuses such indexes; a hand-made level is not trusted
            }
            const auto& position = word.Cells()[static_cast<std::size_t>(index)];
            if (WordPuzzleCell* cell = grid_->GetCellAt(position.X, position.Y)) {
                cell->TryReveal(nullptr);
            }
        }
    }
}

// ---- plugins ----

template <class Call> void WordPuzzleGame::TellPlugins(Call&& call, Errors& errors) {
    for (const auto& plugin : plugins_) {
        // The try sits inside the loop so that a throwing plugin does not keep the later ones from
        // being told. The exceptions wait in errors until the public method calls ThrowIfAny.
        try {
            call(*plugin);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
}

void WordPuzzleGame::ThrowIfAny(Errors& errors) {
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

// ---- life steps ----

void WordPuzzleGame::Start(std::int32_t playerIndex) {
    if (status_ != WordPuzzleGameStatus::Created) {
        throw InvalidOperationException();
    }
    if (playerIndex < 0 || playerIndex >= static_cast<std::int32_t>(players_.size())) {
        throw ArgumentOutOfRangeException("playerIndex");
    }
    // The state is complete before the plugins are told, so OnGameStarted sees a running game. An
    // exception from a plugin does not undo the start: the game stays Started, and a second call
    // to Start fails.
    activePlayer_ = players_[static_cast<std::size_t>(playerIndex)].get();
    status_ = WordPuzzleGameStatus::Started;
    startTime_ = clock_->UtcNow();
    // A timeout of zero or less stores MinDate instead of a time after the start. The cast turns
    // the timeout into the clock's own unit.
    expireTime_ = rules_.Timeout.count() <= 0
                      ? MinDate()
                      : startTime_ + std::chrono::duration_cast<UtcTime::duration>(rules_.Timeout);
    Errors errors;
    TellPlugins([&](IWordPuzzlePlugin& plugin) { plugin.OnGameStarted(*this); }, errors);
    ThrowIfAny(errors);
}

// Sets the turn limit, where 0 means no limit. A lower limit does not complete the game at once;
// UpdateWinStatus applies it when the next move is recorded.
void WordPuzzleGame::SetMaxTurns(std::int32_t value) {
    if (value < 0) {
        throw ArgumentOutOfRangeException("MaxTurns", "Must be at least 0.");
    }
    if (value == maxTurns_) {
        return;
    }
    const bool larger = value > maxTurns_;
    maxTurns_ = value;
    // A game that ended at the limit with letters still hidden can go on: completed at limit 10
    // and raised to 12, it is Started again and its end time is cleared. A fully revealed board
    // stays completed.
    if (larger && status_ == WordPuzzleGameStatus::Completed && !grid_->IsRevealed()) {
        endTime_ = MinDate();
        status_ = WordPuzzleGameStatus::Started;
    }
}

const std::shared_ptr<const Corvella::Funnel>& WordPuzzleGame::Funnel() {
    // Built at the first call and kept, so later calls return a reference to the same pointer.
    if (!funnel_) {
        funnel_ = Corvella::Funnel::CreateExplicit(id_, std::nullopt, std::nullopt, std::string(Tag));
    }
    return funnel_;
}

// ---- moves ----

WordPuzzleMoveResult WordPuzzleGame::PlayWord(std::string_view word) {
    if (activePlayer_ == nullptr) {
        // The length is looked at first, so a word that is too short answers InvalidInput even
        // when nobody is active, just as it does with a player.
        if (WordUtility::Utf16Length(word) < 3) {
            return WordPuzzleMoveResult(Status::InvalidInput, status_, nullptr);
        }
        return WordPuzzleMoveResult(Status::InvalidState, status_, 0, 0, nullptr, nullptr);
    }
    return PlayWord(word, *activePlayer_);
}

WordPuzzleMoveResult WordPuzzleGame::PlayWord(std::string_view word, WordPuzzlePlayer& player) {
    // The minimum counts UTF-16 units. A malformed text can never be a word and is refused like a short one.
    // An ASCII text is well formed and has one unit per byte.
    const bool ascii = WordUtility::IsAscii(word);
    if ((ascii ? word.size() : static_cast<std::size_t>(WordUtility::Utf16Length(word))) < 3 ||
        (!ascii && !Globalization::Unicode::IsValidUtf8(word))) {
        return WordPuzzleMoveResult(Status::InvalidInput, status_, &player);
    }
    // Comes before any lookup, so a word from a player whose turn it is not changes nothing, not
    // even the streak.
    if (!IsActive(player)) {
        return WordPuzzleMoveResult(Status::InvalidState, status_, &player);
    }
    // The trigger of a played word holds nothing: every move shares one, which lives as long as the program
    // (so its pointers need no count).
    static const TriggerPtr trigger(TriggerPtr{}, new WordPuzzlePlayWordTrigger());
    Errors errors;
    // The lambda is called on the spot so that each branch can simply return its result, while
    // plugin exceptions are still thrown in one place below. By then the move is in the history,
    // although the caller gets no result.
    auto result = [&] {
        // The board words and the extra words share the level's comparer: the played word is folded at most
        // once between them (see WordMap).
        if (Word* boardWord = words_->Find(word)) {
            // The board is searched first, so a word in both maps counts as a board word. Passing
            // true asks for a turn to be spent, which happens only if the word reveals at least
            // one cell.
            return RevealWord(*boardWord, player, trigger, true, errors);
        }
        if (ExtraWord* extraWord = extraWords_->Find(word)) {
            return RevealExtraWord(*extraWord, player, trigger, rules_.ExtraWordsConsumeMoves, errors);
        }
        // The streak is cleared before PlainResult reads it, so the result of a wrong word carries
        // streak 0. A wrong word always costs a turn.
        player.SetStreak(0);
        return PlainResult(WordPuzzleInput(player.SharedUid(), std::string(word), trigger), player, Status::WrongWord,
                           nullptr, nullptr, true, errors);
    }();
    ThrowIfAny(errors);
    return result;
}

WordPuzzleMoveResult WordPuzzleGame::RevealCells(const std::vector<WordPuzzleCell*>& cells, TriggerPtr trigger) {
    if (activePlayer_ == nullptr) {
        // With no active player every move answers InvalidState, after the argument checks.
        for (const auto* cell : cells) {
            if (cell == nullptr) {
                throw ArgumentNullException("cells");
            }
        }
        if (!trigger) {
            throw ArgumentNullException("trigger");
        }
        return WordPuzzleMoveResult(Status::InvalidState, status_, 0, 0, nullptr, nullptr);
    }
    return RevealCells(cells, *activePlayer_, std::move(trigger));
}

WordPuzzleMoveResult WordPuzzleGame::RevealCells(const std::vector<WordPuzzleCell*>& cells, WordPuzzlePlayer& player,
                                                 TriggerPtr trigger) {
    for (const auto* cell : cells) {
        if (cell == nullptr) {
            throw ArgumentNullException("cells");
        }
        // The index is range-checked before it is used on the grid. Comparing addresses then
        // refuses a cell of another game, which could well have the same index.
        const auto index = cell->Index();
        if (index < 0 || index >= grid_->Count() || &(*grid_)[index] != cell) {
            throw ArgumentException("A cell does not belong to this game's board.", "cells");
        }
    }
    if (!trigger) {
        throw ArgumentNullException("trigger");
    }
    if (!IsActive(player)) {
        return WordPuzzleMoveResult(Status::InvalidState, status_, &player);
    }
    // Worked out here because the trigger is moved into the input below. Only a booster trigger
    // can cost a turn, and only if the rules say so.
    const bool endOfTurn =
        dynamic_cast<const WordPuzzleBoosterTrigger*>(trigger.get()) != nullptr && rules_.BoostersConsumeMoves;
    if (cells.empty()) {
        return WordPuzzleMoveResult(Status::InvalidInput, status_, &player);
    }
    std::vector<IntVector2> positions;
    positions.reserve(cells.size());
    for (const auto* cell : cells) {
        positions.push_back(IntVector2{cell->X(), cell->Y()});
    }
    Errors errors;
    // Status::None is passed as a placeholder that RevealCellsStep turns into CellsRevealed once
    // at least one cell was newly shown.
    auto result = RevealCellsStep(WordPuzzleInput(player.SharedUid(), std::move(positions), std::move(trigger)), player,
                                  Status::None, cells, nullptr, endOfTurn, errors);
    ThrowIfAny(errors);
    return result;
}

WordPuzzleMoveResult WordPuzzleGame::RevealWord(Word& word, WordPuzzlePlayer& player, const TriggerPtr& trigger,
                                                bool endOfTurn, Errors& errors) {
    if (!IsActive(player)) {
        return WordPuzzleMoveResult(Status::InvalidState, status_, &player);
    }
    // The move reads the word from the level (which its block keeps alive) when the word is the level's own.
    const auto& levelWords = level_->Words().Words();
    const std::size_t index = word.EntryIndex();
    // An index in range is not enough: a restored word map may hold a different template at that
    // place, and the level would not keep that text alive. Only the very same template object lets
    // the move borrow it.
    const bool levelText =
        index < levelWords.size() &&
        levelWords.begin()[static_cast<std::ptrdiff_t>(index)].second.get() == word.WordTemplatePtr().get();
    WordPuzzleInput input = levelText ? WordPuzzleInput::BorrowingWord(player.SharedUid(), word.WordStr(), trigger)
                                      : WordPuzzleInput(player.SharedUid(), word.WordStr(), trigger);
    // A false answer leads to WordAlreadyFound, which is recorded as a move but costs no turn.
    if (player.TryRevealWord(word, false)) {
        return RevealCellsStep(std::move(input), player, Status::CellsRevealed, word.Cells(), &word, endOfTurn, errors);
    }
    return PlainResult(std::move(input), player, Status::WordAlreadyFound, &word, nullptr, false, errors);
}

WordPuzzleMoveResult WordPuzzleGame::RevealExtraWord(ExtraWord& extraWord, WordPuzzlePlayer& player,
                                                     const TriggerPtr& trigger, bool endOfTurn, Errors& errors) {
    if (!IsActive(player)) {
        return WordPuzzleMoveResult(Status::InvalidState, status_, &player);
    }
    WordPuzzleInput input(player.SharedUid(), extraWord.WordStr(), trigger);
    const bool found = player.TryRevealExtraWord(extraWord);
    // A repeated extra word never costs a turn. A newly found one does so only when the caller
    // asked for it, which PlayWord takes from the rules.
    return PlainResult(std::move(input), player, found ? Status::ExtraWordFound : Status::ExtraWordAlreadyFound,
                       nullptr, &extraWord, found && endOfTurn, errors);
}

WordPuzzleMoveResult WordPuzzleGame::RevealCellsStep(WordPuzzleInput&& input, WordPuzzlePlayer& player,
                                                     WordPuzzleMoveResultStatus status,
                                                     const std::vector<WordPuzzleCell*>& cells, Word* word,
                                                     bool endOfTurn, Errors& errors) {
    // All cells are checked before the first is revealed, so one empty cell refuses the whole
    // request and leaves the board as it was.
    for (const auto* cell : cells) {
        if (cell->IsEmpty()) {
            return WordPuzzleMoveResult(Status::InvalidInput, status_, &player);
        }
    }
    // A word's cells and the words they complete fit the lists' inline room; a larger reveal (a booster's) sizes
    // the cells once, and the words grow as they complete.
    WordPuzzleMoveResult::CellList revealedCells;
    WordPuzzleMoveResult::WordList revealedWords;
    revealedCells.reserve(cells.size());
    for (auto* cell : cells) {
        // Cells already shown are skipped, and so is a cell listed twice: its second TryReveal
        // returns false, and it enters the result once.
        if (!cell->TryReveal(&player)) {
            continue;
        }
        revealedCells.push_back(cell);
        // A crossing cell can finish both of its words, so one reveal may add two words to the
        // list. The null check covers cells with a word on one axis only.
        for (Word* completed : {cell->HorizontalWord(), cell->VerticalWord()}) {
            if (completed != nullptr && completed->RevealedWithCell(*cell)) {
                player.TryRevealWord(*completed, true);
                revealedWords.push_back(completed);
            }
        }
    }
    // When nothing new was shown, the move is still recorded, but with Status::None in place of
    // the status passed in, and without spending a turn.
    if (revealedCells.empty()) {
        return PlainResult(std::move(input), player, Status::None, word, nullptr, false, errors);
    }
    // The order matters. The turn must be counted before UpdateWinStatus compares it with the
    // limit, and the result is built last so that it carries Completed when this very move ends
    // the game.
    if (endOfTurn) {
        EndTurn();
    }
    const UtcTime now = clock_->UtcNow();
    UpdateWinStatus(now, errors);
    return RecordMove(now, std::move(input),
                      WordPuzzleMoveResult(status == Status::None ? Status::CellsRevealed : status, status_,
                                           std::move(revealedCells), std::move(revealedWords), player.Streak(), 0, word,
                                           nullptr),
                      player, errors);
}

WordPuzzleMoveResult WordPuzzleGame::PlainResult(WordPuzzleInput&& input, WordPuzzlePlayer& player,
                                                 WordPuzzleMoveResultStatus status, Word* word, ExtraWord* extraWord,
                                                 bool endOfTurn, Errors& errors) {
    if (endOfTurn) {
        EndTurn();
    }
    // One clock reading serves both the end time and the move's time, so the two are equal for the
    // move that completes the game.
    const UtcTime now = clock_->UtcNow();
    UpdateWinStatus(now, errors);
    return RecordMove(now, std::move(input), WordPuzzleMoveResult(status, status_, player.Streak(), 0, word, extraWord),
                      player, errors);
}

void WordPuzzleGame::EndTurn() {
    if (players_.size() > 1) {
        const std::size_t current = activePlayer_ != nullptr ? static_cast<std::size_t>(activePlayer_->Index()) : 0;
        // The turn goes round in index order: with 3 players, index 2 is followed by (2 + 1) % 3 =
        // 0. A lone player stays active.
        activePlayer_ = players_[(current + 1) % players_.size()].get();
    }
    // The count stops at the largest value, as going past it would be signed overflow.
    if (turnId_ < std::numeric_limits<std::int32_t>::max()) {
        ++turnId_;
    }
}

void WordPuzzleGame::UpdateWinStatus(UtcTime now, Errors& errors) {
    // A completed game is left alone, so its end time is not overwritten and its plugins are not
    // told of the completion again.
    if (status_ != WordPuzzleGameStatus::Started) {
        return;
    }
    // With a limit of 5, the move that raises turnId_ from 4 to 5 completes the game even if
    // letters are still hidden. The plugins are told here before the move itself is in the
    // history.
    if (grid_->IsRevealed() || (maxTurns_ > 0 && turnId_ >= maxTurns_)) {
        status_ = WordPuzzleGameStatus::Completed;
        endTime_ = now;
        TellPlugins([&](IWordPuzzlePlugin& plugin) { plugin.OnGameCompleted(*this); }, errors);
    }
}

WordPuzzleMoveResult WordPuzzleGame::RecordMove(UtcTime now, WordPuzzleInput&& input, WordPuzzleMoveResult&& result,
                                                WordPuzzlePlayer& player, Errors& errors) {
    ++moveId_;
    // A full block is replaced rather than grown, because growing would move its moves and leave
    // the history's pointers dangling. The old block lives on through those pointers.
    if (!moveBlock_ || moveBlock_->moves.size() == moveBlock_->moves.capacity()) {
        NewMoveBlock();
    }
    // The block never grows past its capacity, so the moves in it stay where they are.
    // The moves borrow the block's id: the history's pointers keep their block, and with it the id, alive.
    const WordPuzzleMove* move = &moveBlock_->moves.emplace_back(
        std::shared_ptr<const std::string>(std::shared_ptr<const std::string>{}, moveBlock_->gameId.get()), moveId_,
        turnId_, now, std::move(input), std::move(result));
    // Each history entry points at one move but shares ownership of its whole block. It is added
    // before OnMove is sent, so a plugin finds the new move in the history.
    history_.push_back(MovePtr(moveBlock_, move));
    TellPlugins([&](IWordPuzzlePlugin& plugin) { plugin.OnMove(*this, *move, player); }, errors);
    // A result whose lists are inline copies without the heap; only lists that outgrew that are shared.
    const WordPuzzleMoveResult& recorded = move->Result();
    if (!recorded.ListsOnHeap()) {
        return recorded;
    }
    return WordPuzzleMoveResult::SharingListsOf(std::shared_ptr<const WordPuzzleMoveResult>(moveBlock_, &recorded));
}

void WordPuzzleGame::NewMoveBlock() {
    // The id is copied to shared storage once and then used by every block. With the level held as
    // well, a move kept after the game is gone can still reach both.
    if (!movesGameId_) {
        movesGameId_ = std::make_shared<const std::string>(id_);
    }
    moveBlock_ = std::make_shared<MoveBlock>();
    moveBlock_->gameId = movesGameId_;
    moveBlock_->level = level_;
    moveBlock_->moves.reserve(MovesPerBlock);
}

std::string WordPuzzleGame::ToString() const {
    std::string text = "{LevelId=" + level_->LevelId() + ", Turn=" + std::to_string(turnId_);
    if (maxTurns_ > 0) {
        text += "/" + std::to_string(maxTurns_);
    }
    // The word lists are written for a single player only; with more players the text ends after
    // the turn, for example "Turn=3/10" under a limit of 10.
    if (players_.size() == 1) {
        const auto& master = Master();
        text += ", RevealedWords=[" + master.Words().ToString() + "], Words=[" + wordsView_.ToString() +
                "], RevealedExtraWords=[" + master.ExtraWords().ToString() + "], ExtraWords=[" +
                extraWordsView_.ToString() + "]";
    }
    text += "}";
    return text;
}

} // namespace Corvella::WordPuzzle
