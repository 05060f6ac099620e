/*
 * Checks how a word game becomes a grid of cells: their size, spacing and margins, their order,
 * their reuse between levels and the text form of the board. The fit is tested first as plain
 * arithmetic, without a board. The other tests make a board, set a started game up on it and read
 * back the grid, the cells or the events raised. A tile style is put into `services` before the
 * board is made, since its spacing enters the cell size.
 */
#include "BoardTestSupport.h"

#include "puzzle/plugins/HasItemComponent.h"
#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::BoardTest;
using ::testing::ElementsAre;
using WordPuzzle::Testing::H;
using WordPuzzle::Testing::MakeLevel;
using WordPuzzle::Testing::SquareLevel;
using WordPuzzle::Testing::StartedGame;
using WordPuzzle::Testing::V;
using State = WordBoardCell::State;

// An area, its columns `cx` and rows `cy` and the gap between cells, followed by the cell size and
// the margins expected for them.
struct FitCase {
    const char* name;
    float width, height;
    std::int32_t cx, cy;
    float spacing;
    float cell;
    std::int32_t left, top;
};

TEST(WordBoardGridFit, CellsTakeTheSmallestShareAndTheSpacingBeforeTheyAreCentredByWholeUnits) {
    // In the first row 600 / 5 = 120 is less than 500 / 4 = 125, so cells are 120 and (500 - 480)
    // / 2 = 10 is left above. In the second both shares, 300 and 250, exceed the limit of 200. In
    // the fourth 21 - 16 = 5 units are spare and half of them, 2.5, becomes 2.
    const FitCase cases[] = {
        {"height bound", 600, 500, 5, 4, 0, 120, 0, 10},
        {"capped by the largest cell", 600, 500, 2, 2, 0, 200, 100, 50},
        // 5 cells and 4 gaps of 10 take the 600 exactly; 4 rows and 3 gaps take 478 of 500.
        {"spacing of the tile style", 600, 500, 5, 4, 10, 112, 0, 11},
        {"whole-unit margins", 20, 21, 5, 4, 0, 4, 0, 2},
        {"the spacing alone overflows", 5, 5, 2, 2, 10, 0, 0, 0},
    };
    for (const FitCase& c : cases) {
        const WordBoardGridFit fit = WordBoardGridFit::Fit(c.width, c.height, c.cx, c.cy, 200, c.spacing);
        EXPECT_FLOAT_EQ(fit.cellSize, c.cell) << c.name;
        EXPECT_EQ(fit.left, c.left) << c.name;
        EXPECT_EQ(fit.top, c.top) << c.name;
        // When the gaps alone are wider than the area, the cell size is 0 and the total still
        // exceeds it (10 against 5), so the bounds can only be checked for real cells.
        if (fit.cellSize > 0) {
            EXPECT_LE(fit.cellSize * static_cast<float>(c.cx) + c.spacing * static_cast<float>(c.cx - 1), c.width)
                << c.name;
            EXPECT_LE(fit.cellSize * static_cast<float>(c.cy) + c.spacing * static_cast<float>(c.cy - 1), c.height)
                << c.name;
        }
    }
}

