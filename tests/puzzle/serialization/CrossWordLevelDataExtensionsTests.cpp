/*
 * Checks how a level record in JSON becomes a playable crossword level. A record is read into a
 * WordPuzzleChunkLevelDto, BuildLevel validates it and places its words for a culture, and some
 * tests go on to create a game from the result and look at its cells. Bad board data stops the
 * build with an error that points to the culprit, while extra words the builder refuses are
 * dropped without one. The helpers supply valid defaults, so a case states just the part that
 * differs.
 */
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::WordPuzzle::Serialization {
namespace {

CulturePtr En() {
    return Globalization::Culture::Get("en");
}
CulturePtr Ar() {
    return Globalization::Culture::Get("ar");
}

WordPuzzleChunkLevelDto Read(std::string_view json) {
    return Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(json);
}

// A record with the given board words (JSON objects) on a board of cols x rows.
std::string Record(const std::string& words, int cols = 5, int rows = 5, int mov = 20,
                   const std::string& extra = R"(,"dws":["act","opt"])") {
    // extra is spliced in as raw JSON, so it must be empty or begin with a comma; words becomes
    // the content of the ws array.
    return R"({"id":"7","letters":"catop","rows":)" + std::to_string(rows) + R"(,"cols":)" + std::to_string(cols) +
           R"(,"mov":)" + std::to_string(mov) + extra + R"(,"ws":[)" + words + "]}";
}

// cat across the top, top down from its t.
const std::string kCrossing = R"({"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2})";

// Gives the message of the framework's Exception types; another kind of exception escapes and
// fails the test. A build that succeeds gives "no error", so the mismatch is readable.
std::string BuildError(const std::string& json, CulturePtr culture = En()) {
    try {
        CrossWordLevelDataExtensions::BuildLevel(Read(json), std::move(culture));
    } catch (const Exception& error) {
        return error.Message();
    }
    return "no error";
}

TEST(BuildLevel, BuildsACrossingWithExtraWordsAndUnknownMembersIgnored) {
    // dog runs down column 4 from row 2 to row 4, clear of both other words, so its g lands at
    // (4,4). The unknown member x must not stop the read.
    const auto record = Read(Record(kCrossing + R"(,{"w":"dog","v":true,"row":2,"col":4,"x":1})"));
    const auto level = CrossWordLevelDataExtensions::BuildLevel(record, En());
    EXPECT_EQ(level->LevelId(), "7");
    EXPECT_EQ(level->GridCx(), 5);
    EXPECT_EQ(level->GridCy(), 5);
    EXPECT_EQ(level->MovesLimit(), 20);
    EXPECT_EQ(level->Words().ToString(), "cat, top, dog");
    EXPECT_EQ(level->ExtraWords().ToString(), "act, opt");

    auto game = WordPuzzleGame::Create(level);
    auto* t = game->Grid().GetCellAt(2, 0);
    EXPECT_EQ(t->HorizontalWord()->WordStr(), "cat");
    EXPECT_EQ(t->VerticalWord()->WordStr(), "top");
    const auto* dog = game->Words().Words().Find("dog");
    for (const auto* cell : dog->Cells()) { // an island: no cell shared with another word
        EXPECT_EQ(cell->HorizontalWord(), nullptr);
    }
    EXPECT_EQ(game->Grid().GetCellAt(4, 4)->LetterStr(), "g");
}

TEST(BuildLevel, ShownLettersComeFromTheRecordOrElseFromTheMap) {
    // For top the record's own rls [0] wins over the map's 2; cat has no rls, so the map's 1
    // applies.
    const std::unordered_map<std::string, std::vector<std::int32_t>> shown = {{"cat", {1}}, {"top", {2}}};
    const auto json = Record(R"({"w":"cat","v":false,"row":0,"col":0},{"w":"top","v":true,"row":0,"col":2,"rls":[0]})");
    const auto level = CrossWordLevelDataExtensions::BuildLevel(Read(json), En(), &shown);
    EXPECT_EQ(level->Words().Words().Find("cat")->RevealedLetters(), std::vector<std::int32_t>{1});
    EXPECT_EQ(level->Words().Words().Find("top")->RevealedLetters(), std::vector<std::int32_t>{0});

    auto game = WordPuzzleGame::Create(level);
    EXPECT_EQ(game->Grid().GetRevealedCells().size(), 2u); // the a of cat and the t shared with top
    EXPECT_TRUE(game->Grid().GetCellAt(1, 0)->IsRevealed());
    EXPECT_TRUE(game->Grid().GetCellAt(2, 0)->IsRevealed());
    EXPECT_EQ(game->Grid().GetCellAt(2, 0)->Owner(), nullptr);
}

