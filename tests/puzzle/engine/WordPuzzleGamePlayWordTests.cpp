/*
 * Plays words against small levels and checks both what PlayWord answers and what the game keeps
 * of it: streak, score, turn, history and the events told to plugins. The table test plays a
 * prepared sequence, then judges one more word against the answer, the player, the history and the
 * event log together. Later tests cover word length, start and completion, turn limits, matching
 * by culture, and how long recorded moves stay readable. StartedGame gives a game that accepts
 * plays at once, while Create leaves it in Created until Start(0). The order of plays matters,
 * because a completed game refuses further words.
 */
#include "PuzzleTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvella::WordPuzzle::Testing {
namespace {

using Status = WordPuzzleMoveResultStatus;
using GameStatus = WordPuzzleGameStatus;

// The words in `before` are played first without checks, then `played` is judged. streak, score
// and turn are totals after both, not what the last play added: ExtraWord starts from the 10
// points of cat and expects 15. cells and words describe the last answer alone.
struct PlayCase {
    const char* name;
    // A function rather than a level, so the level is asked for when the case runs and not when
    // the table is set up. The pointer type takes no arguments, which is why the wrappers below
    // fix the turn limit.
    std::shared_ptr<const WordPuzzleLevel> (*level)();
    std::vector<std::string> before;
    std::string played;
    Status status;
    std::int32_t streak;
    std::int32_t score;
    std::int32_t turn;
    // True when the play must enter the history and reach the plugins. Words that are too short
    // and plays after completion are refused before that point; a wrong or repeated word still
    // counts as a move.
    bool recorded;
    std::size_t cells;
    std::vector<std::string> words;
    // Defaulted so that rows which leave the game running can omit it. It has to stay the last
    // field, because the rows are filled by position.
    GameStatus gameStatus = GameStatus::Started;
};

std::shared_ptr<const WordPuzzleLevel> Square() {
    return SquareLevel();
}
// With two turns, the wrong words xyz and qqq are enough to end the game while the board is still
// hidden.
std::shared_ptr<const WordPuzzleLevel> TwoMoves() {
    return SquareLevel(2);
}
std::shared_ptr<const WordPuzzleLevel> Shown() {
    return ShownLettersLevel();
}

class PlayWordTable : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayWordTable, AnswersWithStatusStreakScoreAndTurn) {
    const auto& c = GetParam();
    auto log = std::make_shared<std::vector<std::string>>();
    auto game = StartedGame(c.level(), {std::make_shared<RecordingPlugin>("watch", log)});
    for (const auto& word : c.before) {
        game->PlayWord(word);
    }
    // Taken after the preparation, because the log already holds Created, Started and the events
    // of the `before` words. The checks below can then count just what the judged play added.
    const auto historyBefore = game->History().size();
    const auto movesToldBefore = log->size();

    const auto result = game->PlayWord(c.played);

    EXPECT_EQ(result.Status(), c.status);
    EXPECT_EQ(result.GameStatus(), c.gameStatus);
    EXPECT_EQ(game->State(), c.gameStatus);
    EXPECT_EQ(result.Streak(), c.streak);
    // The answer's own Score is 0 in every row, even where the player gains points. The points
    // show up in the player's score, which is a running total.
    EXPECT_EQ(result.Score(), 0);
    EXPECT_EQ(game->Master().Streak(), c.streak);
    EXPECT_EQ(game->Master().Score(), c.score);
    EXPECT_EQ(game->TurnId(), c.turn);
    EXPECT_EQ(result.CellsRevealed().size(), c.cells);
    // The grid counts as changed exactly when cells were opened, so a repeated or an extra word
    // leaves this false.
    EXPECT_EQ(result.IsGridChanged(), c.cells > 0);
    EXPECT_EQ(Texts(result.WordsRevealed()), c.words);
    EXPECT_EQ(game->History().size(), historyBefore + (c.recorded ? 1 : 0));
    // At least one more event, not exactly one: a play that ends the game logs Completed and then
    // its Move, so LastWordCompletesGame adds two entries.
    EXPECT_GE(log->size(), movesToldBefore + (c.recorded ? 1 : 0));
    if (!c.recorded) {
        EXPECT_EQ(log->size(), movesToldBefore);
    } else {
        const auto& move = *game->History().back();
        // Move ids count from 1 and go up with every recorded move, while the turn may stand
        // still: in AlreadyFound the second cat is move 2 but still turn 1.
        EXPECT_EQ(move.Id(), static_cast<std::int32_t>(game->History().size()));
        EXPECT_EQ(move.TurnId(), c.turn);
        EXPECT_EQ(move.Result().Status(), c.status);
        // The answer handed out and the one recorded are the same answer, lists included.
        EXPECT_EQ(move.Result().ToString(), result.ToString());
        EXPECT_EQ(WordPuzzleMoveResult(result).ToString(), result.ToString());
        EXPECT_EQ(move.Input().InputType(), WordPuzzleInputType::Word);
        EXPECT_EQ(move.Input().Trigger()->Id(), "Word");
        // Move is told after any Completed, so the last entry names this play even when it ended
        // the game.
        EXPECT_EQ(log->back(), "watch:Move " + ToString(c.status));
    }
}