TEST_F(BoardTest, ASetUpBuildsOneCellPerLetterOverFiveFramesAndThenRunsItsCallback) {
    MakeBoard(600, 500);
    auto game = StartedGame(SquareLevel());
    int started = 0, finished = 0, setups = 0;
    auto s1 = board->BoardSetupStarted().Subscribe([&] { ++started; });
    auto s2 = board->BoardSetupFinished().Subscribe([&] { ++finished; });
    // SetUp returns the number of frames it took. The callback and both events are counted to
    // prove that each comes exactly once.
    EXPECT_EQ(SetUp(game, [&] { ++setups; }), 5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(setups, 1);

    EXPECT_FLOAT_EQ(board->_grid->CellSize().x, 166.0f + 2.0f / 3.0f) << "min(200, 500 / 3, 600 / 3)";
    EXPECT_EQ(board->_grid->ConstraintCount(), 3);
    ASSERT_EQ(board->CellPlacements().size(), 3u);
    // CellPlacements is indexed by row and then column, as is the object's name, while
    // TryGetCellAt takes the column first: (2, 1) below is row 1, column 2.
    EXPECT_EQ(board->CellPlacements()[1][2]->GetGameObject()->Name(), "cell_1_2");
    // An underscore is a hidden letter and a dot a place without one. The square has a hole in the
    // middle, hence 8 cells and not 9.
    EXPECT_THAT(board->PresentText(), ElementsAre("_ _ _", "_ . _", "_ _ _"));
    EXPECT_EQ(board->GetWordBoardCells().size(), 8u);

    WordBoardCell* cell = nullptr;
    EXPECT_TRUE(board->TryGetCellAt(2, 1, cell));
    EXPECT_EQ(cell->Text(), "o");
    EXPECT_EQ(cell->Row(), 1);
    EXPECT_EQ(cell->Col(), 2);
    EXPECT_FALSE(board->TryGetCellAt(-1, 0, cell));
    EXPECT_FALSE(board->TryGetCellAt(3, 0, cell));
    EXPECT_FALSE(board->TryGetCellAt(0, 3, cell));
    EXPECT_FALSE(board->TryGetCellAt(1, 1, cell)) << "no letter there";
    // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as well.
    try {
        board->GetWordBoardCell(1, 1);
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Unable to get board cell at 1 1");
    }
}

TEST_F(BoardTest, FoundWordsShowTheirLettersAndTheBoardReadsThemInTheTerminal) {
    MakeBoard(600, 500);
    auto game = StartedGame(SquareLevel());
    SetUp(game);
    game->PlayWord("cat");
    for (const auto& entry : game->Words().Words()) {
        if (entry.second->IsRevealed()) {
            std::int32_t i = 0;
            for (const WordPuzzle::WordPuzzleCell* modelCell : entry.second->Cells()) {
                // Each letter gets 0.05 s more delay than the one before. No frame runs before the
                // text is read, so the text must follow the cells' state and not their fade.
                board->ShowLetterForHint(*modelCell, false, 0.05f * static_cast<float>(i++), false, true, true);
            }
        }
    }
    EXPECT_THAT(board->PresentText(), ElementsAre("c a t", "_ . _", "_ _ _"));
    game->Grid().GetCellAt(0, 2)->AddComponent(std::make_shared<HasItemComponent>());
    EXPECT_THAT(board->PresentText(), ElementsAre("c a t", "_ . _", "* _ _")) << "a hidden cell with an item";
    WordPuzzle::WordPuzzleCell* quest = game->Grid().GetCellAt(1, 2);
    quest->AddComponent(std::make_shared<HasItemComponent>());
    // Both components sit on this cell. The quest component must win over the item component, so
    // no star appears.
    quest->AddComponent(std::make_shared<SeasonalQuestCollectableComponent>(nullptr));
    EXPECT_THAT(board->PresentText(), ElementsAre("c a t", "_ . _", "* _ _")) << "the quest's item is left plain";
}

TEST_F(BoardTest, ACompletedPuzzleShowsEveryLetterFoundWithoutItsCallbackAndStillFinishes) {
    MakeBoard(600, 500);
    auto game = StartedGame(SquareLevel());
    for (const char* word : {"cat", "cup", "top", "pup"}) {
        game->PlayWord(word);
    }
    // The rest only makes sense for a puzzle completed before its set-up, so the test stops here
    // if the four words do not complete it.
    ASSERT_TRUE(game->IsCompleted());
    int finished = 0, setups = 0;
    auto s = board->BoardSetupFinished().Subscribe([&] { ++finished; });
    SetUp(game, [&] { ++setups; });
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(finished, 1);
    for (WordBoardCell* cell : board->GetWordBoardCells()) {
        EXPECT_EQ(cell->CurrentState(), State::Found);
    }
    EXPECT_THAT(board->PresentText(), ElementsAre("c a t", "u . o", "p u p"));
}

TEST_F(BoardTest, CellsAreReusedAcrossLevelsAndAPuzzleWithoutWordsIsNotSetUp) {
    MakeBoard(600, 500);
    SetUp(StartedGame(SquareLevel()));
    // Leaves a mark on the cell that the next set-up has to wipe out.
    CellAt(0, 0)->SetState(State::Found, false);
    SetUp(StartedGame(SquareLevel()));
    EXPECT_EQ(CellAt(0, 0)->CurrentState(), State::Blank) << "a reused cell starts blank";
    EXPECT_EQ(board->GetWordBoardCells().size(), 8u);

    int started = 0;
    auto s = board->BoardSetupStarted().Subscribe([&] { ++started; });
    // Without a game, Setup must return before it raises the start event or clears the board
    // already shown.
    board->SetWordGame(nullptr);
    board->Setup(nullptr);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(board->IsReadyToUse()) << "the board shown stays";
}

TEST_F(BoardTest, TheTileStyleSpacingIsLeftBetweenCellsSoTheGridStaysInsideItsRectangle) {
    auto feature = std::make_shared<Presentation::LocalTileFeature>(Testing::TwoStyles());
    feature->SetSelectedTile(3, "test", false, 0);
    services->tileFeature = feature;
    MakeBoard(600, 500);
    SetUp(StartedGame(MakeLevel(5, 4, 10, {{"lemon", 0, 0, H}, {"mole", 2, 0, V}})));
    // Four gaps of 10 leave 560 for 5 columns, so 112 each. The rows then take 4 * 112 + 30 = 478
    // of 500, and half of the remaining 22 is the top padding of 11.
    EXPECT_FLOAT_EQ(board->_grid->CellSize().x, 112);
    EXPECT_FLOAT_EQ(board->_grid->Spacing().x, 10);
    EXPECT_EQ(board->_grid->Padding().top, 11);
    // The bottom right corner has no letter in this level, yet it has a placement, so it can stand
    // for the far edge of the grid.
    const Engine::Rect last = RectOf(board->CellPlacements()[3][4].Get())->WorldRect();
    const Engine::Rect area = RectOf(board->_grid.Get())->WorldRect();
    EXPECT_LE(last.x + last.width, area.x + area.width + 0.01f);
}

struct OneLinerCase {
    const char* name;
    std::vector<WordPuzzle::Testing::WordSpec> words;
    std::int32_t cx;
    // The anchored x of each word's cells, in cell widths.
    std::vector<float> shifts;
};

TEST_F(BoardTest, LevelsOfHorizontalWordsCentreUpToFiveWordsOnTheLongest) {
    const OneLinerCase cases[] = {
        {"three words", {{"cat", 0, 0, H}, {"apple", 0, 1, H}, {"tree", 0, 2, H}}, 5, {1, 0, 0.5f}},
        {"six words",
         {{"cat", 0, 0, H},
          {"apple", 0, 1, H},
          {"tree", 0, 2, H},
          {"dog", 0, 3, H},
          {"bird", 0, 4, H},
          {"owl", 0, 5, H}},
         5,
         {0, 0, 0, 0, 0, 0}},
    };
    // With 5 columns in 600 units a cell is 120 wide in both cases. "cat" leaves 2 columns free
    // and moves by 1 cell, or 120; "tree" leaves 1 and moves by 0.5, or 60. With six words nothing
    // is moved.
    for (const OneLinerCase& c : cases) {
        MakeBoard(600, 900);
        auto game = StartedGame(MakeLevel(c.cx, static_cast<std::int32_t>(c.words.size()), 10, c.words));
        SetUp(game);
        const float cell = board->_grid->CellSize().x;
        EXPECT_EQ(RectOf(board->_grid.Get())->Pivot().y, 1) << c.name;
        for (std::size_t w = 0; w < c.words.size(); ++w) {
            const auto& word = c.words[w];
            for (std::size_t i = 0; i < word.text.size(); ++i) {
                const auto x = static_cast<std::int32_t>(i);
                EXPECT_FLOAT_EQ(RectOf(CellAt(x, word.y))->AnchoredPosition().x, c.shifts[w] * cell)
                    << c.name << " " << word.text;
            }
        }
        // Removes this board at once, so that it is gone before the next case makes its own.
        Engine::Object::DestroyImmediate(board->GetGameObject());
    }
}

TEST_F(BoardTest, TheCentreOfAVerticalWordIsItsMiddleCell) {
    MakeBoard(600, 500);
    auto game = StartedGame(SquareLevel());
    SetUp(game);
    const WordPuzzle::WordPuzzleGameWord* top = nullptr;
    for (const auto& entry : game->Words().Words()) {
        if (entry.second->WordStr() == "top") {
            top = entry.second.get();
        }
    }
    // The pointer belongs to the game and is dereferenced below, so a missing word has to end the
    // test here.
    ASSERT_NE(top, nullptr);
    const Engine::Vector3 centre = board->GetWordCenter(*top);
    // "top" runs down column 2 from row 0 to row 2, which makes row 1 its middle.
    const Engine::Vector3 middle = CellAt(2, 1)->GetTransform()->Position();
    EXPECT_NEAR(centre.x, middle.x, 0.01f);
    EXPECT_NEAR(centre.y, middle.y, 0.01f);
}

} // namespace
} // namespace Corvella::Tillora