TEST(BuildLevel, RightToLeftWordsAreStoredLeftToRight) {
    // "ktb" in Arabic letters, stored left to right from column 1: the board word reads from column 3 leftward.
    const std::string kaf = "\xD9\x83", ta = "\xD8\xAA", ba = "\xD8\xA8";
    // Column 1 holds ba, column 2 ta and column 3 kaf. Under the Arabic culture the word becomes
    // kaf, ta, ba, with cells running from (3,1) to (1,1). Each letter takes two bytes in UTF-8,
    // so the reversal has to go by letters, not bytes.
    const std::string stored = ba + ta + kaf;
    const auto single = Record(R"({"w":")" + stored + R"(","v":false,"row":1,"col":1})", 5, 5, 20, "");
    const auto level = CrossWordLevelDataExtensions::BuildLevel(Read(single), Ar());
    const auto* word = level->Words().Words().Find(kaf + ta + ba);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Cells(), (std::vector<IntVector2>{{3, 1}, {2, 1}, {1, 1}}));
    auto game = WordPuzzleGame::Create(level);
    game->Start(0);
    EXPECT_EQ(game->PlayWord(kaf + ta + ba).Status(), WordPuzzleMoveResultStatus::CellsRevealed);
    EXPECT_EQ(game->Grid().GetCellAt(3, 1)->LetterStr(), kaf);
}

TEST(BuildLevel, RefusedBoardWordsNameTheWordPositionAxisAndReason) {
    struct Case {
        std::string word;
        std::string expected;
    };
    // Positions are printed as (col,row), so row 1, col 0 reads (0,1). Some cases also fix which
    // check reports first: c4t would clash with the o of top at (2,1) and carrot would run off the
    // board, yet they give Invalid and TooLong. dog at column 3 would need columns 3 to 5 where
    // the last is 4, and rls [3] lies past its letters 0 to 2.
    for (const auto& c : std::vector<Case>{
             {R"({"w":"sow","v":true,"row":0,"col":2})",
              "[WordGame] AddWord failed for sow at (2,0) axis Vertical: Conflict"},
             {R"({"w":"c4t","v":false,"row":1,"col":0})",
              "[WordGame] AddWord failed for c4t at (0,1) axis Horizontal: Invalid"},
             {R"({"w":"ox","v":false,"row":1,"col":0})",
              "[WordGame] AddWord failed for ox at (0,1) axis Horizontal: TooShort"},
             {R"({"w":"carrot","v":false,"row":1,"col":0})",
              "[WordGame] AddWord failed for carrot at (0,1) axis Horizontal: TooLong"},
             {R"({"w":"dog","v":false,"row":1,"col":3})",
              "[WordGame] AddWord failed for dog at (3,1) axis Horizontal: InvalidPosition"},
             {R"({"w":"dog","v":true,"row":-1,"col":0})",
              "[WordGame] AddWord failed for dog at (0,-1) axis Vertical: InvalidPosition"},
             {R"({"w":"CAT","v":false,"row":3,"col":0})",
              "[WordGame] AddWord failed for CAT at (0,3) axis Horizontal: Word"},
             {R"({"w":"dog","v":false,"row":3,"col":0,"rls":[3]})",
              "[WordGame] AddWord failed for dog at (0,3) axis Horizontal: InvalidRevealedLetters"},
         }) {
        EXPECT_EQ(BuildError(Record(kCrossing + "," + c.word)), c.expected);
    }
}

