/*
 * Tests the move with which the daily chase opens a cell, on a small game without the plugin or a
 * board. PlayDailyChase refuses null arguments, opens the one given cell with the chase's trigger
 * and returns the result of the move. The tests read the game's history besides that result, since
 * it shows which trigger was played and whether a refused call left a trace.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/WordPuzzleGameDailyChaseExtensions.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/WordPuzzleInputTrigger.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using WordPuzzle::WordPuzzleCell;
using WordPuzzle::WordPuzzleGame;
using WordPuzzle::WordPuzzleMoveResultStatus;

// The cat/top board: "cat" across row 0, "top" down from its t at (2, 0).
std::shared_ptr<WordPuzzleGame> CatTop() {
    // The game comes back not started, so a test that wants to make moves must call Start first.
    return WordPuzzleGame::Create(CatTopLevel(), {}, "g", std::make_shared<SeededRandom>(11));
}

// Counts over the whole grid, so a cell opened beyond those named in the result is noticed too.
std::int32_t RevealedCount(const WordPuzzleGame& game) {
    std::int32_t count = 0;
    for (const auto& cell : game.Grid()) {
        count += cell.IsRevealed() ? 1 : 0;
    }
    return count;
}

TEST(DailyChaseMove, RevealsExactlyTheGivenCellWithTheSharedTrigger) {
    auto game = CatTop();
    game->Start(0);
    auto* cell = game->Grid().GetCellAt(1, 0);

    const auto result = WordPuzzleGameDailyChaseExtensions::PlayDailyChase(*game, cell);

    EXPECT_EQ(result.Status(), WordPuzzleMoveResultStatus::CellsRevealed);
    ASSERT_EQ(result.CellsRevealed().size(), 1u);
    EXPECT_EQ(result.CellsRevealed().front(), cell);
    EXPECT_EQ(RevealedCount(*game), 1);
    ASSERT_EQ(game->History().size(), 1u);
    const auto& trigger = game->History().back()->Input().Trigger();
    // The comparison is by pointer: without a trigger argument the move must carry the one shared
    // object, and an equal but separate trigger would fail.
    EXPECT_EQ(trigger, WordPuzzleGameDailyChaseExtensions::Trigger());
    EXPECT_EQ(trigger->Id(), "DailyChase");
    // The chase's opening is not a beetle and no booster.
    EXPECT_EQ(dynamic_cast<const WordPuzzle::WordPuzzleBoosterTrigger*>(trigger.get()), nullptr);
    EXPECT_EQ(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(*game), 0);
}

// Arguments are checked before anything is played, so after three refused calls the history is
// empty and no cell is open. FAIL is reached only when a call returns without throwing.
TEST(DailyChaseMove, RefusesAMissingCellOrTrigger) {
    auto game = CatTop();
    game->Start(0);
    try {
        WordPuzzleGameDailyChaseExtensions::PlayDailyChase(*game, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "cell");
    }
    // The cell is checked first.
    try {
        WordPuzzleGameDailyChaseExtensions::PlayDailyChase(*game, nullptr, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "cell");
    }
    try {
        WordPuzzleGameDailyChaseExtensions::PlayDailyChase(*game, game->Grid().GetCellAt(0, 0), nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "trigger");
    }
    EXPECT_TRUE(game->History().empty());
    EXPECT_EQ(RevealedCount(*game), 0);
}

TEST(DailyChaseMove, AnswersWhatTheControllerAnswers) {
    // moves is the length of the history at the end. The open cell gives 2, the hammer's move and
    // the chase's, so a move with status None is still recorded; a game that was not started
    // records none.
    struct Case {
        const char* name;
        bool start;
        bool revealFirst;
        WordPuzzleMoveResultStatus expected;
        std::size_t moves;
    };
    // A trigger of its own, so that finding it in the history proves that the argument was used
    // and not the shared one.
    const auto own = std::make_shared<const WordPuzzleGameDailyChaseTrigger>();
    for (const auto& c : {Case{"a hidden cell", true, false, WordPuzzleMoveResultStatus::CellsRevealed, 1},
                          Case{"an open cell", true, true, WordPuzzleMoveResultStatus::None, 2},
                          Case{"a game not started", false, false, WordPuzzleMoveResultStatus::InvalidState, 0}}) {
        auto game = CatTop();
        if (c.start) {
            game->Start(0);
        }
        auto* cell = game->Grid().GetCellAt(2, 1);
        if (c.revealFirst) {
            game->RevealCells({cell}, std::make_shared<WordPuzzle::WordPuzzlePlayHammerTrigger>());
        }
        const auto result = WordPuzzleGameDailyChaseExtensions::PlayDailyChase(*game, cell, own);
        EXPECT_EQ(result.Status(), c.expected) << c.name;
        EXPECT_EQ(game->History().size(), c.moves) << c.name;
        EXPECT_EQ(RevealedCount(*game), c.start ? 1 : 0) << c.name;
        // A game that was not started has an empty history, on which back() must not be called.
        if (c.moves > 0) {
            EXPECT_EQ(game->History().back()->Input().Trigger(), own) << c.name;
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
