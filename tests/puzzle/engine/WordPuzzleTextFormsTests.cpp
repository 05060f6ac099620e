/*
 * Compares the text forms of a move, a player and a game with exact strings after a short play,
 * and checks two queries on placed words. The first test changes the player's name and uid between
 * comparisons to show both the unset and the set form. The second plays a word to show that a
 * query's answer follows the board.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordPuzzleGameWordExtensions.h"

#include <gtest/gtest.h>

namespace Corvella::WordPuzzle::Testing {
namespace {

TEST(WordPuzzleTextForms, MovesResultsPlayersAndGamesReadAsTheLogShowsThem) {
    auto game = StartedGame(SquareLevel());
    game->Master().SetName("Ann");
    EXPECT_EQ(game->Master().ToString(), "{Uid=NULL (0), Name='Ann', Score=0}");
    game->PlayWord("cat");
    game->PlayWord("act");

    EXPECT_EQ(game->History()[0]->ToString(),
              "MoveId=1 Input={'cat', Word}, Result={Status: CellsRevealed, Started, Words: [cat], Cells: [c, a, t], "
              "Streak: 1, Score: 0}");
    // Two words were played but the turn reads 1, and act is listed apart from the board's words
    // as an extra word.
    EXPECT_EQ(game->ToString(), "{LevelId=test, Turn=1/50, RevealedWords=[cat], Words=[cat, cup, top, pup], "
                                "RevealedExtraWords=[act], ExtraWords=[act, opt]}");
    game->Master().SetUid("u1");
    EXPECT_EQ(game->Master().ToString(), "{Uid=u1 (0), Name='Ann', Score=15}");
    EXPECT_EQ(game->Funnel()->Id(), game->Id());
    EXPECT_EQ(game->Funnel()->Type(), "WordPuzzle");
    // Asking twice must give the same funnel, not a new one for each call.
    EXPECT_EQ(game->Funnel(), game->Funnel());
}

TEST(WordPuzzleGameWordExtensions, TellIslandsAndUntouchedWords) {
    auto game = StartedGame(ShownLettersLevel());
    const auto& words = game->Words().Words();
    EXPECT_FALSE(WordPuzzleGameWordExtensions::IsIsland(*words.Find("cat")));
    EXPECT_TRUE(WordPuzzleGameWordExtensions::IsIsland(*words.Find("dog")));
    EXPECT_FALSE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(*words.Find("cat"))); // c and a shown
    EXPECT_TRUE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(*words.Find("top")));
    game->PlayWord("dog");
    EXPECT_FALSE(WordPuzzleGameWordExtensions::ContainsOnlyUnrevealedCells(*words.Find("dog")));
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