// A wrong word and a board word that opens cells use up a turn; cat then act stays at turn 1, cat
// then xyz goes to 2. A wrong word also sets the streak to 0, while repeated and extra words leave
// it as it was. In CompletesCrossingWord three opened cells finish two words, so the streak rises
// by 2 within one turn. In LastWordCompletesGame pup opens a single cell, as earlier words opened
// its other two. In AllLettersShown sun earns 50 points and a streak of 1 with no cell left to
// open and no turn used.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PlayWordTable,
    ::testing::Values(
        PlayCase{"TwoLetters", Square, {}, "ca", Status::InvalidInput, 0, 0, 0, false, 0, {}},
        PlayCase{"NewBoardWord", Square, {}, "cat", Status::CellsRevealed, 1, 10, 1, true, 3, {"cat"}},
        PlayCase{"MatchedIgnoringCase", Square, {}, "CaT", Status::CellsRevealed, 1, 10, 1, true, 3, {"cat"}},
        PlayCase{"AlreadyFound", Square, {"cat"}, "cat", Status::WordAlreadyFound, 1, 10, 1, true, 0, {}},
        PlayCase{"ExtraWord", Square, {"cat"}, "act", Status::ExtraWordFound, 1, 15, 1, true, 0, {}},
        PlayCase{"ExtraWordAgain", Square, {"act"}, "act", Status::ExtraWordAlreadyFound, 0, 5, 0, true, 0, {}},
        PlayCase{"WrongWordResetsStreak", Square, {"cat"}, "xyz", Status::WrongWord, 0, 10, 2, true, 0, {}},
        PlayCase{"CompletesCrossingWord", Shown, {}, "top", Status::CellsRevealed, 2, 40, 1, true, 3, {"cat", "top"}},
        PlayCase{"AllLettersShown", Shown, {}, "sun", Status::None, 1, 50, 0, true, 0, {}},
        PlayCase{"LastWordCompletesGame",
                 Square,
                 {"cat", "cup", "top"},
                 "pup",
                 Status::CellsRevealed,
                 4,
                 100,
                 4,
                 true,
                 1,
                 {"pup"},
                 GameStatus::Completed},
        PlayCase{
            "TurnsRunOut", TwoMoves, {"xyz"}, "qqq", Status::WrongWord, 0, 0, 2, true, 0, {}, GameStatus::Completed},
        PlayCase{"AfterCompletion",
                 TwoMoves,
                 {"xyz", "qqq"},
                 "cat",
                 Status::InvalidState,
                 0,
                 0,
                 2,
                 false,
                 0,
                 {},
                 GameStatus::Completed}),
    [](const auto& info) { return std::string(info.param.name); });

// The length is checked before the game's state, so ca gets InvalidInput even though the game was
// never started, while cat passes the length check and meets the state check. None of these plays
// is recorded or told, which leaves Created as the only logged event.
TEST(WordPuzzleGamePlayWord, BeforeStartShortWordsAreInvalidInputAndOthersInvalidState) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto game = WordPuzzleGame::Create(SquareLevel(), {std::make_shared<RecordingPlugin>("watch", log)});
    EXPECT_EQ(game->PlayWord("ca").Status(), Status::InvalidInput);
    EXPECT_EQ(game->PlayWord("cat").Status(), Status::InvalidState);
    EXPECT_EQ(game->PlayWord("cat").GameStatus(), GameStatus::Created);
    EXPECT_TRUE(game->History().empty());
    EXPECT_EQ(*log, std::vector<std::string>{"watch:Created"});
}

