#include "PuzzleTestSupport.h"

#include "puzzle/engine/InlineList.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <vector>

namespace Corvella::WordPuzzle::Testing {
namespace {

using InlineListInts = InlineList<int, 4>;

InlineListInts InlineListOf(int count) {
    InlineListInts list;
    for (int i = 0; i < count; ++i) {
        list.push_back(i * 10);
    }
    return list;
}

std::vector<int> InlineListExpected(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(i * 10);
    }
    return values;
}

// Each size on both sides of the inline room: the values read back in order, through every reading member.
TEST(InlineList, ReadsBackWhatWasAddedInlineAndOnTheHeap) {
    for (const int count : {0, 1, 4, 5, 9, 33}) {
        const InlineListInts list = InlineListOf(count);
        const auto expected = InlineListExpected(count);
        EXPECT_EQ(list.size(), expected.size()) << count;
        EXPECT_EQ(list.empty(), count == 0) << count;
        EXPECT_EQ(list.OnHeap(), count > 4) << count;
        EXPECT_EQ(list, expected) << count;
        EXPECT_EQ(list.ToVector(), expected) << count;
        const std::span<const int> span = list;
        EXPECT_EQ(std::vector<int>(span.begin(), span.end()), expected) << count;
        if (count > 0) {
            EXPECT_EQ(list.front(), 0) << count;
            EXPECT_EQ(list.back(), (count - 1) * 10) << count;
            EXPECT_EQ(list[static_cast<std::size_t>(count - 1)], (count - 1) * 10) << count;
            EXPECT_EQ(list.at(static_cast<std::size_t>(count - 1)), (count - 1) * 10) << count;
        }
        EXPECT_THROW((void)list.at(static_cast<std::size_t>(count)), std::out_of_range) << count;
    }
}

// Copies and moves, inline and spilled, into empty, inline and spilled targets: the target holds the source's
// values, a copy's source keeps its own, and a moved-from list is empty and usable again.
TEST(InlineList, CopiesAndMovesKeepTheValuesApart) {
    for (const int from : {2, 7}) {
        for (const int into : {0, 3, 6}) {
            InlineListInts source = InlineListOf(from);
            InlineListInts copy = InlineListOf(into);
            copy = source;
            copy.push_back(-1);
            EXPECT_EQ(source, InlineListExpected(from)) << from << " into " << into;
            auto expected = InlineListExpected(from);
            expected.push_back(-1);
            EXPECT_EQ(copy, expected) << from << " into " << into;

            InlineListInts moved = InlineListOf(into);
            moved = std::move(copy);
            EXPECT_EQ(moved, expected) << from << " into " << into;
            EXPECT_TRUE(copy.empty()) << from << " into " << into; // NOLINT(bugprone-use-after-move)
            copy.push_back(5);
            EXPECT_EQ(copy, std::vector<int>{5});

            const InlineListInts constructed(moved);
            const InlineListInts taken(std::move(moved));
            EXPECT_EQ(constructed, taken);
            EXPECT_EQ(taken, expected);
        }
    }
}

// A value of the list itself, added while the list has to grow, is read before its old room is freed.
TEST(InlineList, AddingItsOwnValueWhileGrowingKeepsIt) {
    InlineListInts list = InlineListOf(4);
    list.push_back(list[1]);
    list.push_back(list.back());
    EXPECT_EQ(list, (std::vector<int>{0, 10, 20, 30, 10, 10}));

    InlineListInts spilled = InlineListOf(8);
    spilled.push_back(spilled[7]);
    EXPECT_EQ(spilled.back(), 70);
    EXPECT_EQ(spilled.size(), 9u);
}

// Six separate three-letter words: revealing all their cells at once gives more cells and words than a result
// keeps inline.
std::shared_ptr<const WordPuzzleLevel> InlineListSixIslands() {
    return MakeLevel(
        3, 11, 20,
        {{"cat", 0, 0, H}, {"dog", 0, 2, H}, {"sun", 0, 4, H}, {"map", 0, 6, H}, {"owl", 0, 8, H}, {"fig", 0, 10, H}});
}

TEST(InlineList, AMoveLargerThanTheInlineRoomHandsOutItsWholeListsForAsLongAsTheyAreHeld) {
    auto game = StartedGame(InlineListSixIslands());
    std::vector<WordPuzzleCell*> cells;
    for (std::int32_t y = 0; y <= 10; y += 2) {
        for (std::int32_t x = 0; x < 3; ++x) {
            cells.push_back(game->Grid().GetCellAt(x, y));
        }
    }
    const auto result = game->RevealCells(cells, std::make_shared<const WordPuzzlePlayHammerTrigger>());

    ASSERT_EQ(result.Status(), WordPuzzleMoveResultStatus::CellsRevealed);
    EXPECT_EQ(result.CellsRevealed(), cells);
    EXPECT_EQ(Texts(result.WordsRevealed()), (std::vector<std::string>{"cat", "dog", "sun", "map", "owl", "fig"}));
    EXPECT_TRUE(result.ListsOnHeap());
    EXPECT_EQ(game->History().back()->Result().CellsRevealed(), cells);
    EXPECT_EQ(game->History().back()->Result().ToString(), result.ToString());
    const WordPuzzleMoveResult copy = result;
    EXPECT_EQ(copy.CellsRevealed(), cells);

    // The lists outlive the game that made them (their cells are then only addresses).
    game.reset();
    EXPECT_EQ(result.CellsRevealed().size(), 18u);
    EXPECT_EQ(result.WordsRevealed().size(), 6u);
    EXPECT_EQ(copy.CellsRevealed(), cells);
}

TEST(InlineList, AWordsMoveHandsOutItsOwnCopyWithoutTheHeap) {
    auto game = StartedGame(SquareLevel());
    const auto first = game->PlayWord("cat");
    const auto second = game->PlayWord("top");

    EXPECT_FALSE(first.ListsOnHeap());
    EXPECT_EQ(Texts(first.WordsRevealed()), std::vector<std::string>{"cat"});
    EXPECT_EQ(first.CellsRevealed().size(), 3u);
    EXPECT_EQ(Texts(second.WordsRevealed()), std::vector<std::string>{"top"});
    EXPECT_EQ(second.CellsRevealed().size(), 2u);
    EXPECT_EQ(game->History()[0]->Result().CellsRevealed(), first.CellsRevealed());
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
