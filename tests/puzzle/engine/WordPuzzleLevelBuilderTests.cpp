/*
 * Builds levels with WordPuzzleLevelBuilder and checks which words it takes, which rule it names
 * when it refuses one, and what the finished level holds. AddWord and AddExtraWord report an
 * unsuitable word as a result code and leave the builder usable, while bad constructor arguments
 * and calls after Build throw. Build makes the builder read-only, so words have to be added before
 * it. The right-to-left tests check in which direction cells are laid out and how words of the old
 * format are converted.
 */
#include "PuzzleTestSupport.h"

#include "puzzle/engine/WordPuzzleLevelBuilderExtensions.h"

#include <gtest/gtest.h>

namespace Corvella::WordPuzzle::Testing {
namespace {

using R = WordValidationResult;

struct AddCase {
    const char* name;
    std::string word;
    std::int32_t x;
    std::int32_t y;
    WordPuzzleAxis axis;
    std::int32_t score;
    std::optional<std::vector<std::int32_t>> shown;
    R expected;
};

// A 4 x 3 board already holding "cat" across the top row and the extra word "act".
class AddWordTable : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddWordTable, AnswersTheFirstFailingRule) {
    const auto& c = GetParam();
    WordPuzzleLevelBuilder builder("id", 4, 3, 10, En());
    ASSERT_EQ(builder.AddWord("cat", {}, {}, 0, 0, H, {}, 0), R::Ok);
    ASSERT_EQ(builder.AddExtraWord("act", {}, 0), R::Ok);

    EXPECT_EQ(builder.AddWord(c.word, {}, {}, c.x, c.y, c.axis, c.shown, c.score), c.expected);
    // Build still works after a refusal, so the finished level can show that the refused word left
    // nothing behind.
    const auto level = builder.Build();
    EXPECT_EQ(level->Words().Count(), c.expected == R::Ok ? 2 : 1);
    if (c.expected != R::Ok) {
        EXPECT_EQ(level->LettersStr(), "cat"); // a refused word adds no letters
    }
}

// On this board tow runs down column 2 and shares its t with cat at (2, 0); sow puts an s on that
// cell and conflicts. town has 4 letters for 3 rows and fits nowhere in the column, hence TooLong.
// dog would fit further left but from x = 2 needs x = 4, hence InvalidPosition. Letters are
// counted and not bytes, so the text of 4 bytes has 2 letters and is TooShort. In the last row tow
// has the indexes 0 to 2, and 3 lies outside.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddWordTable,
    ::testing::Values(AddCase{"Crossing", "tow", 2, 0, V, 0, {}, R::Ok},
                      AddCase{"NotALetter", "t0w", 2, 0, V, 0, {}, R::Invalid},
                      AddCase{"StartOutside", "tow", 4, 0, V, 0, {}, R::InvalidPosition},
                      AddCase{"NegativeScore", "tow", 2, 0, V, -1, {}, R::InvalidScore},
                      AddCase{"BoardWordAgain", "CAT", 0, 1, H, 0, {}, R::Word},
                      AddCase{"ExtraWordAlready", "act", 0, 1, H, 0, {}, R::ExtraWord},
                      AddCase{"TwoLetters", "to", 2, 0, V, 0, {}, R::TooShort},
                      AddCase{"TwoCodePointsFourBytes", "\xC3\xA7\xC3\xA9", 0, 1, H, 0, {}, R::TooShort},
                      AddCase{"NoAxis", "tow", 2, 0, static_cast<WordPuzzleAxis>(0), 0, {}, R::InvalidAxis},
                      AddCase{"LongerThanTheColumn", "town", 2, 0, V, 0, {}, R::TooLong},
                      AddCase{"RunsOffTheRight", "dog", 2, 1, H, 0, {}, R::InvalidPosition},
                      AddCase{"DifferentLetterAtCrossing", "sow", 2, 0, V, 0, {}, R::Conflict},
                      AddCase{"ShownLetterOutsideTheWord", "tow", 2, 0, V, 0, std::vector<std::int32_t>{0, 3},
                              R::InvalidRevealedLetters}),
    [](const auto& info) { return std::string(info.param.name); });

