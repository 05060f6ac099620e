/*
 * Checks the level validator by starting from one small sound level and breaking it in one way at
 * a time. SoundLevel returns a new record for each case, a lambda changes it, and Joined flattens
 * the reported problems into a string to compare. Crossword rules are tested with the record
 * alone, and word choice with the fixture dictionary as a second argument. The last tests cover
 * the helpers that find refused frequent words and decide whether a wheel can spell a word.
 */
#include "tools/levelgen/LevelValidator.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Tools::LevelGen {
namespace {

// t a l e
// e . . .
// a t e .
LevelRecord SoundLevel() {
    // The cases below depend on these exact positions and letters, so a change here means tracing
    // them all again.
    LevelRecord record;
    record.Id = "en_0001";
    record.Letters = "tael";
    record.Rows = 3;
    record.Cols = 4;
    record.Mov = 8;
    // Each entry gives the word, whether it runs down, its row, its column and its revealed
    // letters. "tea" runs down column 0, sharing its t with "tale" and its a with "ate".
    record.Ws = {{"tale", false, 0, 0, std::nullopt},
                 {"tea", true, 0, 0, std::vector<std::int32_t>{0}},
                 {"ate", false, 2, 0, std::nullopt}};
    // "ale" is left out although the wheel spells it. The crossword rules accept that, but the
    // dictionary check does not, which is why most of its cases add "ale" first.
    record.Dws = {"eat", "late", "let", "teal"};
    return record;
}

// Ends each problem with "; ", so a sound level gives an empty string and a single problem gives
// its text plus that ending.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += problem + "; ";
    }
    return text;
}

TEST(LevelValidator, AcceptsASoundCrossword) {
    EXPECT_EQ(Joined(ValidateLevel(SoundLevel())), "");
}

TEST(LevelValidator, ReportsEveryBrokenRule) {
    struct Case {
        const char* name;
        std::function<void(LevelRecord&)> breakIt;
        const char* problem;
    };
    // Messages give positions as (column,row), the reverse of the record's row-then-column order.
    // One change may break several rules, so each row names only the problem it is about. In
    // "crossing disagrees", for example, "tae" puts an e in row 2, column 0, where "ate" needs an
    // a.
    const Case cases[] = {
        {"blank id", [](LevelRecord& r) { r.Id = "  "; }, "the id is empty"},
        {"no moves", [](LevelRecord& r) { r.Mov = 0; }, "the moves limit is 0"},
        {"no columns", [](LevelRecord& r) { r.Cols = 0; }, "the board size is 0x3"},
        {"no words", [](LevelRecord& r) { r.Ws.clear(); }, "no board words"},
        {"wheel not a-z", [](LevelRecord& r) { r.Letters = "taE l"; }, "is not made of letters a-z"},
        {"wrong connected letters",
         [](LevelRecord& r) {
             // Positions 0 and 2 of the wheel "tael" are t and e, which does not match "ta".
             r.PLetters = "ta";
             r.Pair1 = 0;
             r.Pair2 = 2;
         },
         "connected letters \"ta\""},
        {"word not a-z", [](LevelRecord& r) { r.Ws[1].W = "Tea"; }, "\"Tea\" at (0,0) down is not a word"},
        {"starts outside", [](LevelRecord& r) { r.Ws[2].Row = -1; }, "\"ate\" at (0,-1) across starts outside"},
        {"runs off the board",
         [](LevelRecord& r) {
             // Starting in column 2, "ale" would need columns 2 to 4, but the last column is 3.
             r.Ws.push_back({"ale", false, 1, 2, std::nullopt});
         },
         "\"ale\" at (2,1) across runs off the board"},
        {"longer than the side",
         [](LevelRecord& r) {
             // Four letters cannot run down a board of three rows, even from row 0.
             r.Ws.push_back({"late", true, 0, 3, std::nullopt});
         },
         "\"late\" at (3,0) down is longer than the board side"},
        {"repeated word",
         [](LevelRecord& r) {
             // The new "tea" runs across while the first runs down; a word counts as repeated
             // whatever its direction.
             r.Ws.push_back({"tea", false, 2, 1, std::nullopt});
         },
         "is already a board word"},
        {"not on the wheel", [](LevelRecord& r) { r.Letters = "taex"; }, "\"tale\" at (0,0) across cannot be spelled"},
        {"crossing disagrees", [](LevelRecord& r) { r.Ws[1].W = "tae"; }, "\"ate\" at (0,2) across conflicts"},
        {"same direction overlap",
         [](LevelRecord& r) {
             // These three letters agree with the "ale" inside "tale", so no cell conflicts and
             // only the overlap rule can catch this.
             r.Ws.push_back({"ale", false, 0, 1, std::nullopt});
         },
         "overlaps another word of the same direction"},
        {"side by side", [](LevelRecord& r) { r.Ws[2].Col = 1; }, "the letters \"aate\" across row 2"},
        {"end to end",
         [](LevelRecord& r) {
             // "eat" fills rows 1 to 3 of column 3, right below the final e of "tale", so the
             // column reads "eeat". The extra row keeps the word on the board.
             r.Rows = 4;
             r.Ws.push_back({"eat", true, 1, 3, std::nullopt});
         },
         "the letters \"eeat\" down column 3"},
        {"separate groups",
         [](LevelRecord& r) {
             // Row 3 stays empty between "ate" in row 2 and "let" in row 4, so the new word
             // touches nothing.
             r.Rows = 5;
             r.Ws.push_back({"let", false, 4, 0, std::nullopt});
         },
         "2 separate groups"},
        {"revealed letter outside", [](LevelRecord& r) { r.Ws[1].Rls = std::vector<std::int32_t>{3}; },
         "reveals a letter outside the word"},
        {"extra on the board", [](LevelRecord& r) { r.Dws.push_back("tea"); }, "extra word \"tea\" is a board word"},
        {"extra twice", [](LevelRecord& r) { r.Dws.push_back("eat"); }, "extra word \"eat\" is listed twice"},
        {"extra too short", [](LevelRecord& r) { r.Dws.push_back("at"); }, "extra word \"at\" does not fit"},
        {"extra off the wheel", [](LevelRecord& r) { r.Dws.push_back("tall"); }, "\"tall\" cannot be spelled"},
    };
    for (const auto& c : cases) {
        LevelRecord record = SoundLevel();
        c.breakIt(record);
        const std::string problems = Joined(ValidateLevel(record));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << ": " << problems;
    }
}

