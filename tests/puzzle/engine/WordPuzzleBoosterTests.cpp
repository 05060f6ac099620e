/*
 * Plays the six boosters on small levels and checks which cells open, which words finish and what
 * is recorded. A booster settles on hidden cells, then hands them to the game's reveal, which
 * checks the game state and writes the history. Finding nothing to open therefore gives None,
 * while cells chosen on a finished game give InvalidState. A missing active player is noticed
 * earlier, before a random draw. Boosters act through an input controller, which can be the game
 * or a player, and the trigger they pass identifies the recorded move.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordPuzzleGameAntExtensions.h"
#include "puzzle/engine/WordPuzzleGameBombExtensions.h"
#include "puzzle/engine/WordPuzzleGameFireworksExtensions.h"
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "puzzle/engine/WordPuzzleGameMagicWandExtensions.h"
#include "puzzle/engine/WordPuzzleGameWoodpeckerExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Corvella::WordPuzzle::Testing {
namespace {

using namespace Extensions::Boosters;
using Status = WordPuzzleMoveResultStatus;

// Keeps the order in which the result lists the cells. Tests with a fixed outcome compare the
// whole vector, so a change in reveal order fails them; tests with a random choice turn it into a
// set first.
std::vector<IntVector2> Positions(const WordPuzzleMoveResult& result) {
    std::vector<IntVector2> positions;
    for (const auto* cell : result.CellsRevealed()) {
        positions.emplace_back(cell->X(), cell->Y());
    }
    return positions;
}

// cat with its c shown, and dog with nothing shown:
//   c a t
//   . . .
//   d o g
std::shared_ptr<const WordPuzzleLevel> CatDogLevel() {
    // The third argument limits the turns, and the vector at the end of an entry gives the letter
    // offsets shown from the start. With the c shown, 5 of the 6 letters are hidden: a, t, d, o
    // and g.
    return MakeLevel(3, 3, 50, {{"cat", 0, 0, H, 10, std::vector<std::int32_t>{0}}, {"dog", 0, 2, H, 20}});
}

using Booster = std::function<WordPuzzleMoveResult(IWordPuzzleInputController&)>;

// The name labels failures, and the ant and bomb test also derives the expected trigger id from
// its first letter, so renaming those two entries can break that check.
struct NamedBooster {
    const char* name;
    Booster play;
};

const std::vector<NamedBooster>& WholeWordBoosters() {
    // Built on first use and then shared by reference. The lambdas capture nothing, so one list
    // serves many games.
    static const std::vector<NamedBooster> boosters = {
        {"ant", [](IWordPuzzleInputController& c) { return WordPuzzleGameAntExtensions::PlayAnt(c); }},
        {"bomb", [](IWordPuzzleInputController& c) { return WordPuzzleGameBombExtensions::PlayBomb(c); }},
    };
    return boosters;
}

TEST(WordPuzzleBoosters, AntAndBombOpenTheWordWithNothingShownFirstThenTheRestOfAPartlyShownWord) {
    for (const auto& booster : WholeWordBoosters()) {
        // Eight seeds, each with a fresh game, show that dog comes first whatever is drawn,
        // because it is the word with no letter shown.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            auto game = StartedGame(CatDogLevel(), {}, std::make_shared<SeededRandom>(seed));
            const auto first = booster.play(*game);
            EXPECT_EQ(first.Status(), Status::CellsRevealed) << booster.name;
            EXPECT_EQ(Texts(first.WordsRevealed()), std::vector<std::string>{"dog"}) << booster.name << seed;

            const auto second = booster.play(*game);
            EXPECT_EQ(second.Status(), Status::CellsRevealed);
            // The c was open already, so just the a and the t are reported, although the whole
            // word counts as revealed by this move.
            EXPECT_EQ(Positions(second), (std::vector<IntVector2>{{1, 0}, {2, 0}})) << booster.name;
            EXPECT_EQ(Texts(second.WordsRevealed()), std::vector<std::string>{"cat"});
            EXPECT_EQ(second.GameStatus(), WordPuzzleGameStatus::Completed);
            // Both plays finished a word, so the streak rises from 0 to 2.
            EXPECT_EQ(game->Master().Streak(), 2);
            EXPECT_EQ(game->TurnId(), 0) << "boosters use no turn";
            EXPECT_EQ(game->History().back()->Input().Trigger()->Id(), booster.name[0] == 'a' ? "Ant" : "Bomb");
        }
    }
}

TEST(WordPuzzleBoosters, AntOnABoardWithEveryWordFoundAnswersNoneWithoutARecord) {
    auto game = StartedGame(CatDogLevel());
    game->PlayWord("cat");
    game->PlayWord("dog");
    ASSERT_EQ(game->History().size(), 2u);
    // Both boosters can share this game because a None answer changes nothing. The game is already
    // complete, yet the answer is not InvalidState: with no word to choose, the reveal that checks
    // the state is not reached.
    for (const auto& booster : WholeWordBoosters()) {
        const auto result = booster.play(*game);
        EXPECT_EQ(result.Status(), Status::None) << booster.name;
        EXPECT_EQ(result.Streak(), 2);
    }
    EXPECT_EQ(game->History().size(), 2u);
}

TEST(WordPuzzleBoosters, FireworksOpenAtMostFourDistinctHiddenLetters) {
    const auto trigger = WordPuzzleGameFireworksExtensions::Trigger();
    // Ten hidden letters: four distinct ones are opened.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // sunday and moon lie in different rows and share no cell, so 6 + 4 = 10 letters are
        // hidden, and opening 4 leaves 6.
        auto game = StartedGame(MakeLevel(6, 3, 50, {{"sunday", 0, 0, H}, {"moon", 0, 2, H}}), {},
                                std::make_shared<SeededRandom>(seed));
        const auto result = WordPuzzleGameFireworksExtensions::PlayFireworks(*game, trigger);
        EXPECT_EQ(result.Status(), Status::CellsRevealed);
        const auto positions = Positions(result);
        ASSERT_EQ(positions.size(), 4u);
        // A set drops repeats, so four positions that also make a set of four prove that no cell
        // was chosen twice.
        std::set<std::pair<int, int>> distinct;
        for (const auto& p : positions) {
            distinct.emplace(p.X, p.Y);
        }
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(game->Grid().UnrevealedCellCount(), 6);
    }
    // Two hidden letters: exactly those two.
    auto game = StartedGame(CatDogLevel());
    // Opening dog leaves the a and the t of cat, fewer than the limit of four. The booster has to
    // stop at two instead of drawing on for more cells.
    game->PlayWord("dog");
    const auto two = WordPuzzleGameFireworksExtensions::PlayFireworks(*game, trigger);
    std::set<std::pair<int, int>> opened;
    for (const auto& p : Positions(two)) {
        opened.emplace(p.X, p.Y);
    }
    EXPECT_EQ(opened, (std::set<std::pair<int, int>>{{1, 0}, {2, 0}}));
    EXPECT_EQ(two.CellsRevealed().size(), 2u);
    EXPECT_EQ(two.GameStatus(), WordPuzzleGameStatus::Completed);
}

TEST(WordPuzzleBoosters, FireworksAndWoodpeckerOnAFullBoardAnswerNoneWithoutADraw) {
    auto random = std::make_shared<CountingRandom>();
    // Offsets 0, 1 and 2 show the whole of cat, so the game is started with nothing hidden. The
    // counter must still read 0 at the end, which covers starting the game as well as both
    // boosters.
    auto game = StartedGame(MakeLevel(3, 1, 50, {{"cat", 0, 0, H, 0, std::vector<std::int32_t>{0, 1, 2}}}), {}, random);
    const auto fireworks =
        WordPuzzleGameFireworksExtensions::PlayFireworks(*game, WordPuzzleGameFireworksExtensions::Trigger());
    const auto woodpecker =
        WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(*game, WordPuzzleGameWoodpeckerExtensions::Trigger());
    EXPECT_EQ(fireworks.Status(), Status::None);
    EXPECT_EQ(woodpecker.Status(), Status::None);
    EXPECT_EQ(random->draws, 0);
    EXPECT_TRUE(game->History().empty());
}

TEST(WordPuzzleBoosters, HammerRefusesARevealedCellAndOpensAHiddenOneWithoutUsingATurn) {
    auto game = StartedGame(CatDogLevel());
    // (0, 0) is the c shown from the start. The refusal also has to stay out of the history.
    const auto refused = WordPuzzleGameHammerExtensions::PlayHammer(*game, game->Grid().GetCellAt(0, 0));
    EXPECT_EQ(refused.Status(), Status::InvalidInput);
    EXPECT_TRUE(game->History().empty());

    // Opens the a directly, so that the hammer finishes cat with the t. Of the two reveals just
    // the second completes a word, hence the streak of 1.
    game->RevealCells({game->Grid().GetCellAt(1, 0)}, WordPuzzleGameHammerExtensions::Trigger());
    const auto opened = WordPuzzleGameHammerExtensions::PlayHammer(*game, game->Grid().GetCellAt(2, 0));
    EXPECT_EQ(opened.Status(), Status::CellsRevealed);
    EXPECT_EQ(Texts(opened.WordsRevealed()), std::vector<std::string>{"cat"});
    EXPECT_EQ(opened.Streak(), 1);
    EXPECT_EQ(game->Words().Words().Find("cat")->Owner(), &game->Master());
    EXPECT_EQ(game->TurnId(), 0);
    EXPECT_EQ(game->History().back()->Input().Trigger()->Id(), "Hammer");
}

TEST(WordPuzzleBoosters, MagicWandOpensTheHiddenLettersUnderEveryOccurrence) {
    const auto trigger = WordPuzzleGameMagicWandExtensions::Trigger();
    struct Case {
        const char* name;
        std::shared_ptr<const WordPuzzleLevel> level;
        const char* text;
        Status status;
        std::vector<IntVector2> cells;
    };
    // Offsets follow the words in level order: "at" starts at letter 1 of cat and of bats, giving
    // x 1 and 2 in rows 0 and 2. In tatat it starts at letters 1 and 3, giving x 1 to 4, and the
    // first t stays hidden. Text that no word holds is InvalidInput, but text that is held and
    // already open is None.
    const std::vector<Case> cases = {
        {"two words",
         MakeLevel(4, 3, 50, {{"cat", 0, 0, H}, {"bats", 0, 2, H}}),
         "at",
         Status::CellsRevealed,
         {{1, 0}, {2, 0}, {1, 2}, {2, 2}}},
        {"overlapping, case ignored",
         MakeLevel(5, 1, 50, {{"tatat", 0, 0, H}}),
         "At",
         Status::CellsRevealed,
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"held by no word", MakeLevel(4, 3, 50, {{"cat", 0, 0, H}, {"bats", 0, 2, H}}), "zz", Status::InvalidInput, {}},
        {"empty text", MakeLevel(4, 3, 50, {{"cat", 0, 0, H}}), "", Status::InvalidInput, {}},
        {"letters shown already", CatDogLevel(), "c", Status::None, {}},
    };
    for (const auto& c : cases) {
        auto game = StartedGame(c.level);
        const auto result = WordPuzzleGameMagicWandExtensions::PlayMagicWand(*game, c.text, trigger);
        EXPECT_EQ(result.Status(), c.status) << c.name;
        EXPECT_EQ(Positions(result), c.cells) << c.name;
        // A move is recorded when cells open; the rows that end in None or InvalidInput leave the
        // history empty.
        EXPECT_EQ(game->History().size(), c.cells.empty() ? 0u : 1u) << c.name;
    }
    auto game = StartedGame(MakeLevel(4, 3, 50, {{"cat", 0, 0, H}}));
    // The selection helper throws for text that no word holds and for empty text, where
    // PlayMagicWand answers InvalidInput. Code that calls the helper directly has to handle the
    // exception.
    EXPECT_THROW(WordPuzzleGameMagicWandExtensions::GetUnrevealedCellsWithSubstring(*game, "zz"), ArgumentException);
    EXPECT_THROW(WordPuzzleGameMagicWandExtensions::GetUnrevealedCellsWithSubstring(*game, ""), ArgumentException);
}

TEST(WordPuzzleBoosters, WoodpeckerOpensTheLastHiddenLetterAndCompletesTheGame) {
    // The c and the a are shown, so the t at (2, 0) is the sole candidate and the random pick has
    // one possible result.
    auto game = StartedGame(MakeLevel(3, 1, 50, {{"cat", 0, 0, H, 0, std::vector<std::int32_t>{0, 1}}}));
    const auto result =
        WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(*game, WordPuzzleGameWoodpeckerExtensions::Trigger());
    EXPECT_EQ(Positions(result), (std::vector<IntVector2>{{2, 0}}));
    EXPECT_EQ(result.GameStatus(), WordPuzzleGameStatus::Completed);
    EXPECT_EQ(Texts(result.WordsRevealed()), std::vector<std::string>{"cat"});
}

// The hammer's cell and the wand's text fit boards that have dog at (0, 2): (2, 2) is its g, and
// og covers (1, 2) and (2, 2). A test with another layout has to keep those letters hidden, or
// these two entries give a different answer.
std::vector<NamedBooster> AllBoosters() {
    return {
        {"ant", [](IWordPuzzleInputController& c) { return WordPuzzleGameAntExtensions::PlayAnt(c); }},
        {"bomb", [](IWordPuzzleInputController& c) { return WordPuzzleGameBombExtensions::PlayBomb(c); }},
        {"fireworks",
         [](IWordPuzzleInputController& c) {
             return WordPuzzleGameFireworksExtensions::PlayFireworks(c, WordPuzzleGameFireworksExtensions::Trigger());
         }},
        {"hammer",
         [](IWordPuzzleInputController& c) {
             return WordPuzzleGameHammerExtensions::PlayHammer(c, c.Game().Grid().GetCellAt(2, 2));
         }},
        {"magic wand",
         [](IWordPuzzleInputController& c) {
             return WordPuzzleGameMagicWandExtensions::PlayMagicWand(c, "og",
                                                                     WordPuzzleGameMagicWandExtensions::Trigger());
         }},
        {"woodpecker",
         [](IWordPuzzleInputController& c) {
             return WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(c,
                                                                       WordPuzzleGameWoodpeckerExtensions::Trigger());
         }},
    };
}

TEST(WordPuzzleBoosters, WithoutAnActivePlayerEveryBoosterAnswersInvalidStateWithoutADraw) {
    for (const auto& booster : AllBoosters()) {
        auto random = std::make_shared<CountingRandom>();
        // The game is created but not started, so no player is active. That has to be noticed
        // before a cell is chosen, or the draw counter would move.
        auto game = WordPuzzleGame::Create(CatDogLevel(), {}, "g", random, std::make_shared<ManualClock>());
        const auto result = booster.play(*game);
        EXPECT_EQ(result.Status(), Status::InvalidState) << booster.name;
        EXPECT_EQ(result.GameStatus(), WordPuzzleGameStatus::Created) << booster.name;
        EXPECT_EQ(random->draws, 0) << booster.name;
        EXPECT_EQ(game->Grid().UnrevealedCellCount(), 5) << booster.name;
    }
}

TEST(WordPuzzleBoosters, OnACompletedGameEveryBoosterChoosesAndTheRevealAnswersInvalidState) {
    for (const auto& booster : AllBoosters()) {
        // One turn only: a wrong word completes the game while the board still has hidden letters.
        auto game =
            StartedGame(MakeLevel(3, 3, 1, {{"cat", 0, 0, H, 10, std::vector<std::int32_t>{0}}, {"dog", 0, 2, H, 20}}));
        // xyz uses up the single turn without opening a letter. dog is still hidden in full, so
        // the boosters have cells to choose and the state check in the reveal decides the answer.
        game->PlayWord("xyz");
        ASSERT_EQ(game->State(), WordPuzzleGameStatus::Completed);
        const auto result = booster.play(*game);
        EXPECT_EQ(result.Status(), Status::InvalidState) << booster.name;
        // The one record is the wrong word; a refused booster adds none.
        EXPECT_EQ(game->History().size(), 1u) << booster.name;
    }
}

TEST(WordPuzzleBoosters, APlayerControllerActsForThatPlayer) {
    for (const auto& booster : AllBoosters()) {
        auto game = StartedGame(CatDogLevel());
        // The player stands in for the game as the controller, and the opened cells must then
        // belong to that player.
        const auto result = booster.play(game->Master());
        EXPECT_EQ(result.Status(), Status::CellsRevealed) << booster.name;
        EXPECT_EQ(result.CellsRevealed().front()->Owner(), &game->Master()) << booster.name;
    }
}

TEST(WordPuzzleBoosters, MissingArgumentsFail) {
    auto game = StartedGame(CatDogLevel());
    // Leaving the trigger out works for the ant and the bomb, as the tests above do, but an
    // explicit null is refused.
    EXPECT_THROW(WordPuzzleGameAntExtensions::PlayAnt(*game, nullptr), ArgumentNullException);
    EXPECT_THROW(WordPuzzleGameBombExtensions::PlayBomb(*game, nullptr), ArgumentNullException);
    EXPECT_THROW(WordPuzzleGameFireworksExtensions::PlayFireworks(*game, nullptr), ArgumentNullException);
    EXPECT_THROW(WordPuzzleGameMagicWandExtensions::PlayMagicWand(*game, "at", nullptr), ArgumentNullException);
    EXPECT_THROW(WordPuzzleGameWoodpeckerExtensions::PlayWoodpecker(*game, nullptr), ArgumentNullException);
    try {
        // With both arguments null the error names cell, so the cell is checked before the
        // trigger. The next call passes a real cell to get as far as the trigger check.
        WordPuzzleGameHammerExtensions::PlayHammer(*game, nullptr, nullptr);
        FAIL() << "expected an error";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "cell");
    }
    try {
        WordPuzzleGameHammerExtensions::PlayHammer(*game, game->Grid().GetCellAt(1, 0), nullptr);
        FAIL() << "expected an error";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "trigger");
    }
    EXPECT_TRUE(game->History().empty());
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
