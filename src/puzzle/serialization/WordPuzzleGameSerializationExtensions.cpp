/*
 * Turns a running game into its record tree and builds a game again from such a tree. On saving,
 * the level is written out and words in players and moves are replaced by their index in the
 * level's lists; on restoring, the saved lists turn those indexes back into texts, which are
 * handed to the game builder. Both directions therefore depend on the level's words keeping one
 * order. The writer and the reader are each created for a single call and throw on the first thing
 * that does not fit, so no partial record or game is returned.
 */
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "puzzle/serialization/CrossWordLevelDataExtensions.h"

#include "puzzle/engine/WordPuzzleGameBuilder.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::WordPuzzle::Serialization {

namespace {

// Pairs with the reader's value_or of an empty string: empty text is saved as null and comes back
// as empty, so null and empty mean the same here.
std::optional<std::string> OrNull(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Keeps the order of the span, and its pointers must not be null because each one is dereferenced.
std::vector<WordPuzzleCellPositionDto> ToPositions(std::span<WordPuzzleCell* const> cells) {
    std::vector<WordPuzzleCellPositionDto> positions;
    positions.reserve(cells.size());
    for (const auto* cell : cells) {
        positions.push_back({cell->X(), cell->Y()});
    }
    return positions;
}

std::vector<WordPuzzleCellPositionDto> ToPositions(const std::vector<IntVector2>& cells) {
    std::vector<WordPuzzleCellPositionDto> positions;
    positions.reserve(cells.size());
    for (const auto& cell : cells) {
        positions.push_back({cell.X, cell.Y});
    }
    return positions;
}

// The way back from ToPositions: order and repeated positions are kept, and the coordinates are
// passed on as saved, with no look at the board's size.
std::vector<IntVector2> ToVectors(const std::vector<WordPuzzleCellPositionDto>& positions) {
    std::vector<IntVector2> cells;
    cells.reserve(positions.size());
    for (const auto& position : positions) {
        cells.emplace_back(position.x, position.y);
    }
    return cells;
}

// Word texts -> index in the saved level's lists (ordinal).
class WordIndex {
public:
    // The counter advances for every word, even when try_emplace finds the text already there, so
    // a repeated text keeps its first index and later words keep their true position. With CAT,
    // DOG, CAT, SUN the map holds CAT 0, DOG 1 and SUN 3.
    template <class Range> explicit WordIndex(const Range& words) {
        std::int32_t index = 0;
        for (const auto& word : words) {
            indexes_.try_emplace(word.WordStr(), index++);
        }
    }

    // Matches the exact text, and leaves index untouched when it returns false.
    bool TryIndexOf(const std::string& text, std::int32_t& index) const {
        const auto it = indexes_.find(text);
        if (it == indexes_.end()) {
            return false;
        }
        index = it->second;
        return true;
    }

private:
    // Holds its own copies of the texts, so lookups do not need the range given to the constructor
    // to stay alive.
    std::unordered_map<std::string, std::int32_t> indexes_;
};

// Holds the state shared by one save. Words and extra words have separate indexes because the same
// number means a different word in each list, and a text present in both must resolve within the
// list that is being written.
class GameWriter {
public:
    // Both indexes are built here from the same enumerations that the level record is written
    // from, so number n names entry n of the saved list. The level's words must not change between
    // this point and the end of Write.
    GameWriter(WordPuzzleGame& game, IPluginSerializer& pluginSerializer, const ITriggerSerializer& triggerSerializer)
        : game_(game), pluginSerializer_(pluginSerializer), triggerSerializer_(triggerSerializer),
          words_(game.Level().Words()), extraWords_(game.Level().ExtraWords()) {}

    WordPuzzleGameDto Write() {
        WordPuzzleGameDto dto;
        dto.id = game_.Id();
        dto.level = WordPuzzleLevelSerializationExtensions::GetSerializableState(game_.Level());
        dto.players = Players();
        dto.state = game_.State();
        dto.turnId = game_.TurnId();
        dto.maxTurns = game_.MaxTurns();
        dto.createTime = DateTimeUtility::ToUnixTimestamp(game_.CreateTime());
        dto.startTime = DateTimeUtility::ToUnixTimestamp(game_.StartTime());
        dto.endTime = DateTimeUtility::ToUnixTimestamp(game_.EndTime());
        dto.expireTime = DateTimeUtility::ToUnixTimestamp(game_.ExpireTime());
        dto.history = History();
        dto.plugins = Plugins();
        return dto;
    }

private:
    // Gives a player's number only after proving that the collection holds this very object at
    // that place, compared by address and not by content. A stale number would make the save name
    // another player as winner or active.
    std::int32_t IndexOf(const WordPuzzlePlayer& player) const {
        const auto& players = game_.Players();
        const std::int32_t index = player.Index();
        // The range tests come first so that the collection is never asked for a place it does not
        // have.
        if (index < 0 || index >= players.Count() || &players[index] != &player) {
            throw InvalidOperationException("The stored index inside player " + player.ToString() +
                                            " doesn't correspond to the instance in collection.");
        }
        return index;
    }

    // Keeps the order and any repeats of the player's list. One word that the level lacks throws
    // and ends the whole save, since leaving it out would quietly change what the player has
    // found.
    template <class Range> std::vector<std::int32_t> PlayerWordIndexes(const Range& words, const WordIndex& index) {
        std::vector<std::int32_t> indexes;
        for (const auto& word : words) {
            std::int32_t i = 0;
            if (!index.TryIndexOf(word.WordStr(), i)) {
                throw InvalidOperationException("Unable to find word " + word.WordStr() + " in a level");
            }
            indexes.push_back(i);
        }
        return indexes;
    }

    WordPuzzlePlayersDto Players() {
        WordPuzzlePlayersDto dto;
        // An empty list is created up front, so a game without players is saved with an empty list
        // and not with null. History and Plugins do the same.
        dto.players.emplace();
        for (const auto& player : game_.Players()) {
            // Called for its check alone. The saved winner and active player are places in this
            // list, so each player must sit at the index it reports.
            IndexOf(player);
            WordPuzzlePlayerDto entry;
            entry.uid = OrNull(player.Uid());
            entry.name = OrNull(player.Name());
            entry.score = player.Score();
            entry.streak = player.Streak();
            entry.cells.emplace();
            // The grid is walked once per player, so two players on a 10 by 10 board mean 200 cell
            // visits. Ownership is compared by address, and a revealed cell without an owner is
            // listed under no player.
            for (const auto& cell : game_.Grid()) {
                if (cell.IsRevealed() && cell.Owner() == &player) {
                    entry.cells->push_back({cell.X(), cell.Y()});
                }
            }
            entry.words = PlayerWordIndexes(player.Words(), words_);
            entry.extraWords = PlayerWordIndexes(player.ExtraWords(), extraWords_);
            dto.players->push_back(std::move(entry));
        }
        // -1 stands for no winner, and the same goes for the active player below; the reader
        // accepts it as the one number that names nobody.
        dto.winner = game_.Winner() != nullptr ? IndexOf(*game_.Winner()) : -1;
        dto.activePlayer = game_.ActivePlayer() != nullptr ? IndexOf(*game_.ActivePlayer()) : -1;
        return dto;
    }

    // A move naming a word the level does not hold cannot be saved.
    static std::int32_t IndexIn(const IWord* word, const WordIndex& index) {
        // A null pointer means that the move has no such word and is saved as -1, which is
        // different from a word that cannot be found.
        if (word == nullptr) {
            return -1;
        }
        std::int32_t i = 0;
        if (!index.TryIndexOf(word->WordStr(), i)) {
            throw InvalidOperationException();
        }
        return i;
    }

    // Writes the moves in the order the game holds them; the reader adds them back in that same
    // order, so the position in the list is the only record of their sequence.
    WordPuzzleHistoryDto History() {
        WordPuzzleHistoryDto dto;
        dto.moves.emplace();
        dto.moves->reserve(game_.History().size());
        for (const auto& move : game_.History()) {
            const WordPuzzleInput& input = move->Input();
            const WordPuzzleMoveResult& result = move->Result();
            WordPuzzleMoveDto entry;
            entry.turnId = move->TurnId();
            entry.timestamp = DateTimeUtility::ToUnixTimestamp(move->Timestamp());

            WordPuzzleMoveInputDto inputDto;
            inputDto.inputType = input.InputType();
            inputDto.playerId = OrNull(input.PlayerId());
            // The played word is taken only from a word input; for the other input types the
            // member stays null.
            if (input.InputType() == WordPuzzleInputType::Word) {
                inputDto.word = input.Word();
            }
            // Written for every input type, as an empty list when there are no cells. The reader
            // uses it only for a reveal, where null is refused but an empty list is passed on.
            inputDto.cells = ToPositions(input.Cells());
            // The trigger record is written even when the move has no trigger, with a null id,
            // because the reader refuses a move whose trigger record is absent.
            WordPuzzleInputTriggerDto trigger;
            if (input.Trigger()) {
                trigger.triggerId = input.Trigger()->Id();
            }
            // Runs without a trigger too, so the trigger serializer has to accept a null pointer.
            trigger.triggerData = triggerSerializer_.Serialize(input.Trigger().get());
            inputDto.trigger = std::move(trigger);
            entry.input = std::move(inputDto);

            WordPuzzleMoveResultDto resultDto;
            resultDto.status = result.Status();
            resultDto.gameStatus = result.GameStatus();
            resultDto.wordIndex = IndexIn(result.Word(), words_);
            resultDto.extraWordIndex = IndexIn(result.ExtraWord(), extraWords_);
            resultDto.cellsRevealed = ToPositions(result.CellsRevealed());
            resultDto.wordsRevealed.emplace();
            for (const auto* word : result.WordsRevealed()) {
                resultDto.wordsRevealed->push_back(IndexIn(word, words_));
            }
            resultDto.streak = result.Streak();
            resultDto.score = result.Score();
            entry.result = std::move(resultDto);
            dto.moves->push_back(std::move(entry));
        }
        return dto;
    }

    // Plugins are saved in the game's order and added back in that order. The serializer also
    // receives the game, so a state text can depend on more than the plugin itself.
    WordPuzzlePluginsDto Plugins() {
        WordPuzzlePluginsDto dto;
        dto.plugins.emplace();
        for (const auto& plugin : game_.Plugins()) {
            dto.plugins->push_back({plugin->Id(), pluginSerializer_.Serialize(*plugin, game_)});
        }
        return dto;
    }

    // The game and both serializers are borrowed, not owned, and must outlive the writer.
    WordPuzzleGame& game_;
    IPluginSerializer& pluginSerializer_;
    const ITriggerSerializer& triggerSerializer_;
    WordIndex words_;
    WordIndex extraWords_;
};

// Gives the reader's own complaints one exception type and one prefix. Because it never returns,
// code after a check such as a missing level can use the value without a further test.
[[noreturn]] void Refuse(const std::string& message) {
    throw InvalidDataException("Unable to restore the game. " + message);
}

// Accepts only a time that is really set. Callers with an optional time test for 0 first; the
// create time and the move timestamps come here directly and so are mandatory. The member name
// serves only the message.
UtcTime RequireTime(std::int64_t seconds, const std::string& member) {
    if (seconds == 0) {
        Refuse("The time " + member + " is not set.");
    }
    if (seconds < 0) {
        Refuse("The time " + member + " = " + std::to_string(seconds) + " is before the epoch.");
    }
    // A positive number can still be too large for the time type; the conversion then yields no
    // value, and the restore is refused.
    const auto time = DateTimeUtility::FromUnixTimestamp(seconds);
    if (!time) {
        Refuse("The time " + member + " = " + std::to_string(seconds) + " is out of range.");
    }
    return *time;
}

// Holds the state shared by one restore. The word lists start empty and Read appends to them, so
// an instance is good for one Read: with three saved words a second run would leave six texts, and
// the indexes 3 to 5 would wrongly pass the range check.
class GameReader {
public:
    // The record is kept by reference and must stay alive until Read returns.
    GameReader(const WordPuzzleGameDto& dto, IPluginSerializer& pluginSerializer,
               const ITriggerSerializer& triggerSerializer)
        : dto_(dto), pluginSerializer_(pluginSerializer), triggerSerializer_(triggerSerializer) {}

    // The order matters: the word texts are collected first because moves and players are resolved
    // through them, and the level is rebuilt before the game builder can exist. Random source and
    // clock are passed on as given, null included.
    std::shared_ptr<WordPuzzleGame> Read(std::shared_ptr<IRandom> random, std::shared_ptr<const IClock> clock) {
        if (!dto_.level) {
            Refuse("The saved game has no level.");
        }
        const auto& level = *dto_.level;
        if (level.words) {
            for (const auto& word : *level.words) {
                // A word without text still takes its place as an empty string, so later indexes
                // do not shift: in CAT, null, DOG the last one stays at 2.
                words_.push_back(word.word.value_or(std::string{}));
            }
        }
        if (level.extraWords) {
            for (const auto& word : *level.extraWords) {
                extraWords_.push_back(word.word.value_or(std::string{}));
            }
        }
        WordPuzzleGameBuilder builder(WordPuzzleLevelSerializationExtensions::ResetState(level), std::move(random),
                                      std::move(clock));
        builder.SetId(dto_.id.value_or(std::string{}))
            .SetStatus(dto_.state)
            .SetTurnId(dto_.turnId)
            .SetMaxTurns(dto_.maxTurns)
            .SetCreateTime(RequireTime(dto_.createTime, "createTime"));
        // Start, end and expire time may be absent, and 0 then leaves the builder's own value
        // alone. A negative number is not 0, so it still reaches RequireTime and is refused.
        if (dto_.startTime != 0) {
            builder.SetStartTime(RequireTime(dto_.startTime, "startTime"));
        }
        if (dto_.endTime != 0) {
            builder.SetEndTime(RequireTime(dto_.endTime, "endTime"));
        }
        if (dto_.expireTime != 0) {
            builder.SetExpireTime(RequireTime(dto_.expireTime, "expireTime"));
        }
        if (dto_.history && dto_.history->moves) {
            const auto& moves = *dto_.history->moves;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                // The path built here ends up in error messages, for example
                // history.moves[2].timestamp for the third move.
                ResetMove(builder.AddHistoryMove(), moves[i], "history.moves[" + std::to_string(i) + "]");
            }
        }
        if (dto_.plugins && dto_.plugins->plugins) {
            for (const auto& plugin : *dto_.plugins->plugins) {
                // A missing id is passed as empty text, while a missing state stays null, so the
                // plugin serializer can tell no state from an empty one.
                builder.AddPlugin(pluginSerializer_.Deserialize(plugin.id.value_or(std::string{}), plugin.state));
            }
        }
        // Without the players record nobody is added, and there is no winner or active player
        // either, as both numbers live in that record.
        if (dto_.players) {
            ResetPlayers(builder, *dto_.players);
        }
        return builder.Build();
    }

private:
    // Turns a saved index into the word's text. With three texts 0 to 2 are accepted, and 3 or -1
    // is refused. The returned reference points into the reader's own list, which must not grow
    // while it is in use.
    static const std::string& TextAt(const std::vector<std::string>& texts, std::int32_t index, const char* list,
                                     const std::string& member) {
        // The negative test has to precede the cast, since a negative number becomes a huge one
        // when made unsigned.
        if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) {
            Refuse("The member " + member + " names the index " + std::to_string(index) + ", outside the " +
                   std::to_string(texts.size()) + " " + list + " of the saved level.");
        }
        return texts[static_cast<std::size_t>(index)];
    }

