// The word map finds a text exactly when the comparer calls it equal to a stored text, whichever way the
// lookup goes (the plain form of ASCII letters or the comparison key), in cultures that compare ASCII letters
// by case alone and in cultures that do not.

#include "puzzle/engine/WordMap.h"

#include "framework/globalization/Culture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle {
namespace {

using Globalization::Culture;

struct Text {
    std::string text;
};

// ASCII words, words of other letters, a full-width word and one with a soft hyphen (both equal to ASCII
// words under the comparer), and words a contraction or the Turkic i makes special.
const std::vector<std::string> kStored = {
    "cat",           "chata",  "Dis", "\xEF\xBD\x84\xEF\xBD\x8F\xEF\xBD\x87" /* dog */, "\xC3\xA9t\xC3\xA9",
    "sun\xC2\xADny", "aalborg"};
const std::vector<std::string> kProbes = {"cat",
                                          "CAT",
                                          "cAt",
                                          "ca",
                                          "cats",
                                          "CHATA",
                                          "chata",
                                          "dis",
                                          "DIS",
                                          "D\xC4\xB0S",
                                          "d\xC4\xB1s",
                                          "dog",
                                          "DOG",
                                          "\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x94" /* full-width cat */,
                                          "ete",
                                          "\xC3\x89T\xC3\x89",
                                          "sunny",
                                          "SUNNY",
                                          "aalborg",
                                          "AALBORG",
                                          "alborg",
                                          "",
                                          "x",
                                          "c\xC2\xAD"
                                          "at"};

TEST(WordMap, FindsATextExactlyWhenTheComparerCallsItEqualToAStoredOne) {
    for (const char* name : {"en", "tr", "cs", "da", "de"}) {
        SCOPED_TRACE(name);
        const auto comparer = std::make_shared<const WordComparer>(Culture::Get(name));
        WordMap<Text> map(comparer);
        for (const auto& text : kStored) {
            map.TryAdd(text, std::make_shared<Text>(Text{text}));
        }
        for (const auto& probe : kProbes) {
            const Text* expected = nullptr;
            for (const auto& entry : map) {
                if (comparer->Equals(probe, entry.first)) {
                    expected = entry.second.get();
                }
            }
            EXPECT_EQ(map.Find(probe), expected) << probe;
            EXPECT_EQ(map.Contains(probe), expected != nullptr) << probe;
        }
        // Adding a text equal to a stored one (by plain form or by key) adds nothing.
        for (const std::string again : {"CAT", "\xEF\xBD\x83\xEF\xBD\x81\xEF\xBD\x94", "sunny", "DOG"}) {
            const bool stored = map.Contains(again);
            EXPECT_EQ(map.TryAdd(again, std::make_shared<Text>(Text{again})), !stored) << again;
        }
    }
}

// A map of ASCII words alone answers a wrong ASCII word by its plain form; a text of other letters that equals
// a stored word is still found through its key.
TEST(WordMap, FindsStoredAsciiWordsFromTextsOfOtherLetters) {
    const auto comparer = std::make_shared<const WordComparer>(Culture::Get("en"));
    WordMap<Text> map(comparer);
    map.Add("planet", std::make_shared<Text>(Text{"planet"}));
    map.Add("garden", std::make_shared<Text>(Text{"garden"}));
    EXPECT_EQ(map.Find("PLANET")->text, "planet");
    EXPECT_EQ(map.Find("\xEF\xBD\x87\xEF\xBD\x81\xEF\xBD\x92\xEF\xBD\x84\xEF\xBD\x85\xEF\xBD\x8E")->text, "garden");
    EXPECT_EQ(map.Find("plan\xC2\xAD"
                       "et")
                  ->text,
              "planet");
    EXPECT_EQ(map.Find("planets"), nullptr);
    EXPECT_EQ(map.Find("\xff"), nullptr);
    EXPECT_THROW(map.Add("Garden", std::make_shared<Text>(Text{"Garden"})), ArgumentException);

    // An entry taken over from another map with its key is found by both ways as well.
    WordMap<Text> copy(comparer);
    for (const auto& entry : map) {
        copy.Add(map, entry, entry.second);
    }
    EXPECT_EQ(copy.Find("Garden")->text, "garden");
    EXPECT_EQ(copy.Find("\xEF\xBD\x90lanet")->text, "planet");
    EXPECT_FALSE(copy.TryAdd("PLANET", std::make_shared<Text>(Text{"PLANET"}), &map.FindEntry("planet")->key));
}

// Maps grow past any room made for them: every word stays found (by its plain form, by a text in other letters
// and through its key), a word never added stays missing, and the entries keep the order they were added in.
TEST(WordMap, ManyWordsStayFoundAndInOrderWhateverRoomWasMade) {
    const auto comparer = std::make_shared<const WordComparer>(Culture::Get("en"));
    std::vector<std::string> words;
    for (int i = 0; i < 700; ++i) {
        std::string word;
        for (int n = i; word.size() < 3 || n > 0; n /= 26) {
            word.push_back(static_cast<char>('a' + n % 26));
        }
        words.push_back(word + (i % 7 == 0 ? "\xC3\xA9" : ""));
    }
    for (const std::size_t room : {std::size_t{0}, std::size_t{5}, words.size()}) {
        SCOPED_TRACE(room);
        WordMap<Text> map(comparer, room);
        for (const auto& word : words) {
            ASSERT_TRUE(map.TryAdd(word, std::make_shared<Text>(Text{word})));
        }
        ASSERT_EQ(map.size(), words.size());
        std::size_t position = 0;
        for (const auto& entry : map) {
            EXPECT_EQ(entry.first, words[position++]);
        }
        for (const auto& word : words) {
            std::string upper = word;
            for (char& c : upper) {
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            }
            ASSERT_NE(map.Find(upper), nullptr) << upper;
            EXPECT_EQ(map.Find(upper)->text, word);
            EXPECT_EQ(map.FindFolded(map.FindEntry(word)->key)->text, word);
            EXPECT_FALSE(map.TryAdd(upper, std::make_shared<Text>(Text{upper})));
        }
        EXPECT_EQ(map.Find("zzzzzz"), nullptr);
        EXPECT_EQ(map.Find("qq\xC3\xA9qq"), nullptr);
    }
}

} // namespace
} // namespace Corvella::WordPuzzle
