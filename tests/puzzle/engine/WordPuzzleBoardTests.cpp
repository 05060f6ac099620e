/*
 * Checks the puzzle board from its text up: splitting and validating words, finding cells by
 * position, laying words on cells, storing components and searching word lists. The tests act on
 * bare objects or on a small game and read the result back through the grid, its cells and the
 * word lists. Typed words, direct reveals and triggered reveals change the same cells, so the
 * grid's count of hidden letters is compared with a recount. CountingRandom is shared by test and
 * game, and its draws counter shows when a pick used the generator.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordUtility.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::WordPuzzle::Testing {
namespace {

TEST(WordUtility, SplitsCodePointsAndRefusesMalformedText) {
    struct Case {
        std::string text;
        std::u32string letters;
        std::int32_t utf16;
    };
    // The hex escapes are split from the letters after them because a hex escape takes in as many
    // hex digits as follow, so \xA7 joined to "ay" would swallow the a. The last row tells code
    // points from UTF-16 units: U+1D49C is one letter but a surrogate pair, so three letters have
    // length 4.
    for (const auto& c : std::vector<Case>{{"", U"", 0},
                                           {"cat", U"cat", 3},
                                           {"\xC3\xA7"
                                            "ay",
                                            U"\u00E7ay", 3},
                                           {"a\xF0\x9D\x92\x9C"
                                            "b",
                                            U"a\U0001D49Cb", 4}}) {
        std::u32string letters;
        // The return value counts code points, not bytes: the third row has four bytes and three
        // letters.
        EXPECT_EQ(WordUtility::GetLetters(c.text, &letters), static_cast<std::int32_t>(c.letters.size())) << c.text;
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(WordUtility::Utf16Length(c.text), c.utf16) << c.text;
    }
    // An encoded surrogate (U+D800) and a stray continuation byte.
    for (const std::string bad : {"a\xED\xA0\x80", "\x80"
                                                   "ab"}) {
        // U+D800 fits the three-byte pattern of UTF-8 but surrogates are not valid code points, so
        // a decoder that looked at the byte pattern alone would accept it.
        EXPECT_THROW(WordUtility::GetLetters(bad, nullptr), ArgumentException);
    }
}

TEST(WordUtility, ValidatesLettersUnderTheCulture) {
    struct Case {
        std::string text;
        bool en;
        bool ar;
    };
    const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"; // four Arabic letters
    // A space is accepted under Ar() but not under En(), even between Latin letters, while a digit
    // is refused under both. GetLetters throws on malformed text, whereas Validate has to answer
    // false for it.
    for (const auto& c : std::vector<Case>{{"", false, false},
                                           {"cat", true, true},
                                           {"ca t", false, true},
                                           {salam + " " + salam, false, true},
                                           {"ca1", false, false},
                                           {"a\xF0\x9D\x92\x9C", false, false},
                                           {"ca\xFF", false, false}}) {
        EXPECT_EQ(WordUtility::Validate(c.text, *En()), c.en) << c.text;
        EXPECT_EQ(WordUtility::Validate(c.text, *Ar()), c.ar) << c.text;
    }
}

TEST(WordPuzzleGrid, LooksCellsUpByPositionInRowOrder) {
    auto random = std::make_shared<CountingRandom>();
    WordPuzzleGrid grid(3, 2, random);
    EXPECT_EQ(grid.Count(), 6);
    WordPuzzleCell* cell = nullptr;
    ASSERT_TRUE(grid.TryGetCellAt(2, 1, cell));
    // Cells are numbered row by row, index = y * width + x, so (2, 1) on a board 3 wide is 1 * 3 +
    // 2 = 5.
    EXPECT_EQ(cell->Index(), 5);
    EXPECT_EQ(&grid[5], cell);
    // Both axes need their own bounds check: (3, 0) would compute index 3, which is the real cell
    // (0, 1). A failed lookup also clears the pointer, which still holds cell 5 when the loop
    // starts.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(grid.TryGetCellAt(x, y, cell)) << x << "," << y;
        EXPECT_EQ(cell, nullptr);
    }
    EXPECT_THROW(grid[6], ArgumentOutOfRangeException);
    EXPECT_THROW(WordPuzzleGrid(0, 1, random), ArgumentOutOfRangeException);
    // 65536 * 65536 is 2^32, which does not fit a 32-bit integer and would wrap to 0 there, so
    // large sizes have to be refused although both sides are positive.
    EXPECT_THROW(WordPuzzleGrid(65536, 65536, random), ArgumentOutOfRangeException);

    // Without letters the board counts as revealed, and a random pick makes no draw.
    EXPECT_TRUE(grid.IsRevealed());
    EXPECT_EQ(grid.UnrevealedCellCount(), 0);
    EXPECT_TRUE(grid.GetRevealedCells().empty());
    EXPECT_FALSE(grid.TryGetRandomUnrevealedCell(cell));
    EXPECT_EQ(random->draws, 0);
}

TEST(WordPuzzleGrid, GameBoardHoldsWordsAndCrossings) {
    auto random = std::make_shared<CountingRandom>();
    auto game = WordPuzzleGame::Create(SquareLevel(), {}, "g", random);
    auto& grid = game->Grid();
    // Rows print from y = 0 down with a space before each cell, and a cell without a letter shows
    // as a dash. That hole at (1, 1) is why 9 cells hold 8 hidden letters.
    EXPECT_EQ(grid.ToString(), " c a t\n u - o\n p u p\n");
    auto* corner = grid.GetCellAt(0, 0);
    EXPECT_EQ(corner->HorizontalWord()->WordStr(), "cat");
    EXPECT_EQ(corner->VerticalWord()->WordStr(), "cup");
    EXPECT_TRUE(grid.GetCellAt(1, 1)->IsEmpty());
    EXPECT_EQ(grid.UnrevealedCellCount(), 8);

    WordPuzzleCell* picked = nullptr;
    EXPECT_TRUE(grid.TryGetRandomUnrevealedCell(picked));
    EXPECT_TRUE(picked->IsUnrevealed());
    EXPECT_EQ(random->draws, 1);

    auto& player = game->Master();
    EXPECT_TRUE(corner->TryReveal(&player));
    // A second reveal is refused and leaves the first owner in place, even though this call passes
    // no player.
    EXPECT_FALSE(corner->TryReveal(nullptr));
    EXPECT_EQ(corner->Owner(), &player);
    EXPECT_EQ(grid.GetRevealedCells(), std::vector<WordPuzzleCell*>{corner});
}

// The board's count of hidden letters follows every way a cell is laid or revealed: shown letters, words,
// boosters, cells revealed directly (twice, or empty ones), and the crossing cells two words share.
TEST(WordPuzzleGrid, CountsHiddenLettersAsCellsAreLaidAndRevealed) {
    // Recounts from the cells themselves, so it disagrees with the grid's own count if a way of
    // revealing fails to update that count.
    const auto scanned = [](const WordPuzzleGrid& grid) {
        std::int32_t hidden = 0;
        for (const auto& cell : grid) {
            hidden += cell.IsUnrevealed() ? 1 : 0;
        }
        return hidden;
    };
    using Step = std::function<void(WordPuzzleGame&)>;
    const auto play = [](const char* word) { return Step([word](WordPuzzleGame& game) { game.PlayWord(word); }); };
    const auto reveal = [](std::int32_t x, std::int32_t y) {
        // Goes straight to the cell, past the game's move handling, and names no owner.
        return Step([x, y](WordPuzzleGame& game) { game.Grid().GetCellAt(x, y)->TryReveal(nullptr); });
    };
    const auto booster = [](std::int32_t x, std::int32_t y) {
        return Step([x, y](WordPuzzleGame& game) {
            game.RevealCells({game.Grid().GetCellAt(x, y)}, std::make_shared<WordPuzzleCheatTrigger>());
        });
    };
    struct Case {
        const char* name;
        std::shared_ptr<const WordPuzzleLevel> level;
        std::int32_t hiddenAtStart;
        std::vector<Step> steps;
    };
    // For the square the count goes 8, 8 (xyz is no word), 5 (cat), 5 (cat again), 5 (the empty
    // middle), 4 (the u of cup), 4 (the same cell), 3 (the o of top) and 0 once pup opens the
    // bottom row. cup and top are played after that, when their letters are already open, and must
    // not push the count below zero.
    for (auto& c : std::vector<Case>{
             {"square",
              SquareLevel(),
              8,
              {play("xyz"), play("cat"), play("cat"), reveal(1, 1), reveal(0, 1), reveal(0, 1), booster(2, 1),
               play("pup"), play("cup"), play("top")}},
             {"shown letters", ShownLettersLevel(), 6, {play("top"), reveal(3, 3), booster(4, 0), play("dog")}},
         }) {
        auto game = StartedGame(c.level);
        auto& grid = game->Grid();
        EXPECT_EQ(grid.UnrevealedCellCount(), c.hiddenAtStart) << c.name;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i](*game);
            // Comparing after each step ties a wrong count to the step that caused it, such as a
            // crossing cell subtracted once for each of its two words.
            EXPECT_EQ(grid.UnrevealedCellCount(), scanned(grid)) << c.name << " step " << i;
            EXPECT_EQ(grid.IsRevealed(), scanned(grid) == 0) << c.name << " step " << i;
        }
        EXPECT_TRUE(grid.IsRevealed()) << c.name;
        EXPECT_TRUE(game->IsCompleted()) << c.name;
    }
    EXPECT_TRUE(WordPuzzleGrid(2, 2, std::make_shared<SeededRandom>(1)).IsRevealed()) << "a board without letters";
}

TEST(WordPuzzleGrid, OneCellTakesOneWordPerAxis) {
    auto level = SquareLevel();
    WordPuzzleCell cell(0, 0, 0, U'\0');
    auto levelWord = [&](const char* text) {
        // The aliasing constructor points at a word inside the level but shares ownership of the
        // level, so the level lives as long as a word taken from it.
        return std::shared_ptr<const WordPuzzleLevelWord>(level, level->Words().Words().Find(text));
    };
    WordPuzzleGameWord cat(levelWord("cat"));
    WordPuzzleGameWord pup(levelWord("pup"));
    // The cell starts with U'\0' and takes its letter from the word at the given offset; offset 0
    // of cat makes it c.
    cell.SetWord(cat, 0);
    EXPECT_EQ(cell.LetterStr(), "c");
    try {
        // cat and pup both run horizontally in this level, so pup claims an axis that is taken. A
        // vertical word such as cup could share the cell with cat.
        cell.SetWord(pup, 0);
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Horizontal word is already set.");
    }
    EXPECT_EQ(cell.LetterStr(), "p"); // written before the refusal
}

TEST(WordPuzzleGrid, SameAxisWordsSharingACellCannotMakeAGame) {
    // The builder lets "cat" and "atom" overlap along one row where their letters agree.
    WordPuzzleLevelBuilder builder("overlap", 5, 1, 5, En());
    // cat fills x 0 to 2 and atom fills x 1 to 4, so they share the a at 1 and the t at 2. AddWord
    // accepts both, and the clash comes out later, when a cell is given its second horizontal
    // word.
    ASSERT_EQ(builder.AddWord("cat", {}, {}, 0, 0, H, {}, 0), WordValidationResult::Ok);
    ASSERT_EQ(builder.AddWord("atom", {}, {}, 1, 0, H, {}, 0), WordValidationResult::Ok);
    try {
        WordPuzzleGame::Create(builder.Build());
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Horizontal word is already set.");
    }
}

TEST(WordPuzzleObject, StoresOneComponentPerExactType) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    WordPuzzleCell cell(0, 0, 0, U'a');
    EXPECT_FALSE(cell.RemoveComponent<Base>());
    cell.AddComponent<Base>(nullptr); // ignored
    EXPECT_FALSE(cell.ContainsComponent<Base>());

    auto component = std::make_shared<Derived>();
    // The key is the type argument, not the object's own class: a Derived stored as Base is found
    // as Base and not as Derived. For the same reason a second Base is refused while this one is
    // stored.
    cell.AddComponent<Base>(component);
    EXPECT_TRUE(cell.ContainsComponent<Base>());
    EXPECT_FALSE(cell.ContainsComponent<Derived>());
    std::shared_ptr<Base> found;
    EXPECT_TRUE(cell.TryGetComponent(found));
    EXPECT_EQ(found.get(), component.get());
    EXPECT_THROW(cell.AddComponent<Base>(std::make_shared<Base>()), ArgumentException);
    EXPECT_TRUE(cell.RemoveComponent<Base>());
    // found still holds the component from the earlier lookup, so the null checked next shows that
    // a failed lookup clears it.
    EXPECT_FALSE(cell.TryGetComponent(found));
    EXPECT_EQ(found, nullptr);
}

TEST(WordCollections, LookUpIgnoringCaseAndPickRandomlyAmongMatches) {
    auto random = std::make_shared<CountingRandom>();
    auto game = StartedGame(SquareLevel(), {}, random);
    const auto& words = game->Words();
    WordPuzzleGameWord* word = nullptr;
    EXPECT_FALSE(words.TryGetValue("", word));
    EXPECT_TRUE(words.TryGetValue("CUP", word));
    EXPECT_EQ(word->WordStr(), "cup");
    EXPECT_TRUE(words.Contains(word));
    // Damaged text (from a file) is simply not found, never an error.
    EXPECT_FALSE(word->Equals(std::string_view("cu\xFF")));
    WordPuzzleGameWord* damaged = nullptr;
    EXPECT_FALSE(words.TryGetValue("cu\xFF", damaged));
    WordPuzzleGameExtraWord* extra = nullptr;
    EXPECT_FALSE(game->ExtraWords().TryGetValue("cup", extra));
    EXPECT_TRUE(game->ExtraWords().TryGetValue("ACT", extra));
    EXPECT_EQ(words.ToString(), "cat, cup, top, pup");

    // Later checks compare with this reading rather than with zero, so draws made before it do not
    // matter. When no word matches, the pick must give up before drawing a number.
    const int before = random->draws;
    EXPECT_FALSE(words.TryGetRandomWord([](const WordPuzzleGameWord&) { return false; }, word));
    EXPECT_EQ(random->draws, before);

    game->PlayWord("cat");
    game->PlayWord("top");
    // cat and top leave (0, 1), (0, 2) and (1, 2) hidden. cup and pup each still lack two of
    // these, so they count as unrevealed although some of their letters show.
    EXPECT_EQ(words.UnrevealedCount(), 2);
    EXPECT_EQ(Texts(words.GetUnrevealedWords()), (std::vector<std::string>{"cup", "pup"}));
    EXPECT_EQ(Texts(words.GetRevealedWords()), (std::vector<std::string>{"cat", "top"}));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(words.TryGetRandomUnrevealedWord(word));
        EXPECT_FALSE(word->IsRevealed());
    }
    // A successful pick costs one draw, so eight picks among the two remaining words add 8.
    EXPECT_EQ(random->draws, before + 8);
    EXPECT_EQ(Texts(game->Master().Words().ToVector()), (std::vector<std::string>{"cat", "top"}));
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
