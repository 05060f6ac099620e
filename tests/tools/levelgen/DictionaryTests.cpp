#include "tools/levelgen/Dictionary.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace Corvella::Tools::LevelGen {
namespace {

std::vector<std::string> Texts(const Dictionary& dictionary, const std::vector<std::int32_t>& indexes) {
    std::vector<std::string> texts;
    for (const auto index : indexes) {
        texts.push_back(dictionary.Words()[static_cast<std::size_t>(index)].Text);
    }
    return texts;
}

Dictionary Load(const std::string& list, const WordSet* common = nullptr) {
    std::istringstream input(list);
    return Dictionary::Load(input, Testing::FixtureBlocked(), Testing::FixtureNonWords(), common);
}

TEST(Dictionary, KeepsOnlyPlainLowercaseWords) {
    const Dictionary dictionary = Load("cat\r\n"
                                       "Paris\n"    // proper noun
                                       "cat's\n"    // possessive
                                       "café\n"     // not a-z
                                       "brr\n"      // no vowel
                                       "xiv\n"      // roman numeral
                                       "mix\n"      // a word that only looks like one
                                       "ox\n"       // too short
                                       "absolute\n" // too long
                                       "rape\n"     // blocked
                                       "rapes\n"    // blocked inflection
                                       "rte\n"      // not a word
                                       "grape\n"
                                       "cat\n"); // repeated
    std::vector<std::string> texts;
    for (const auto& word : dictionary.Words()) {
        texts.push_back(word.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"cat", "grape", "mix"}));
    EXPECT_TRUE(dictionary.Contains("grape"));
    EXPECT_FALSE(dictionary.Contains("paris"));
    EXPECT_FALSE(dictionary.Contains("Paris"));
}

TEST(Dictionary, CommonWordsComeFromTheListAndTheirPlainInflections) {
    const WordSet common{"stop", "bake",   "try",   "run", "use",  "cat", "box",  "met", "rare",
                         "lobe", "!lobed", "rarer", "pal", "pale", "hug", "kind", "huge"};
    const Dictionary dictionary = Load("stop\nstops\nstopped\nstopping\nbake\nbaked\nbaking\nbakes\ntry\ntries\n"
                                       "tried\nrun\nruns\nrunning\nuse\nused\nusing\ncat\ncats\ncater\nbox\nboxes\n"
                                       "met\nmetes\nrare\nrarer\nrarest\nrares\nrared\nlobe\nlobes\nlobed\nqat\nzebu\n"
                                       "pal\npals\npale\npaler\npalest\npales\nhug\nhugs\nhuge\nhuger\nhugest\n"
                                       "kind\nkinds\nkinder\nkindest\n",
                                       &common);
    const struct {
        const char* word;
        bool common;
        bool onBoard;
    } cases[] = {
        {"stop", true, true},
        {"stops", true, true},
        {"stopped", true, true},
        {"bake", true, true},
        {"baked", true, true},
        {"baking", true, true},
        {"bakes", true, true},
        {"try", true, true},
        {"tries", true, true},
        {"run", true, true},
        {"runs", true, true},
        {"box", true, true},
        {"boxes", true, true},
        {"met", true, true},
        {"cat", true, true},
        {"cats", true, true},
        {"lobe", true, true},
        {"lobes", true, true},
        {"rare", true, true},
        {"rarer", true, true},
        // -ed and -ing of three-letter words are accepted, yet kept off boards.
        {"tried", true, false},
        {"running", true, false},
        {"used", true, false},
        {"using", true, false},
        // So are the other forms of words that compare like adjectives ("rares", "kinds")...
        {"rares", true, false},
        {"rared", true, false},
        {"kinds", true, false},
        // ...but not those of a word whose look-alike comparison belongs to the word with a final e.
        {"pals", true, true},
        {"hugs", true, true},
        {"pales", true, false},
        // Not taken: -er forms ("cater"), -es after other sounds ("metes"), excluded words ("lobed") and
        // words not listed ("rarest", "qat", "zebu").
        {"cater", false, false},
        {"metes", false, false},
        {"lobed", false, false},
        {"rarest", false, false},
        {"qat", false, false},
        {"zebu", false, false},
    };
    for (const auto& c : cases) {
        const DictionaryWord* word = dictionary.Find(c.word);
        ASSERT_NE(word, nullptr) << c.word;
        EXPECT_EQ(word->Common, c.common) << c.word;
        EXPECT_EQ(word->OnBoard, c.onBoard) << c.word;
    }
}