    // Fills one history move from its record. Input, trigger record and result are all required,
    // and the member path is used only to name the faulty place in errors.
    void ResetMove(WordPuzzleGameBuilder::HistoryMoveBuilder& move, const WordPuzzleMoveDto& dto,
                   const std::string& member) {
        move.SetTurnId(dto.turnId).SetTimestamp(RequireTime(dto.timestamp, member + ".timestamp"));
        if (!dto.input) {
            Refuse("The move " + member + " has no input.");
        }
        const auto& input = *dto.input;
        if (!input.trigger) {
            Refuse("The move " + member + " has no trigger.");
        }
        TriggerPtr trigger = triggerSerializer_.Deserialize(input.trigger->triggerId.value_or(std::string{}),
                                                            input.trigger->triggerData);
        std::string playerId = input.playerId.value_or(std::string{});
        // The number comes from the saved text and may match no enumerator, and None has no case
        // of its own, so both end in the default branch. The player id and the trigger are moved
        // from in the one branch that runs.
        switch (input.inputType) {
        case WordPuzzleInputType::Word:
            move.SetWordInput(input.word.value_or(std::string{}), std::move(playerId), std::move(trigger));
            break;
        case WordPuzzleInputType::Reveal:
            if (!input.cells) {
                throw ArgumentNullException("cells");
            }
            move.SetCellsInput(ToVectors(*input.cells), std::move(playerId), std::move(trigger));
            break;
        case WordPuzzleInputType::Win:
            move.SetWinInput(std::move(playerId), std::move(trigger));
            break;
        case WordPuzzleInputType::Lose:
            move.SetLoseInput(std::move(playerId), std::move(trigger));
            break;
        default:
            throw ArgumentOutOfRangeException(
                "inputType", "The input type " + std::to_string(static_cast<std::int32_t>(input.inputType)) + " of " +
                                 member + " is not one of 1 to 4.");
        }
        if (!dto.result) {
            Refuse("The move " + member + " has no result.");
        }
        const auto& result = *dto.result;
        move.SetStatus(result.status).SetGameState(result.gameStatus).SetStreak(result.streak).SetScore(result.score);
        // Null and an empty list are treated alike: the setter is not called and the builder keeps
        // what it starts with. The revealed words below follow the same rule.
        if (result.cellsRevealed && !result.cellsRevealed->empty()) {
            move.SetCellsRevealed(ToVectors(*result.cellsRevealed));
        }
        if (result.wordsRevealed && !result.wordsRevealed->empty()) {
            std::vector<std::string> texts;
            texts.reserve(result.wordsRevealed->size());
            for (std::size_t i = 0; i < result.wordsRevealed->size(); ++i) {
                // Each entry must name a real word; -1 is refused here, unlike in the two single
                // index members below.
                texts.push_back(TextAt(words_, (*result.wordsRevealed)[i], "words",
                                       member + ".result.wordsRevealed[" + std::to_string(i) + "]"));
            }
            move.SetWordsRevealed(std::move(texts));
        }
        // Only -1 means no word. Any other negative number, such as -2, goes to TextAt and is
        // refused instead of being read as none.
        if (result.wordIndex != -1) {
            move.SetWord(TextAt(words_, result.wordIndex, "words", member + ".result.wordIndex"));
        }
        if (result.extraWordIndex != -1) {
            move.SetExtraWord(
                TextAt(extraWords_, result.extraWordIndex, "extra words", member + ".result.extraWordIndex"));
        }
    }