TEST(BuildLevel, RefusesBrokenRecords) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // A word entry without its w is reported as a wrong count, not by position. Zero sizes and
    // moves are refused under the names cx, cy and moves, not the record's cols, rows and mov.
    for (const auto& c : std::vector<Case>{
             {R"({"rows":3,"cols":3,"mov":5,"ws":[]})", "Id is null"},
             {R"({"id":"1","rows":3,"cols":3,"mov":5})", "Words are null"},
             {Record(kCrossing + R"(,{"v":true,"row":0,"col":0})"), "Wrong words count"},
             {Record(kCrossing, 5, 5, 0), "Must be greater than 0. (Parameter 'moves')"},
             {Record(kCrossing, 0, 5), "Must be greater than 0. (Parameter 'cx')"},
             {Record(kCrossing, 5, 0), "Must be greater than 0. (Parameter 'cy')"},
             {R"({"id":"  ","rows":3,"cols":3,"mov":5,"ws":[]})",
              "The value cannot be an empty string or composed entirely of whitespace. (Parameter 'levelId')"},
         }) {
        EXPECT_EQ(BuildError(c.json), c.expected) << c.json;
    }
}

TEST(BuildLevel, RefusesRecordsAskingForMoreThanTheBoardCanHold) {
    // Five words are too many for the four cells of a 2 x 2 board. cat would not fit there either,
    // so the expected ws shows that the amount is checked before a word is placed.
    std::string manyWords;
    for (int i = 0; i < 5; ++i) {
        manyWords += std::string(i ? "," : "") + R"({"w":"cat","v":false,"row":0,"col":0})";
    }
    struct Case {
        std::string json;
        std::string param;
    };
    // Values that are too large are reported under the record's own member names; 65 is one past
    // the largest accepted size.
    for (const auto& c : std::vector<Case>{{Record(kCrossing, 65, 5), "cols"},
                                           {Record(kCrossing, 5, 2147483647), "rows"},
                                           {Record(kCrossing, 5, 5, 2000000000), "mov"},
                                           {Record(manyWords, 2, 2), "ws"}}) {
        try {
            CrossWordLevelDataExtensions::BuildLevel(Read(c.json), En());
            ADD_FAILURE() << c.param;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), c.param);
        }
    }
    // 64 x 64 is still a level.
    EXPECT_EQ(CrossWordLevelDataExtensions::BuildLevel(Read(Record(kCrossing, 64, 64)), En())->GridCx(), 64);
}

TEST(BuildLevel, SkipsExtraWordsTheBuilderRefuses) {
    // ox is too short, "a b" holds a space and the second act is a repeat; act and actor remain,
    // in record order. A record without dws gives an empty list, not an error.
    const auto level = CrossWordLevelDataExtensions::BuildLevel(
        Read(Record(kCrossing, 5, 5, 20, R"(,"dws":["CAT","ox","act","act","a b","actor"])")), En());
    EXPECT_EQ(level->ExtraWords().ToString(), "act, actor");
    EXPECT_EQ(
        CrossWordLevelDataExtensions::BuildLevel(Read(Record(kCrossing, 5, 5, 20, "")), En())->ExtraWords().Count(), 0);
}

TEST(WordPuzzleChunkLevelDto, ConnectedLetterIndexesOnlyWithConnectedLetters) {
    EXPECT_TRUE(Read(R"({"pletters":"","pair_1":3,"pair_2":4})").ConnectedLettersIndexes().empty());
    EXPECT_TRUE(Read(R"({"pair_1":3})").ConnectedLettersIndexes().empty());
    // The pair members count only beside connected letters: pair_1 alone gives no indexes, while
    // th with 3 and 4 gives both.
    EXPECT_EQ(Read(R"({"pletters":"th","pair_1":3,"pair_2":4})").ConnectedLettersIndexes(),
              (std::vector<std::int32_t>{3, 4}));
    // A value of the wrong type and cut-off JSON both surface as FormatException.
    EXPECT_THROW(Read(R"({"rows":"five"})"), FormatException);
    EXPECT_THROW(Read(R"({"rows":)"), FormatException);
}

TEST(WordPuzzleCellPositionDto, ReadsAndWritesXAndY) {
    EXPECT_EQ(Json::FieldBased::ToJson(WordPuzzleCellPositionDto{3, -1}), R"({"x":3,"y":-1})");
    // A member missing from the JSON, here x, stays at 0.
    EXPECT_EQ(Json::FieldBased::FromJson<WordPuzzleCellPositionDto>(R"({"y":2})"), (WordPuzzleCellPositionDto{0, 2}));
}

} // namespace
} // namespace Corvella::WordPuzzle::Serialization