TEST(Dictionary, WithoutAListWordsWithInflectionsCountAsCommon) {
    const Dictionary dictionary = Load("walk\nwalked\nabaft\nqiviut\nbox\nboxes\njazz\njazzed\n");
    std::vector<std::string> common;
    std::vector<std::string> onBoard;
    for (const auto& word : dictionary.Words()) {
        if (word.Common) {
            common.push_back(word.Text);
        }
        if (word.OnBoard) {
            onBoard.push_back(word.Text);
        }
    }
    // "abaft" and "qiviut" have no inflections; "jazz" and "jazzed" are common but spell rare letters.
    EXPECT_EQ(common, (std::vector<std::string>{"box", "boxes", "jazz", "jazzed", "walk", "walked"}));
    EXPECT_EQ(onBoard, (std::vector<std::string>{"box", "boxes", "walk", "walked"}));
}

// Words kept off boards stay common, so that levels accept them, but never go on a board.
TEST(Dictionary, OffBoardWordsStayCommonButNeverGoOnABoard) {
    const WordSet common{"gun", "beer", "cat", "warm", "quiz"};
    WordFilter offBoard;
    offBoard.AddWord("gun", true);
    offBoard.AddWord("beer", true);
    offBoard.AddWord("war");
    std::istringstream input("gun\nguns\nbeer\nbeers\ncat\ncats\nwarm\nwarms\nquiz\nrifle\n");
    const Dictionary dictionary =
        Dictionary::Load(input, Testing::FixtureBlocked(), Testing::FixtureNonWords(), &common, &offBoard);
    struct Case {
        const char* word;
        bool common;
        bool onBoard;
    };
    const Case cases[] = {
        {"gun", true, false},    {"guns", true, false}, {"beer", true, false},
        {"beers", true, false},  {"cat", true, true},   {"cats", true, true},
        {"warm", true, true},    {"warms", true, true}, {"quiz", true, false}, // a rare spelling
        {"rifle", false, false},
    };
    for (const auto& c : cases) {
        const DictionaryWord* word = dictionary.Find(c.word);
        ASSERT_NE(word, nullptr) << c.word;
        EXPECT_EQ(word->Common, c.common) << c.word;
        EXPECT_EQ(word->OnBoard, c.onBoard) << c.word;
    }
    EXPECT_EQ(dictionary.Find("dog"), nullptr);
    std::vector<std::string> fours;
    for (const auto index : dictionary.BoardWordsOfLength(4)) {
        fours.push_back(dictionary.Words()[static_cast<std::size_t>(index)].Text);
    }
    EXPECT_EQ(fours, (std::vector<std::string>{"cats", "warm"}));
}

TEST(Dictionary, FindsEveryWordTheLettersMake) {
    const Dictionary dictionary = Testing::FixtureDictionary();
    struct Case {
        const char* letters;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"tale", {"ale", "ate", "eat", "late", "lea", "let", "tale", "tea", "teal"}},
        // The order of the wheel does not matter; a letter is used at most as often as it is given.
        {"ealt", {"ale", "ate", "eat", "late", "lea", "let", "tale", "tea", "teal"}},
        {"ate", {"ate", "eat", "tea"}},
        {"tea", {"ate", "eat", "tea"}},
        {"ae", {}},
        {"", {}},
        {"qqqq", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts(dictionary, dictionary.WordsMadeFrom(c.letters)), c.words) << c.letters;
    }
    // Blocked words never come back, even when the letters spell them.
    const auto fromPainter = Texts(dictionary, dictionary.WordsMadeFrom("painter"));
    EXPECT_EQ(std::count(fromPainter.begin(), fromPainter.end(), "rape"), 0);
    EXPECT_EQ(std::count(fromPainter.begin(), fromPainter.end(), "pertain"), 1);
}

} // namespace
} // namespace Corvella::Tools::LevelGen