    // Adds the players in saved order. The winner and the active player are checked before anyone
    // is added, because the loop merely compares numbers and would pass over one that matches
    // nobody.
    void ResetPlayers(WordPuzzleGameBuilder& builder, const WordPuzzlePlayersDto& dto) {
        // A missing list counts as zero players, which leaves -1 as the only number accepted for
        // winner and active player.
        const std::size_t count = dto.players ? dto.players->size() : 0;
        // With two saved players -1, 0 and 1 pass, while 2 and -2 do not.
        const auto inRange = [count](std::int32_t index) {
            return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < count);
        };
        // An index that names no saved player would silently lose the turn or the winner.
        if (!inRange(dto.activePlayer)) {
            Refuse("The active player " + std::to_string(dto.activePlayer) + " is not one of the " +
                   std::to_string(count) + " saved players.");
        }
        if (!inRange(dto.winner)) {
            Refuse("The winner " + std::to_string(dto.winner) + " is not one of the " + std::to_string(count) +
                   " saved players.");
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto& saved = (*dto.players)[i];
            const std::string member = "players.players[" + std::to_string(i) + "]";
            // The reference is used only within this round of the loop and is not kept past the
            // next AddPlayer.
            auto& player = builder.AddPlayer();
            player.SetName(saved.name.value_or(std::string{}))
                .SetUid(saved.uid.value_or(std::string{}))
                .SetStreak(saved.streak)
                .SetScore(saved.score);
            // Relies on the builder numbering players in the order they are added, so that its
            // index equals the place in the saved list.
            if (player.Index() == dto.activePlayer) {
                player.SetActive();
            }
            if (player.Index() == dto.winner) {
                player.SetWinner();
            }
            if (saved.cells) {
                for (const auto& cell : *saved.cells) {
                    player.RevealCell(cell.x, cell.y);
                }
            }
            if (saved.words) {
                // Words are revealed in saved order, which is the order in which the player found
                // them.
                for (std::size_t w = 0; w < saved.words->size(); ++w) {
                    player.RevealWord(
                        TextAt(words_, (*saved.words)[w], "words", member + ".words[" + std::to_string(w) + "]"));
                }
            }
            if (saved.extraWords) {
                for (std::size_t w = 0; w < saved.extraWords->size(); ++w) {
                    player.RevealExtraWord(TextAt(extraWords_, (*saved.extraWords)[w], "extra words",
                                                  member + ".extraWords[" + std::to_string(w) + "]"));
                }
            }
        }
    }

    const WordPuzzleGameDto& dto_;
    IPluginSerializer& pluginSerializer_;
    const ITriggerSerializer& triggerSerializer_;
    // Texts by saved index, filled once at the start of Read and only looked up after that.
    std::vector<std::string> words_;
    std::vector<std::string> extraWords_;
};

} // namespace