TEST(WordPuzzleGamePlayWord, MinimumCountsUtf16UnitsNotCodePoints) {
    const std::string mathA = "\xF0\x9D\x92\x9C"; // U+1D49C, two UTF-16 units
    struct Case {
        std::string text;
        Status status;
    };
    // The texts separate the ways of counting. mathA alone is 4 bytes but 2 units, so it is
    // refused; with an a in front it is 2 code points but 3 units, so it is looked up and ends as
    // WrongWord. The two accented letters are 4 bytes and 2 units. The last text has 3 bytes, but
    // 0xFF cannot occur in UTF-8, and ill-formed text gets InvalidInput as well.
    for (const auto& c : std::vector<Case>{{"ab", Status::InvalidInput},
                                           {mathA, Status::InvalidInput},
                                           {"a" + mathA, Status::WrongWord},
                                           {"\xC3\xA9\xC3\xA9", Status::InvalidInput},
                                           {"ca\xFF", Status::InvalidInput}}) {
        auto game = StartedGame(SquareLevel());
        EXPECT_EQ(game->PlayWord(c.text).Status(), c.status) << c.text;
    }
}

TEST(WordPuzzleGamePlayWord, WinningMoveIsRecordedWithCompletedStatusAndEndTime) {
    auto clock = std::make_shared<ManualClock>();
    // Created by hand instead of through StartedGame, so that the game reads the time from the
    // test's own clock.
    auto game = WordPuzzleGame::Create(SquareLevel(), {}, "g", std::make_shared<SeededRandom>(3), clock);
    game->Start(0);
    for (const char* word : {"cat", "cup", "top"}) {
        game->PlayWord(word);
    }
    // Puts a gap between start and win. Without it, an end time taken at Start would pass the
    // check below as well.
    clock->Advance(std::chrono::seconds(5));
    const auto result = game->PlayWord("pup");
    EXPECT_TRUE(game->Grid().IsRevealed());
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(game->EndTime(), clock->UtcNow());
    // The recorded move already carries Completed, so the end of the game has to be settled before
    // the move goes into the history.
    EXPECT_EQ(game->History().back()->Result().GameStatus(), GameStatus::Completed);
    EXPECT_EQ(game->Words().UnrevealedCount(), 0);
    for (auto* cell : result.CellsRevealed()) {
        EXPECT_EQ(cell->Owner(), &game->Master());
    }
}

// The single turn is spent by the wrong word, which completes the game without opening the board.
// This kind of ending can be undone, unlike a full board.
TEST(WordPuzzleGamePlayWord, RunningOutOfTurnsLeavesTheBoardHiddenAndMoreTurnsReopen) {
    auto game = StartedGame(SquareLevel(1));
    EXPECT_EQ(game->PlayWord("xyz").GameStatus(), GameStatus::Completed);
    EXPECT_FALSE(game->Grid().IsRevealed());
    EXPECT_EQ(game->TurnsLeft(), 0);

    // Adds to the limit rather than replacing it: 1 + 2 = 3 turns, one of them used, leaves 2. The
    // game reopens at once and its end time goes back to MinDate, so the next word is judged
    // normally instead of getting InvalidState.
    game->Master().Cheats().IncreaseMaxTurns(2);
    EXPECT_EQ(game->State(), GameStatus::Started);
    EXPECT_EQ(game->EndTime(), WordPuzzleGame::MinDate());
    EXPECT_EQ(game->TurnsLeft(), 2);
    EXPECT_EQ(game->PlayWord("cat").Status(), Status::CellsRevealed);
}

TEST(WordPuzzleGamePlayWord, MoreTurnsDoNotReopenAFullBoardAndNegativeLimitsFail) {
    auto game = StartedGame(SquareLevel());
    for (const char* word : {"cat", "cup", "top", "pup"}) {
        game->PlayWord(word);
    }
    // Four of the level's 50 turns were used, so turns were not what ended this game. Raising the
    // limit therefore has nothing to undo, and the state stays Completed.
    game->SetMaxTurns(100);
    EXPECT_EQ(game->State(), GameStatus::Completed);
    EXPECT_THROW(game->SetMaxTurns(-1), ArgumentOutOfRangeException);
    // A limit of 0 means no limit, so TurnsLeft reports the largest 32-bit value and not 0 minus
    // the 4 turns used.
    game->SetMaxTurns(0);
    EXPECT_EQ(game->TurnsLeft(), std::numeric_limits<std::int32_t>::max());
}