// An extra word has no place on the board, so its limit is the longer side, here 5: tooth passes
// and the six letters of toothy do not.
TEST(WordPuzzleLevelBuilder, ExtraWordsNeedToFitOneSideOnly) {
    WordPuzzleLevelBuilder builder("id", 3, 5, 10, En());
    EXPECT_EQ(builder.AddExtraWord("tooth", {}, -4), R::Ok); // longer than the width, fits the height
    EXPECT_EQ(builder.AddExtraWord("toothy", {}, 0), R::TooLong);
    EXPECT_EQ(builder.AddExtraWord("to", {}, 0), R::TooShort);
    EXPECT_EQ(builder.AddExtraWord("TOOTH", {}, 0), R::ExtraWord);
    // A word may not be in both lists. tooth would fit the column of 5 cells but is refused,
    // because it is already an extra word.
    EXPECT_EQ(builder.AddWord("tooth", {}, {}, 0, 0, V, {}, 0), R::ExtraWord);
    const auto level = builder.Build();
    EXPECT_EQ(level->ExtraWords().Count(), 1);
    // The level's letters are taken from extra words too: tooth without its repeats gives toh,
    // although there is no board word.
    EXPECT_EQ(level->ToString(), "{LevelId=id, Size=3x5, Letters=toh, Moves=10, Words=[], ExtraWords=[tooth]}");
}