// Writes the words in enumeration order, without sorting or skipping, since every saved word index
// counts along this order.
WordPuzzleLevelDto WordPuzzleLevelSerializationExtensions::GetSerializableState(const WordPuzzleLevel& level) {
    WordPuzzleLevelDto dto;
    dto.id = level.LevelId();
    // Only the name is saved; ResetState looks the culture up again by that name. The level must
    // have a culture, as the pointer is dereferenced.
    dto.culture = level.Culture()->Name();
    dto.gridCx = level.GridCx();
    dto.gridCy = level.GridCy();
    dto.maxMoves = level.MovesLimit();
    dto.words.emplace();
    for (const auto& word : level.Words()) {
        WordPuzzleLevelWordDto entry;
        entry.word = word.WordStr();
        // The alternative text is written only when it differs, so null tells the reader that
        // there is no separate one.
        if (word.WordAlt() != word.WordStr()) {
            entry.alt = word.WordAlt();
        }
        entry.definition = OrNull(word.WordDefinition());
        // Only the first cell is saved as the start, with the axis giving the direction: cells
        // (2,3), (3,3), (4,3) are stored as x 2 and y 3. A word without cells keeps 0 and 0.
        if (!word.Cells().empty()) {
            entry.x = word.Cells().front().X;
            entry.y = word.Cells().front().Y;
        }
        entry.axis = word.Axis();
        entry.score = word.Score();
        if (!word.RevealedLetters().empty()) {
            entry.rls = word.RevealedLetters();
        }
        dto.words->push_back(std::move(entry));
    }
    dto.extraWords.emplace();
    for (const auto& word : level.ExtraWords()) {
        // The values are matched to the record by position, so they must follow its member order:
        // word, definition, score.
        dto.extraWords->push_back({word.WordStr(), OrNull(word.WordDefinition()), word.Score()});
    }
    return dto;
}