// The fixture dictionary makes ale, ate, eat, late, lea, let, tale, tea and teal from "tael"; all but the rare
// "lea" are common, and "ale" may not be shown on a board.
TEST(LevelValidator, ChecksTheWordsAgainstTheDictionary) {
    const Dictionary dictionary = Testing::FixtureDictionary();
    struct Case {
        const char* name;
        std::function<void(LevelRecord&)> change;
        const char* problem; // empty: the level is sound
    };
    const Case cases[] = {
        {"every common word accepted", [](LevelRecord& r) { r.Dws.push_back("ale"); }, ""},
        {"rare word listed too",
         [](LevelRecord& r) {
             // Rare words may be listed but need not be: the case before this one is sound without
             // "lea".
             r.Dws.push_back("ale");
             r.Dws.push_back("lea");
         },
         ""},
        {"common words refused",
         [](LevelRecord& r) {
             // Drops "late" and "let", and "ale" was missing already, so the message names all
             // three in alphabetical order.
             r.Dws = {"eat", "teal"};
         },
         "the wheel \"tael\" spells common words that are neither board nor extra words: ale, late, let"},
        {"word kept off boards on the board",
         [](LevelRecord& r) {
             // "ale" starts with a just as "ate" does, so the crossing with "tea" still holds.
             // "ate" moves to the extra words, or it would be reported as a refused common word.
             r.Ws[2].W = "ale";
             r.Dws.push_back("ate");
         },
         "the board word \"ale\" is not a word for the board"},
        {"extra word the dictionary does not have",
         [](LevelRecord& r) {
             // The wheel spells "tela", so only the dictionary can object to it. "ale" is added so
             // that no second problem appears.
             r.Dws.push_back("ale");
             r.Dws.push_back("tela");
         },
         "the extra word \"tela\" is not a playable word"},
    };
    for (const auto& c : cases) {
        LevelRecord record = SoundLevel();
        c.change(record);
        // The crossword itself stays sound in every case.
        EXPECT_EQ(Joined(ValidateLevel(record)), "") << c.name;
        const std::string problems = Joined(ValidateLevel(record, dictionary));
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problems, "") << c.name;
        } else {
            // Compares the whole text, unlike the substring search for the crossword rules, so the
            // case must cause this one problem and no other.
            EXPECT_EQ(problems, std::string(c.problem) + "; ") << c.name;
        }
    }
}

TEST(LevelValidator, RefusedFrequentWordsAreThoseTheWheelSpellsAndTheLevelDoesNotAccept) {
    // The wheel "tael": "tale", "tea", "ate" on the board, "eat", "late", "let", "teal" as extra words.
    const WordSet frequent{"ate", "eat", "tale", "tel", "lat", "tall", "teat", "zeal", "ale"};
    // "tall", "teat" and "zeal" are not reported, since the wheel has one l, one t and no z.
    // "ate", "eat" and "tale" are accepted by the level, which leaves three words in alphabetical
    // order.
    EXPECT_EQ(RefusedFrequentWords(SoundLevel(), frequent), (std::vector<std::string>{"ale", "lat", "tel"}));
    EXPECT_TRUE(RefusedFrequentWords(SoundLevel(), WordSet{}).empty());
}

TEST(LevelValidator, SpellsFromTheWheelWithRepeatedLetters) {
    // "eel" needs two e's: "leek" has them, "elk" has only one. An empty word needs no letters, so
    // it can be made from this wheel.
    EXPECT_TRUE(IsMadeFrom("eel", "leek"));
    EXPECT_FALSE(IsMadeFrom("eel", "elk"));
    EXPECT_TRUE(IsMadeFrom("", "elk"));
}

} // namespace
} // namespace Corvella::Tools::LevelGen