TEST(WordPuzzleGamePlayWord, StartOnlyFromCreated) {
    auto game = WordPuzzleGame::Create(SquareLevel());
    // Index 0 is the Master and index 1 is already out of range. The failed call must leave the
    // game in Created, or the Start(0) that follows would throw too.
    EXPECT_THROW(game->Start(1), ArgumentOutOfRangeException);
    game->Start(0);
    EXPECT_EQ(game->ActivePlayer(), &game->Master());
    EXPECT_THROW(game->Start(0), InvalidOperationException);
    // No id was passed to Create, so the game made one itself, 32 characters long.
    EXPECT_EQ(game->Id().size(), 32u);
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing

namespace Corvella::WordPuzzle::Testing {
namespace {

// A played word is looked up by its comparison key under the level's culture: texts that differ by more than
// case still find a word when the culture calls them equal, accents still count, and two games of different
// cultures playing the same text one after the other each answer by their own culture.
TEST(WordPuzzleGamePlayWord, FindsWordsByTheLevelsCultureNotByTheirBytes) {
    // In Hungarian ccs is the doubled form of cs and compares equal to cscs, so a play of four
    // letters finds a word on a board three cells wide. The order of plays matters: ccs fills the
    // whole board and ends the game, so the extra words have to be played before it.
    auto hungarian =
        StartedGame(MakeLevel(3, 1, 50, {{"ccs", 0, 0, H, 10}}, {{"ása", 5}}, Globalization::Culture::Get("hu")));
    EXPECT_EQ(hungarian->PlayWord("asa").Status(), Status::WrongWord);
    EXPECT_EQ(hungarian->PlayWord("ÁSA").Status(), Status::ExtraWordFound);
    EXPECT_EQ(hungarian->PlayWord("Ása").Status(), Status::ExtraWordAlreadyFound);
    const auto found = hungarian->PlayWord("CSCS");
    EXPECT_EQ(found.Status(), Status::CellsRevealed);
    ASSERT_NE(found.Word(), nullptr);
    EXPECT_EQ(found.Word()->WordStr(), "ccs");

    // Danish treats aa as equal to å and English does not, so one text is wrong in the first game
    // and a board word in the second. The word sol is not played; it keeps the Danish board
    // unfinished, so the second round gets WordAlreadyFound rather than InvalidState.
    auto english = StartedGame(
        MakeLevel(3, 2, 50, {{"åen", 0, 0, H, 10}, {"sol", 0, 1, H, 10}}, {}, Globalization::Culture::Get("en")));
    auto danish = StartedGame(
        MakeLevel(3, 2, 50, {{"åen", 0, 0, H, 10}, {"sol", 0, 1, H, 10}}, {}, Globalization::Culture::Get("da")));
    // Alternating the games would expose a comparison key remembered without its culture: the
    // Danish lookup comes right after the English one, and in the second round the English lookup
    // follows the Danish.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(english->PlayWord("aaen").Status(), Status::WrongWord) << round;
        EXPECT_EQ(danish->PlayWord("AAEN").Status(), round == 0 ? Status::CellsRevealed : Status::WordAlreadyFound)
            << round;
    }
    EXPECT_EQ(danish->PlayWord("a\xC3").Status(), Status::InvalidInput) << "ill-formed text is refused";
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing

namespace Corvella::WordPuzzle::Testing {
namespace {

// A player's found words answer lookups as the game's words do, by the level's culture, whatever form the
// word was played in.
TEST(WordPuzzleGamePlayWord, FoundWordsAreLookedUpByTheLevelsCulture) {
    // The played and looked-up forms differ from the level's spelling and from each other, so a
    // hit needs the culture's comparison and cannot come from equal bytes.
    struct Case {
        const char* culture;
        const char* board;
        const char* extra;
        const char* played;
        const char* playedExtra;
        const char* lookedUp;
        const char* lookedUpExtra;
    };
    for (const auto& c : std::vector<Case>{{"en", "cat", "act", "CAT", "Act", "cAt", "ACT"},
                                           {"hu", "ccs", "ása", "CSCS", "ÁSA", "cscs", "Ása"}}) {
        // The word sol stays hidden, which keeps the game running for the repeated play at the end
        // of the loop.
        auto game = StartedGame(MakeLevel(3, 2, 50, {{c.board, 0, 0, H, 10}, {"sol", 0, 1, H, 10}}, {{c.extra, 5}},
                                          Globalization::Culture::Get(c.culture)));
        ASSERT_EQ(game->PlayWord(c.playedExtra).Status(), Status::ExtraWordFound) << c.culture;
        ASSERT_EQ(game->PlayWord(c.played).Status(), Status::CellsRevealed) << c.culture;
        const auto& player = game->Master();
        WordPuzzleGameWord* word = nullptr;
        // ASSERT ends the test on a miss, because the next line reads through the pointer that
        // TryGetValue fills.
        ASSERT_TRUE(player.Words().TryGetValue(c.lookedUp, word)) << c.culture;
        // The player's list holds the level's spelling and not the typed one: CSCS comes back as
        // ccs.
        EXPECT_EQ(word->WordStr(), c.board);
        WordPuzzleGameExtraWord* extra = nullptr;
        ASSERT_TRUE(player.ExtraWords().TryGetValue(c.lookedUpExtra, extra)) << c.culture;
        EXPECT_EQ(extra->WordStr(), c.extra);
        EXPECT_FALSE(player.Words().TryGetValue("xyz", word)) << c.culture;
        EXPECT_EQ(game->PlayWord(c.lookedUp).Status(), Status::WordAlreadyFound) << c.culture;
    }
}

// The history's moves, copies of them and the answers handed out keep their game id, texts and lists after
// the game and its level are gone (the cells and words the lists point at are the game's own).
TEST(WordPuzzleGamePlayWord, RecordedMovesOutliveTheirGame) {
    auto game = StartedGame(SquareLevel());
    const auto first = game->PlayWord("CAT");
    for (const char* word : {"act", "xyz", "cat"}) {
        game->PlayWord(word);
    }
    // Copies the list, so its entries can still be reached after the game is reset.
    auto history = game->History();
    std::optional<WordPuzzleMove> copy;
    copy.emplace(*history[0]);
    EXPECT_EQ(copy->ToString(), history[0]->ToString());
    // Copied out now, since the game it is read from is released on the next line.
    const std::string id = game->Id();
    game.reset();

    // The first word was played as CAT but is expected as cat: the recorded input does not keep
    // the typed capitals.
    const std::vector<std::string> words = {"cat", "act", "xyz", "cat"};
    ASSERT_EQ(history.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(history[i]->GameId(), id);
        EXPECT_EQ(history[i]->Input().Word(), words[i]);
        EXPECT_EQ(history[i]->Input().ToString(), "{'" + words[i] + "', Word}");
    }
    // These two copies are made with the game already gone, so copying a move or an input may not
    // reach back into it.
    const WordPuzzleMove second(*history[1]);
    const WordPuzzleInput input(history[3]->Input());

    // Drops the list's hold on the moves. Whatever the copies answer from here on must be held or
    // kept alive by the copies themselves.
    history.clear();
    EXPECT_EQ(copy->GameId(), id);
    EXPECT_EQ(copy->Input().Word(), "cat");
    // Asking for the size is fine, but the elements point into the released game, so following one
    // here would read freed memory.
    EXPECT_EQ(copy->Result().CellsRevealed().size(), 3u);
    EXPECT_EQ(second.GameId(), id);
    EXPECT_EQ(second.Input().Word(), "act");
    EXPECT_EQ(input.Word(), "cat");
    EXPECT_EQ(first.CellsRevealed().size(), 3u);
    EXPECT_EQ(first.WordsRevealed().size(), 1u);
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing

namespace Corvella::WordPuzzle::Testing {
namespace {

// A move keeps the uid its player had when it was made, through a later SetUid, in a copy, and after the game
// (and with it the player) is gone. Every kind of move is covered: a board word, a repeated one, an extra word,
// a wrong word and a booster's reveal.
TEST(WordPuzzleGamePlayWord, RecordedMovesKeepThePlayersUidOfTheirTime) {
    auto game = StartedGame(SquareLevel());
    const std::string longUid(40, 'u'); // past any text kept inline
    game->Master().SetUid(longUid);
    game->PlayWord("cat");
    game->PlayWord("CAT");
    game->Master().SetUid("second");
    game->PlayWord("act");
    game->PlayWord("xyz");
    game->Master().SetUid("");
    game->RevealCells({game->Grid().GetCellAt(0, 1)}, std::make_shared<const WordPuzzleCheatTrigger>());
    // Changed once more after the last move, so the current uid matches none of the expected ones.
    // A move that looked the uid up late, instead of keeping it, would fail on every entry.
    game->Master().SetUid(longUid + "!");

    auto history = game->History();
    ASSERT_EQ(history.size(), 5u);
    // Builds the copy inside the optional while the game still exists; it is read after the reset,
    // when the player is gone.
    const std::optional<WordPuzzleInput> copied(std::in_place, history[2]->Input());
    game.reset();

    // One uid per move in order of play: two moves under the long uid, two under second, and the
    // reveal last.
    const std::vector<std::string> uids = {longUid, longUid, "second", "second", ""};
    for (std::size_t i = 0; i < uids.size(); ++i) {
        EXPECT_EQ(history[i]->PlayerId(), uids[i]) << "move " << i;
    }
    EXPECT_EQ(copied->PlayerId(), "second");
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