TEST(WordPuzzleLevelBuilder, RightToLeftHorizontalWordsRunLeftward) {
    // In a left-to-right culture the word runs off the board; in "ar" it is stored from (cx - 2) leftward.
    const std::string word = "\xD8\xA8\xD9\x8A\xD8\xAA"; // three Arabic letters
    WordPuzzleLevelBuilder ltr("id", 5, 1, 10, En());
    // Read rightward from x = 3, the word needs cells 3, 4 and 5, and a width of 5 ends at 4. The
    // same start works below because the cells there go 3, 2, 1.
    EXPECT_EQ(ltr.AddWord("cat", {}, {}, 3, 0, H, {}, 0), R::InvalidPosition);

    WordPuzzleLevelBuilder rtl("id", 5, 1, 10, Ar());
    ASSERT_EQ(rtl.AddWord(word, {}, {}, 3, 0, H, {}, 0), R::Ok);
    const auto level = rtl.Build();
    const auto* stored = level->Words().Words().Find(word);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Cells(), (std::vector<IntVector2>{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(stored->WordAlt(), word);
}

TEST(WordPuzzleLevelBuilderExtensions, OldFormatTurnsRightToLeftWordsAround) {
    const std::string ba = "\xD8\xA8";  // U+0628
    const std::string ya = "\xD9\x8A";  // U+064A
    const std::string ta = "\xD8\xAA";  // U+062A
    const std::string nun = "\xD9\x86"; // U+0646
    WordPuzzleLevelBuilder rtl("id", 8, 3, 10, Ar());
    // Stored left to right with x at its leftmost cell: the board word starts at x + 3 and reads leftward.
    ASSERT_EQ(
        WordPuzzleLevelBuilderExtensions::AddWordFromOldLevelFormat(rtl, ba + ya + ta + nun, {}, {}, 2, 0, H, {}, 0),
        R::Ok);
    ASSERT_EQ(WordPuzzleLevelBuilderExtensions::AddWordFromOldLevelFormat(rtl, ba + ya + ta, {}, {}, 0, 0, V, {}, 0),
              R::Ok); // vertical words are left as they are
    // Moving the start of a 3-letter word to its other end means x + 2, which does not fit in 32
    // bits here. The answer has to be InvalidPosition and not a word placed at a wrapped, negative
    // x.
    EXPECT_EQ(WordPuzzleLevelBuilderExtensions::AddWordFromOldLevelFormat(
                  rtl, ba + ta + nun, {}, {}, std::numeric_limits<std::int32_t>::max(), 1, H, {}, 0),
              R::InvalidPosition);
    const auto level = rtl.Build();
    // The conversion reverses the text as well as the start, so the word has to be looked up in
    // its reversed form. Its four letters lie from 2 + 3 = 5 down to 2.
    const auto* word = level->Words().Words().Find(nun + ta + ya + ba);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Cells().front(), (IntVector2{5, 0}));
    EXPECT_EQ(word->Cells().back(), (IntVector2{2, 0}));
}

TEST(WordPuzzleLevelBuilderExtensions, ReverseWordKeepsEachCodePointWhole) {
    EXPECT_EQ(WordPuzzleLevelBuilderExtensions::ReverseWord(""), "");
    EXPECT_EQ(WordPuzzleLevelBuilderExtensions::ReverseWord("abc"), "cba");
    // The characters of 4 and 2 bytes move as blocks, since reversing single bytes would leave
    // ill-formed UTF-8. The expected literal is split before the a because a hex escape swallows
    // every hex digit that follows it.
    EXPECT_EQ(WordPuzzleLevelBuilderExtensions::ReverseWord("a\xF0\x9D\x92\x9C\xC3\xA9"), "\xC3\xA9\xF0\x9D\x92\x9C"
                                                                                          "a");
    // A byte that is not valid UTF-8 is kept and moved as a unit of its own. The letter b is a hex
    // digit as well, hence the split literals.
    EXPECT_EQ(WordPuzzleLevelBuilderExtensions::ReverseWord("a\xFF"
                                                            "b"),
              "b\xFF"
              "a");
}

TEST(WordPuzzleLevelBuilder, GuardsItsArgumentsAndIsReadOnlyAfterBuild) {
    struct Case {
        std::string id;
        std::int32_t cx, cy, moves;
        const char* param;
    };
    // Blank ids are refused even when the blanks are not ASCII. In the last row both sides are
    // positive, but 65536 x 65536 = 4294967296 cells do not fit in 32 bits, and the error names
    // cy.
    for (const auto& c : std::vector<Case>{{" ", 3, 3, 1, "levelId"},
                                           {"\u00A0\u3000", 3, 3, 1, "levelId"}, // no-break and ideographic spaces
                                           {"id", 0, 3, 1, "cx"},
                                           {"id", 3, 0, 1, "cy"},
                                           {"id", 3, 3, 0, "moves"},
                                           {"id", 65536, 65536, 1, "cy"}}) {
        // Caught by hand instead of with EXPECT_THROW, because the parameter name has to be read
        // from the exception. ADD_FAILURE does not leave the loop, so the remaining rows still
        // run.
        try {
            WordPuzzleLevelBuilder builder(c.id, c.cx, c.cy, c.moves, En());
            ADD_FAILURE() << c.param;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), c.param);
        }
    }
    EXPECT_THROW(WordPuzzleLevelBuilder("id", 3, 3, 1, nullptr), ArgumentNullException);

    WordPuzzleLevelBuilder builder("id", 3, 3, 1, En());
    // From here on the builder is read-only. The word cat would fit the 3 x 3 board, so its state
    // alone makes the calls below throw, and a second Build is refused like any change.
    builder.Build();
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { builder.AddWord("cat", {}, {}, 0, 0, H, {}, 0); },
                                            [&] { builder.AddExtraWord("cat", {}, 0); }, [&] { builder.Build(); }}) {
        try {
            call();
            ADD_FAILURE() << "expected an error";
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "The instance is read-only.");
        }
    }
}

TEST(WordPuzzleLevel, CollectsLettersInOrderOfFirstUse) {
    const auto level = SquareLevel();
    // cat gives c, a and t, cup adds u and p, top adds o, and pup brings nothing new.
    EXPECT_EQ(level->LettersStr(), "catupo");
    EXPECT_EQ(level->ToString(),
              "{LevelId=test, Size=3x3, Letters=catupo, Moves=50, Words=[cat, cup, top, pup], ExtraWords=[act, opt]}");
}

} // namespace
} // namespace Corvella::WordPuzzle::Testing