// Checks culture and upper limits first, then feeds each word through the builder, so a saved
// level passes the same word validation as any level built that way.
std::shared_ptr<const WordPuzzleLevel>
WordPuzzleLevelSerializationExtensions::ResetState(const WordPuzzleLevelDto& dto) {
    if (!dto.culture) {
        throw ArgumentNullException("culture", "The saved level names no culture.");
    }
    CulturePtr culture;
    if (!Globalization::Culture::TryGet(*dto.culture, culture)) {
        throw ArgumentException("Culture is not supported. `" + *dto.culture + "` is an invalid culture identifier.",
                                "culture");
    }
    // The same bounds as for level records: nothing is allocated for a board or limit no level can have.
    constexpr auto maxSide = CrossWordLevelDataExtensions::MaxGridSide;
    // The limit itself is still allowed. Only upper bounds are tested here; zero and negative
    // sizes go on to the builder.
    if (dto.gridCx > maxSide) {
        throw ArgumentOutOfRangeException("gridCx", "The saved level asks for " + std::to_string(dto.gridCx) +
                                                        " columns; at most " + std::to_string(maxSide) +
                                                        " are allowed.");
    }
    if (dto.gridCy > maxSide) {
        throw ArgumentOutOfRangeException("gridCy", "The saved level asks for " + std::to_string(dto.gridCy) +
                                                        " rows; at most " + std::to_string(maxSide) + " are allowed.");
    }
    if (dto.maxMoves > CrossWordLevelDataExtensions::MaxMoves) {
        throw ArgumentOutOfRangeException(
            "maxMoves", "The saved level asks for " + std::to_string(dto.maxMoves) + " moves; at most " +
                            std::to_string(CrossWordLevelDataExtensions::MaxMoves) + " are allowed.");
    }
    WordPuzzleLevelBuilder builder(dto.id.value_or(std::string{}), dto.gridCx, dto.gridCy, dto.maxMoves,
                                   std::move(culture));
    if (dto.words) {
        for (const auto& word : *dto.words) {
            const std::string text = word.word.value_or(std::string{});
            const auto result =
                builder.AddWord(text, word.alt, word.definition, word.x, word.y, word.axis, word.rls, word.score);
            // A refused word ends the restore and is not skipped, because moves and players may
            // refer to it and would then name a word the level does not have.
            if (result != WordValidationResult::Ok) {
                throw Exception("Unable to restore level. The adding of the word `" + text + "` is not success " +
                                ToString(result));
            }
        }
    }
    if (dto.extraWords) {
        // Extra words have no place on the board, so only text, definition and score are handed
        // over; a refusal is just as final as for a board word.
        for (const auto& word : *dto.extraWords) {
            const std::string text = word.word.value_or(std::string{});
            const auto result = builder.AddExtraWord(text, word.definition, word.score);
            if (result != WordValidationResult::Ok) {
                throw Exception("Unable to restore level. The adding of the extra word `" + text + "` is not success " +
                                ToString(result));
            }
        }
    }
    return builder.Build();
}

WordPuzzleGameDto
WordPuzzleGameSerializationExtensions::GetSerializableState(WordPuzzleGame& game, IPluginSerializer& pluginSerializer,
                                                            const ITriggerSerializer& triggerSerializer) {
    return GameWriter(game, pluginSerializer, triggerSerializer).Write();
}

std::shared_ptr<WordPuzzleGame> WordPuzzleGameSerializationExtensions::CreateGame(
    const WordPuzzleGameDto& dto, IPluginSerializer& pluginSerializer, const ITriggerSerializer& triggerSerializer,
    std::shared_ptr<IRandom> random, std::shared_ptr<const IClock> clock) {
    // A new reader for each call keeps the word lists of one restore from mixing with those of
    // another.
    return GameReader(dto, pluginSerializer, triggerSerializer).Read(std::move(random), std::move(clock));
}

} // namespace Corvella::WordPuzzle::Serialization
