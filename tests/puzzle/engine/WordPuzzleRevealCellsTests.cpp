/*
 * Exercises RevealCells on a started puzzle: the words it completes, the calls it refuses, and how
 * it fits with player turns and game restoring. The tests pick cells straight from a game's own
 * grid, pass them with one shared hammer trigger, then compare the returned status with what the
 * grid and the history hold. Two tests fill a RestoredState by hand, one to get a game with two
 * players and one to show which states Restore rejects.
 */
#include "PuzzleTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::WordPuzzle::Testing {
namespace {

using Status = WordPuzzleMoveResultStatus;

// Keeps the order of the positions, which the reveal tests depend on. The pointers lead into this
// game's grid, so they are valid while the game lives and belong to no other game.
std::vector<WordPuzzleCell*> CellsAt(WordPuzzleGame& game, const std::vector<IntVector2>& positions) {
    std::vector<WordPuzzleCell*> cells;
    for (const auto& p : positions) {
        cells.push_back(game.Grid().GetCellAt(p.X, p.Y));
    }
    return cells;
}

const TriggerPtr kHammer = std::make_shared<const WordPuzzlePlayHammerTrigger>();

TEST(WordPuzzleGameRevealCells, CompletingTwoCrossingWordsFindsBothWithoutUsingATurn) {
    auto game = StartedGame(SquareLevel());
    // a and o are the hidden letters of cat and top besides their shared t.
    const auto result = game->RevealCells(CellsAt(*game, {{1, 0}, {2, 1}, {2, 2}, {2, 0}, {0, 0}}), kHammer);

    EXPECT_EQ(result.Status(), Status::CellsRevealed);
    // The fourth cell, (2, 0), completes top and the fifth, (0, 0), completes cat, so top is
    // listed first although cat's a was revealed before any letter of top.
    EXPECT_EQ(Texts(result.WordsRevealed()), (std::vector<std::string>{"top", "cat"}));
    EXPECT_EQ(result.Streak(), 2);
    EXPECT_EQ(game->Master().Score(), 40);
    EXPECT_EQ(game->TurnId(), 0);
    EXPECT_EQ(game->History().back()->Input().InputType(), WordPuzzleInputType::Reveal);
    EXPECT_EQ(game->History().back()->Input().Cells().size(), 5u);
    EXPECT_EQ(game->History().back()->Input().ToString(),
              "{{x = 1, y = 0}, {x = 2, y = 1}, {x = 2, y = 2}, {x = 2, y = 0}, {x = 0, y = 0}, Hammer}");
}

TEST(WordPuzzleGameRevealCells, RefusedRevealsChangeNothing) {
    auto game = StartedGame(SquareLevel());
    const std::vector<std::vector<IntVector2>> refused = {
        {},               // nothing to reveal
        {{0, 0}, {1, 1}}, // (1, 1) holds no letter
    };
    // The second list mixes a good cell with a bad one. The whole call must be refused before
    // anything is shown, which is why (0, 0) is checked as still hidden afterwards.
    for (const auto& positions : refused) {
        EXPECT_EQ(game->RevealCells(CellsAt(*game, positions), kHammer).Status(), Status::InvalidInput);
    }
    EXPECT_FALSE(game->Grid().GetCellAt(0, 0)->IsRevealed());
    EXPECT_TRUE(game->History().empty());
}

TEST(WordPuzzleGameRevealCells, RevealingShownCellsIsARecordedNone) {
    auto game = StartedGame(ShownLettersLevel());
    const auto result = game->RevealCells(CellsAt(*game, {{0, 0}}), kHammer);
    EXPECT_EQ(result.Status(), Status::None);
    // Unlike a refused reveal, which leaves the history empty, this one changes nothing on the
    // board but still adds a move.
    EXPECT_EQ(game->History().size(), 1u);
}

TEST(WordPuzzleGameRevealCells, ArgumentsAreCheckedFirst) {
    auto game = StartedGame(SquareLevel());
    auto other = StartedGame(SquareLevel());
    EXPECT_THROW(game->RevealCells({nullptr}, kHammer), ArgumentNullException);
    EXPECT_THROW(game->RevealCells(CellsAt(*game, {{0, 0}}), nullptr), ArgumentNullException);
    // The cell has valid coordinates but comes from the other game's grid, so cells are told apart
    // by the grid they belong to and not by position.
    EXPECT_THROW(game->RevealCells(CellsAt(*other, {{0, 0}}), kHammer), ArgumentException);
    EXPECT_FALSE(other->Grid().GetCellAt(0, 0)->IsRevealed());
}

TEST(WordPuzzleGameRevealCells, TwoPlayersTakeTurnsAndTheOtherPlayerIsRefused) {
    auto level = SquareLevel();
    WordPuzzleGame::RestoredState state;
    state.Id = "two";
    state.Level = level;
    state.Random = std::make_shared<SeededRandom>(1);
    state.Clock = std::make_shared<ManualClock>();
    state.Grid = std::make_unique<WordPuzzleGrid>(level->GridCx(), level->GridCy(), state.Random);
    state.Words = std::make_unique<WordMap<WordPuzzleGameWord>>(level->WordComparer());
    state.ExtraWords = std::make_unique<WordMap<WordPuzzleGameExtraWord>>(level->WordComparer());
    // Fills the grid and both word maps from the level. It has to run before the state is moved
    // into Restore, because the move hands over the grid and the maps.
    WordPuzzleGame::LayWords(*level, *state.Grid, *state.Words, *state.ExtraWords);
    state.PlayerCount = 2;
    state.ActivePlayerIndex = 0;
    state.Status = WordPuzzleGameStatus::Started;
    auto game = WordPuzzleGame::Restore(std::move(state));

    auto& first = game->Players()[0];
    auto& second = game->Players()[1];
    EXPECT_EQ(game->PlayWord("cat", second).Status(), Status::InvalidState);
    EXPECT_EQ(game->PlayWord("cat", first).Status(), Status::CellsRevealed);
    EXPECT_EQ(game->ActivePlayer(), &second);
    // With no player given, the word is played for the active player, here the second. A repeated
    // word leaves the turn with them, while the wrong word below passes it on.
    EXPECT_EQ(game->PlayWord("cat").Status(), Status::WordAlreadyFound); // no turn used
    EXPECT_EQ(game->ActivePlayer(), &second);
    EXPECT_EQ(game->PlayWord("xyz").Status(), Status::WrongWord);
    EXPECT_EQ(game->ActivePlayer(), &first);
    EXPECT_EQ(game->Words().Words().Find("cat")->Owner(), &first);
    EXPECT_EQ(first.RevealCells(CellsAt(*game, {{0, 1}}), kHammer).Status(), Status::CellsRevealed);
    // The first player's reveal just before did not pass the turn, so the second player is still
    // refused.
    EXPECT_EQ(second.RevealCells(CellsAt(*game, {{2, 1}}), kHammer).Status(), Status::InvalidState);
}

TEST(WordPuzzleGameRevealCells, RestoreRefusesMismatchedPieces) {
    auto level = SquareLevel();
    // Makes a fresh state for each case, since the state owns its grid and maps through unique
    // pointers and can be moved but not copied.
    auto make = [&] {
        WordPuzzleGame::RestoredState state;
        state.Id = "r";
        state.Level = level;
        state.Random = std::make_shared<SeededRandom>(1);
        state.Grid = std::make_unique<WordPuzzleGrid>(level->GridCx(), level->GridCy(), state.Random);
        state.Words = std::make_unique<WordMap<WordPuzzleGameWord>>(level->WordComparer());
        state.ExtraWords = std::make_unique<WordMap<WordPuzzleGameExtraWord>>(level->WordComparer());
        return state;
    };
    auto wrongWidth = make();
    wrongWidth.Grid = std::make_unique<WordPuzzleGrid>(4, 3, wrongWidth.Random);
    auto noPlayers = make();
    noPlayers.PlayerCount = 0;
    auto badActive = make();
    badActive.ActivePlayerIndex = 1;
    // Loops over pointers because a braced list of the states themselves would have to copy them.
    for (auto* state : {&wrongWidth, &noPlayers, &badActive}) {
        EXPECT_THROW(WordPuzzleGame::Restore(std::move(*state)), ArgumentException);
    }
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
