/*
 * Checks how a game is rebuilt from recorded pieces. The builder and its player and move
 * sub-builders collect values and refuse bad ones at once; Build then makes the game, applies the
 * recorded cells, words and counters, and turns positions and texts into pointers to the game's
 * own cells and words. Pieces that clash with the level are found during Build. A failed Build can
 * be tried again, while a successful one closes the builder and its sub-builders. The tests that
 * play on afterwards set the Started status and an active player first.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordPuzzleGameBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace Corvella::WordPuzzle::Testing {
namespace {

using Status = WordPuzzleMoveResultStatus;
using Builder = WordPuzzleGameBuilder;

// A fixed time lets the tests compare CreateTime exactly. It has to differ from MinDate(), which
// SetCreateTime refuses.
const UtcTime kCreated{std::chrono::seconds{1'700'000'000}};

// A second plugin class beside RecordingPlugin, with the id left to the caller, so that the rule
// on ids and the rule on classes can be told apart.
class OtherPlugin : public WordPuzzlePlugin {
public:
    explicit OtherPlugin(std::string id) : WordPuzzlePlugin(std::move(id)) {}
};

// Returns the message of the TError that the action throws, so one comparison checks both type and
// text. An exception of another type passes through and fails the test. ADD_FAILURE is used
// because FAIL returns without a value, which does not compile in a function that returns a
// string.
template <class TError, class Action> std::string ErrorOf(Action&& action) {
    try {
        action();
    } catch (const TError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error of the expected kind";
    return {};
}

TEST(WordPuzzleGameBuilder, CreateTimeAloneMakesAGameWithOnePlayerThatAnswersInvalidState) {
    Builder bare(SquareLevel());
    // The create time is the one piece without a default: adding it below is enough for Build to
    // succeed.
    EXPECT_THROW(bare.Build(), InvalidOperationException);

    Builder builder(SquareLevel(), std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    auto game = builder.SetCreateTime(kCreated).Build();
    // AddPlayer was not called, yet the game has one player. That player is not active, so the
    // game cannot be played.
    EXPECT_EQ(game->Players().Count(), 1);
    EXPECT_EQ(game->ActivePlayer(), nullptr);
    EXPECT_EQ(game->Winner(), nullptr);
    // SetStatus refuses None, so a built game has this state when the status was left unset.
    EXPECT_EQ(game->State(), WordPuzzleGameStatus::None);
    EXPECT_EQ(game->TurnId(), 0);
    EXPECT_EQ(game->MaxTurns(), 0);
    EXPECT_EQ(game->Id().size(), 32u);
    EXPECT_EQ(game->CreateTime(), kCreated);
    EXPECT_EQ(game->StartTime(), WordPuzzleGame::MinDate());
    EXPECT_EQ(game->PlayWord("cat").Status(), Status::InvalidState);
    EXPECT_EQ(
        game->RevealCells({game->Grid().GetCellAt(0, 0)}, std::make_shared<WordPuzzlePlayHammerTrigger>()).Status(),
        Status::InvalidState);
    EXPECT_TRUE(game->History().empty());
}

TEST(WordPuzzleGameBuilder, IsUsedOnce) {
    Builder builder(SquareLevel());
    // This Build succeeds and closes the builder. Building again and adding a plugin are then
    // refused with the same message.
    builder.SetCreateTime(kCreated).Build();
    EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { builder.Build(); }), "The instance is read-only.");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { builder.AddPlugin(std::make_shared<OtherPlugin>("x")); }),
              "The instance is read-only.");
}

TEST(WordPuzzleGameBuilder, PluginsNeedDistinctIdsAndClassesAndAreToldCreatedInOrder) {
    auto log = std::make_shared<std::vector<std::string>>();
    Builder builder(SquareLevel());
    builder.AddPlugin(std::make_shared<RecordingPlugin>("a", log)).AddPlugin(std::make_shared<OtherPlugin>("b"));
    try {
        // This plugin repeats the id a and also the class of plugin b. The error names the id, so
        // ids are checked before classes.
        builder.AddPlugin(std::make_shared<OtherPlugin>("a"));
        FAIL() << "a repeated id was accepted";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "_ids.Contains(plugin.Id)");
    }
    try {
        // A new id passes the first check and meets the class check. Neither refused plugin may
        // stay behind, which the count of 2 after Build confirms.
        builder.AddPlugin(std::make_shared<OtherPlugin>("c"));
        FAIL() << "a repeated class was accepted";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "_types.Contains(plugin.GetType())");
    }
    EXPECT_THROW(builder.AddPlugin(nullptr), ArgumentNullException);

    auto game = builder.SetCreateTime(kCreated).SetStatus(WordPuzzleGameStatus::Started).Build();
    ASSERT_EQ(game->Plugins().Count(), 2);
    EXPECT_EQ(game->Plugins()[0]->Id(), "a");
    EXPECT_EQ(game->Plugins()[1]->Id(), "b");
    // Just the recording plugin writes to this log, so a single entry means that it was told once.
    EXPECT_EQ(*log, std::vector<std::string>{"a:Created"});
}

TEST(WordPuzzleGameBuilder, SettersRefuseBadValues) {
    Builder builder(SquareLevel());
    auto& player = builder.AddPlayer();
    auto& move = builder.AddHistoryMove();
    // The board is 3 by 3, so x = 3 is the first column past the edge. In both RevealCell rows the
    // other coordinate is valid, so the name in the error shows which check refused. Null
    // triggers, empty lists and enum values out of range are caught here too, before a Build.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"id", [&] { builder.SetId(""); }},
        {"status", [&] { builder.SetStatus(WordPuzzleGameStatus::None); }},
        {"status", [&] { builder.SetStatus(static_cast<WordPuzzleGameStatus>(6)); }},
        {"turnId", [&] { builder.SetTurnId(-1); }},
        {"maxTurns", [&] { builder.SetMaxTurns(-1); }},
        {"createTime", [&] { builder.SetCreateTime(WordPuzzleGame::MinDate()); }},
        {"streak", [&] { player.SetStreak(-1); }},
        {"score", [&] { player.SetScore(-1); }},
        {"word", [&] { player.RevealWord(""); }},
        {"extraWord", [&] { player.RevealExtraWord(""); }},
        {"x", [&] { player.RevealCell(3, 0); }},
        {"y", [&] { player.RevealCell(0, -1); }},
        {"turnId", [&] { move.SetTurnId(-1); }},
        {"word", [&] { move.SetWordInput("", "p", std::make_shared<WordPuzzlePlayWordTrigger>()); }},
        {"trigger", [&] { move.SetWinInput("p", nullptr); }},
        {"status", [&] { move.SetStatus(static_cast<WordPuzzleMoveResultStatus>(8)); }},
        {"gameState", [&] { move.SetGameState(static_cast<WordPuzzleGameStatus>(-1)); }},
        {"cellsRevealed", [&] { move.SetCellsRevealed({}); }},
        {"wordsRevealed", [&] { move.SetWordsRevealed({}); }},
        {"extraWord", [&] { move.SetExtraWord(""); }},
    };
    // The cases share one builder, one player and one move, so a refusal must not close them for
    // the case that follows.
    for (const auto& [name, action] : cases) {
        try {
            action();
            ADD_FAILURE() << name << " was accepted";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    }
}

TEST(WordPuzzleGameBuilder, ACellOrWordRecordedForTwoPlayersIsRefused) {
    Builder builder(SquareLevel());
    auto& first = builder.AddPlayer();
    auto& second = builder.AddPlayer();
    // Recording the same cell or word twice for one player is accepted; the conflict arises with
    // another player. It is reported while recording, without a Build, and the number in the
    // message is the player's position counted from 0.
    first.RevealCell(2, 2).RevealCell(2, 2).RevealWord("cat").RevealWord("cat");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { second.RevealCell(2, 2); }),
              "The cell (2, 2) is already marked as revealed by player 0");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { second.RevealWord("cat"); }),
              "The word `cat` is already marked as revealed by player 0");
}

TEST(WordPuzzleGameBuilder, RestoresPlayersWithTheirCellsWordsAndRecordedCounters) {
    Builder builder(SquareLevel(), std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    builder.SetId("saved").SetStatus(WordPuzzleGameStatus::Started).SetTurnId(3).SetMaxTurns(9).SetCreateTime(kCreated);
    // Streak and score are restored as recorded, not worked out again: 5 and 7 come back although
    // this player has one found word and one extra word.
    builder.AddPlayer()
        .SetUid("u0")
        .SetName("Ann")
        .RevealCell(1, 2)
        .RevealWord("cat")
        .RevealExtraWord("act")
        .SetStreak(5)
        .SetScore(7)
        .SetActive();
    // The winner can be a different player from the active one, and the Started status does not
    // rule a winner out.
    builder.AddPlayer().SetUid("u1").SetWinner();
    auto game = builder.Build();

    auto& ann = game->Players()[0];
    EXPECT_EQ(game->Id(), "saved");
    EXPECT_EQ(game->ActivePlayer(), &ann);
    EXPECT_EQ(game->Winner(), &game->Players()[1]);
    EXPECT_EQ(ann.Streak(), 5);
    EXPECT_EQ(ann.Score(), 7);
    EXPECT_EQ(ann.Name(), "Ann");
    EXPECT_EQ(ann.Words().ToString(), "cat");
    EXPECT_EQ(ann.ExtraWords().ToString(), "act");
    EXPECT_EQ(game->Grid().GetCellAt(1, 2)->Owner(), &ann);
    EXPECT_EQ(game->Grid().GetCellAt(2, 0)->Owner(), &ann) << "a found word's cells are the finder's";
    EXPECT_EQ(game->TurnId(), 3);
    // Turns left are the limit minus the turns used: 9 - 3 = 6.
    EXPECT_EQ(game->TurnsLeft(), 6);

    // Play goes on where it stopped.
    const auto result = game->PlayWord("top");
    EXPECT_EQ(result.Status(), Status::CellsRevealed);
    // Counting goes on from the restored values: the streak grows from 5 to 6 and the turn from 3
    // to 4. The t of top is already open through cat, but its o and p are new, so the move still
    // reveals cells.
    EXPECT_EQ(result.Streak(), 6);
    EXPECT_EQ(game->TurnId(), 4);
}

TEST(WordPuzzleGameBuilder, PiecesThatDoNotFitTheLevelFailTheBuild) {
    struct Case {
        const char* name;
        std::function<void(Builder&)> fill;
        std::string error;
    };
    // These values pass the setters and clash with the level during Build. In this level pup does
    // not exist, and dog is a word on the board rather than an extra word. Messages number the
    // moves from 1, in the order they were added.
    const std::vector<Case> cases = {
        {"shown letter", [](Builder& b) { b.AddPlayer().RevealCell(0, 0); }, "Unable to reveal cell at (0, 0)"},
        {"unknown word", [](Builder& b) { b.AddPlayer().RevealWord("pup"); }, "Unable to get word `pup` to reveal."},
        {"unknown extra word", [](Builder& b) { b.AddPlayer().RevealExtraWord("dog"); },
         "Unable to get extra word `dog` to reveal."},
        {"off-board move cell",
         [](Builder& b) {
             // The input cell (0, 0) is on the board, so the error comes from the revealed cell
             // (5, 0).
             b.AddHistoryMove()
                 .SetTimestamp(kCreated)
                 .SetCellsInput({{0, 0}}, "p", std::make_shared<WordPuzzlePlayHammerTrigger>())
                 .SetCellsRevealed({{5, 0}});
         },
         "Unable to get cell at (5, 0) of the move 1."},
        {"off-board input cell",
         [](Builder& b) {
             b.AddHistoryMove().SetTimestamp(kCreated).SetCellsInput({{0, 9}}, "p",
                                                                     std::make_shared<WordPuzzlePlayHammerTrigger>());
         },
         "The input of the move 1 plays the cell (0, 9) off the board."},
        {"move without time",
         [](Builder& b) { b.AddHistoryMove().SetWinInput("p", std::make_shared<WordPuzzleCheatTrigger>()); },
         "Nullable object must have a value."},
    };
    for (const auto& c : cases) {
        // The shown-letters level: c and a of cat are shown at the start.
        Builder builder(ShownLettersLevel());
        builder.SetCreateTime(kCreated);
        c.fill(builder);
        EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { builder.Build(); }), c.error) << c.name;
        // The same refusal again, not a complaint about the sub-builders the first attempt used.
        EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { builder.Build(); }), c.error) << c.name << ", again";
    }
}

TEST(WordPuzzleGameBuilder, ABuildRefusedBeforeTheGameIsMadeLeavesEveryBuilderOpen) {
    Builder builder(SquareLevel(), std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    auto& move = builder.AddHistoryMove();
    move.SetTimestamp(kCreated).SetWordInput("cat", "p", std::make_shared<WordPuzzlePlayWordTrigger>());
    // No create time is set yet, so both attempts fail. Getting the same message twice shows that
    // the first failure did not close the builder.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { builder.Build(); }), "Nullable object must have a value.")
            << "attempt " << attempt;
    }
    // The move still accepts a change after two failed attempts, and that change reaches the
    // history of the game built next.
    move.SetTurnId(1);
    auto game = builder.SetCreateTime(kCreated).Build();
    ASSERT_EQ(game->History().size(), 1u);
    EXPECT_EQ(game->History().front()->TurnId(), 1);
    EXPECT_EQ(game->History().front()->Input().Word(), "cat");
}

TEST(WordPuzzleGameBuilder, RestoredMovesPointAtTheGamesOwnCellsAndWordsAndNumberingGoesOn) {
    Builder builder(SquareLevel(), std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    builder.SetId("g").SetStatus(WordPuzzleGameStatus::Started).SetCreateTime(kCreated);
    // The Started status and the active player let the later PlayWord("cup") add a move. Without
    // them the game would answer InvalidState and record nothing.
    builder.AddPlayer().RevealWord("cat").SetActive();
    builder.AddHistoryMove()
        .SetTurnId(1)
        .SetTimestamp(kCreated)
        .SetWordInput("cat", "", std::make_shared<WordPuzzlePlayWordTrigger>())
        .SetStatus(Status::CellsRevealed)
        .SetGameState(WordPuzzleGameStatus::Started)
        .SetCellsRevealed({{0, 0}, {1, 0}, {2, 0}})
        .SetWordsRevealed({"cat"})
        .SetWord("cat")
        .SetStreak(1);
    auto game = builder.Build();

    ASSERT_EQ(game->History().size(), 1u);
    const auto& move = *game->History().front();
    EXPECT_EQ(move.Id(), 1);
    EXPECT_EQ(move.GameId(), "g");
    // The move was recorded as positions and text, but its result holds pointers. They must be the
    // very objects in this game's grid and word list, not copies, so that reading a cell through
    // the history shows its current state.
    EXPECT_EQ(move.Result().CellsRevealed().front(), game->Grid().GetCellAt(0, 0));
    EXPECT_EQ(move.Result().Word(), game->Words().Words().Find("cat"));
    EXPECT_EQ(move.Result().WordsRevealed().front(), game->Words().Words().Find("cat"));

    game->PlayWord("cup");
    // The restored move took id 1, so the next move gets 2 and ids do not repeat.
    EXPECT_EQ(game->History().back()->Id(), 2);
}

TEST(WordPuzzleGameBuilder, FinalizedSubBuildersRefuseChanges) {
    Builder builder(SquareLevel());
    auto& player = builder.AddPlayer();
    auto& move = builder.AddHistoryMove();
    // The move needs its time here, or Build would fail and leave the sub-builders open.
    move.SetTimestamp(kCreated).SetWinInput("p", std::make_shared<WordPuzzleCheatTrigger>());
    builder.SetCreateTime(kCreated).Build();
    // The references outlive Build because the builder that handed them out is still in scope, but
    // both refuse changes. The exception types differ: InvalidDataException from the player
    // builder, InvalidOperationException from the move builder.
    EXPECT_EQ(ErrorOf<InvalidDataException>([&] { player.SetName("late"); }),
              "The current instance of the player builder is finalized.");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([&] { move.SetStreak(1); }),
              "The current instance of moves builder is finalized");
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
