/*
 * Checks how cultures are looked up, how they compare, order and change the case of text, and how
 * their rules serve as keys of containers. A culture is fetched by name as a shared constant
 * object and then asked about UTF-8 text. Equality, comparison, hash code and comparison key are
 * different views of one relation, so most tests ask several of them about the same texts and
 * demand the same answer. Turkish appears often because its two letters i break assumptions that
 * hold for English.
 */
#include "framework/core/Exceptions.h"
#include "framework/core/OrderedMap.h"
#include "framework/globalization/Culture.h"
#include "framework/globalization/CultureStringComparer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Corvella::Globalization;
using Corvella::ArgumentException;
using Corvella::FormatException;

namespace {

// A name as a caller may write it and what the culture found for it must report.
struct NameCase {
    const char* name;
    const char* canonical;
    const char* language;
    bool rightToLeft;
};

class CultureNames : public testing::TestWithParam<NameCase> {};

TEST_P(CultureNames, GivesCanonicalNameLanguageAndDirection) {
    const NameCase& c = GetParam();
    const auto culture = Culture::Get(c.name);
    ASSERT_NE(culture, nullptr);
    EXPECT_EQ(culture->Name(), c.canonical);
    EXPECT_EQ(culture->TwoLetterISOLanguageName(), c.language);
    EXPECT_EQ(culture->IsRightToLeft(), c.rightToLeft);
}

// Covers spellings that differ from the canonical name: "pt_br" has the wrong separator and case,
// "TR" the wrong case, and "iw" is the old code for Hebrew. The empty name is the invariant
// culture, whose language is "iv".
INSTANTIATE_TEST_SUITE_P(Culture, CultureNames,
                         testing::Values(NameCase{"en", "en", "en", false}, NameCase{"pt-BR", "pt-BR", "pt", false},
                                         NameCase{"pt_br", "pt-BR", "pt", false}, NameCase{"TR", "tr", "tr", false},
                                         NameCase{"de", "de", "de", false}, NameCase{"ar", "ar", "ar", true},
                                         NameCase{"he", "he", "he", true}, NameCase{"fa", "fa", "fa", true},
                                         NameCase{"ur", "ur", "ur", true}, NameCase{"es-419", "es-419", "es", false},
                                         NameCase{"iw", "he", "he", true}, NameCase{"en-001", "en-001", "en", false},
                                         NameCase{"", "", "iv", false}));

// The pointers themselves are compared, so an equal copy would not do: every spelling of a name
// has to lead to the same object.
TEST(Culture, OneSharedInstancePerCanonicalName) {
    EXPECT_EQ(Culture::Get("pt-BR"), Culture::Get("pt_BR"));
    EXPECT_EQ(Culture::Get(""), Culture::Invariant());
    EXPECT_EQ(Culture::Get("iw"), Culture::Get("he"));
    EXPECT_TRUE(Culture::Invariant()->IsInvariant());
    EXPECT_FALSE(Culture::Get("en")->IsInvariant());
}

// A well-formed name is not enough: "en-999" looks like the accepted "en-001" but names no known
// region. Locale names of the C library, such as "C" and "en_US.UTF-8", are refused as well.
TEST(Culture, UnknownNamesAreRefused) {
    for (const char* name : {"xx", "english", "en-QQ", "en-ZZ", "en-999", "en--US", "-", "en-", "12", "e", "de DE",
                             "und", "en_US.UTF-8", "C"}) {
        SCOPED_TRACE(name);
        // Starts from a real culture, so that an output cleared or replaced by the failed lookup
        // is noticed.
        std::shared_ptr<const Culture> culture = Culture::Get("en");
        EXPECT_FALSE(Culture::TryGet(name, culture));
        EXPECT_EQ(culture, Culture::Get("en")) << "TryGet must leave the output alone";
        try {
            (void)Culture::Get(name);
            ADD_FAILURE() << "expected an error";
        } catch (const ArgumentException& e) {
            // Callers can tell from the parameter name which argument was wrong.
            EXPECT_EQ(e.ParamName(), "name");
        }
    }
    EXPECT_THROW((void)Culture::Get(std::string(1000, 'a')), ArgumentException);
}

// Two texts and whether the culture calls them equal, with or without regard to case.
struct EqualityCase {
    const char* culture;
    const char* a;
    const char* b;
    bool ignoreCase;
    bool equal;
};

class CultureEquality : public testing::TestWithParam<EqualityCase> {};

// Asks every view of equality about one pair, so that a change to one of them cannot drift away
// from the others.
TEST_P(CultureEquality, ComparesUnderTheCulturesRules) {
    const EqualityCase& c = GetParam();
    const auto culture = Culture::Get(c.culture);
    EXPECT_EQ(culture->Equals(c.a, c.b, c.ignoreCase), c.equal);
    EXPECT_EQ(culture->Compare(c.a, c.b, c.ignoreCase) == 0, c.equal);
    // Swapping the texts has to give the exact negative, not merely some number of the other sign.
    EXPECT_EQ(culture->Compare(c.a, c.b, c.ignoreCase), -culture->Compare(c.b, c.a, c.ignoreCase));
    // Checked in one direction only: different texts may share a hash code, equal ones may not
    // differ in it.
    if (c.equal) {
        EXPECT_EQ(culture->GetHashCode(c.a, c.ignoreCase), culture->GetHashCode(c.b, c.ignoreCase));
    }
    // The comparison key is the same bytes exactly for the texts the culture calls equal.
    EXPECT_EQ(culture->GetComparisonKey(c.a, c.ignoreCase) == culture->GetComparisonKey(c.b, c.ignoreCase), c.equal);
    // Text already in the buffer has to stay in front of the key, so a caller can build one key
    // from several parts.
    std::string appended = "prefix";
    culture->AppendComparisonKey(c.a, c.ignoreCase, appended);
    EXPECT_EQ(appended, "prefix" + culture->GetComparisonKey(c.a, c.ignoreCase));
}

// Several pairs appear under two cultures with opposite answers, which shows that the culture
// decides: "I" and "i" are equal in English but not in Turkish, "aa" and "å" in Danish but not in
// English. Hungarian writes a doubled "cs" as "ccs", hence its match with "cscs". The last pair
// has 78 letters and differs in the case of the first and the last one, so a key cut short would
// not go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Culture, CultureEquality,
    testing::Values(EqualityCase{"de", "Ä", "ä", true, true}, EqualityCase{"de", "ÄPFEL", "äpfel", true, true},
                    EqualityCase{"de", "Ä", "ä", false, false}, EqualityCase{"de", "Ä", "a", true, false},
                    EqualityCase{"tr", "İ", "i", true, true}, EqualityCase{"tr", "I", "ı", true, true},
                    EqualityCase{"tr", "I", "i", true, false}, EqualityCase{"tr", "ı", "i", true, false},
                    EqualityCase{"tr", "İSTANBUL", "istanbul", true, true}, EqualityCase{"en", "I", "i", true, true},
                    EqualityCase{"en", "CAT", "cat", true, true}, EqualityCase{"en", "CAT", "cat", false, false},
                    EqualityCase{"en", "cat", "cats", true, false}, EqualityCase{"", "Word", "WORD", true, true},
                    // canonically equivalent forms are the same text
                    EqualityCase{"en", "\u00e9", "e\u0301", false, true},
                    // contractions and expansions: texts that differ by more than case can still be equal
                    EqualityCase{"hu", "ccs", "cscs", true, true}, EqualityCase{"en", "ccs", "cscs", true, false},
                    EqualityCase{"da", "aa", "\u00e5", true, true}, EqualityCase{"en", "aa", "\u00e5", true, false},
                    // longer than the stack buffer of the key
                    EqualityCase{"en", "Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
                                 "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyZ", true,
                                 true}));

TEST(Culture, OrdersByTheCulturesAlphabet) {
    // "ä" is a variant of "a" in German but a letter after "z" in Swedish; byte order would put it after "z".
    EXPECT_LT(Culture::Get("de")->Compare("ä", "b"), 0);
    EXPECT_GT(Culture::Get("sv")->Compare("ä", "z"), 0);
    // By bytes the capital B would come before the small a; the alphabet comes first here,
    // although case is not ignored.
    EXPECT_LT(Culture::Get("en")->Compare("apple", "Banana"), 0);
    // Turkish puts the dotless ı before i.
    EXPECT_LT(Culture::Get("tr")->Compare("ı", "i"), 0);
}

TEST(Culture, MapsCaseWithTheTurkishI) {
    const auto tr = Culture::Get("tr");
    const auto en = Culture::Get("en");
    EXPECT_EQ(tr->ToUpper("istanbul ılık"), "İSTANBUL ILIK");
    EXPECT_EQ(tr->ToLower("İSTANBUL ILIK"), "istanbul ılık");
    EXPECT_EQ(en->ToUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(en->ToLower("I"), "i");
    EXPECT_EQ(tr->ToUpper(U'i'), U'\u0130');
    EXPECT_EQ(tr->ToLower(U'I'), U'\u0131');
    EXPECT_EQ(en->ToUpper(U'i'), U'I');
    EXPECT_EQ(en->ToUpper(U'ı'), U'I');
    EXPECT_EQ(Culture::Get("de")->ToUpper("straße äö"), "STRAßE ÄÖ"); // one code point stays one
    EXPECT_EQ(Culture::Get("ru")->ToLower("ЖУК"), "жук");
    EXPECT_EQ(en->ToUpper(U'5'), U'5');
}

// Text that is not valid UTF-8 raises an error in each operation rather than being compared as raw
// bytes or repaired.
TEST(Culture, RefusesIllFormedText) {
    const auto en = Culture::Get("en");
    EXPECT_THROW((void)en->Compare("ok", "\xC3"), FormatException);
    // The two texts are the same bytes and still fail, so equal bytes must not be answered before
    // the text has been checked.
    EXPECT_THROW((void)en->Equals("\xFF", "\xFF"), FormatException);
    EXPECT_THROW((void)en->GetHashCode("\x80"), FormatException);
    // In turn: a continuation byte without a lead, a lead byte at the end of the text, an encoded
    // surrogate, an overlong form, and a bad byte behind 100 good ones, where a check of just the
    // beginning would miss it.
    for (const std::string& text : {std::string("\x80"), std::string("ab\xC3"), std::string("\xED\xA0\x80"),
                                    std::string("\xC0\xAF"), std::string(100, 'a') + "\xFF"}) {
        EXPECT_THROW((void)en->GetComparisonKey(text, true), FormatException);
    }
    EXPECT_THROW((void)en->ToUpper("\xE4\xB8"), FormatException);
}

TEST(CultureStringComparer, KeysContainersByCultureIgnoringCase) {
    const CultureStringComparer words(Culture::Get("tr"), true);

    // Hash and equality come from the same comparer. With rules that disagree, "istanbul" could
    // land in another bucket and not be found.
    std::unordered_map<std::string, int, CultureStringHash, CultureStringEqual> byWord(8, words.Hash(), words.Equal());
    byWord["İstanbul"] = 1;
    EXPECT_EQ(byWord.count("istanbul"), 1u);
    EXPECT_EQ(byWord.count("Istanbul"), 0u); // I is the capital of ı in Turkish

    Corvella::OrderedMap<std::string, int, CultureStringHash, CultureStringEqual> ordered(words.Hash(), words.Equal());
    ordered.Add("KEDİ", 1);
    ordered.Add("ağaç", 2);
    // The refused entry leaves the first one untouched: the value read below is still 1 and the
    // key keeps its capitals.
    EXPECT_FALSE(ordered.TryAdd("kedi", 3));
    EXPECT_THROW(ordered.Add("AĞAÇ", 4), ArgumentException);
    EXPECT_EQ(ordered.at("Kedi"), 1);
    EXPECT_EQ(ordered.begin()->first, "KEDİ");

    // The comparer is a temporary that is gone after this line, so the ordering handed to the map
    // must not refer back to it.
    std::map<std::string, int, CultureStringLess> sorted(CultureStringComparer(Culture::Get("de"), true).Less());
    sorted["b"] = 1;
    sorted["Ä"] = 2;
    sorted["ä"] = 3; // same key as "Ä"
    ASSERT_EQ(sorted.size(), 2u);
    // The assignment through "ä" replaced the value but not the key, which keeps the spelling it
    // was inserted with. It also sorts before "b", as German wants.
    EXPECT_EQ(sorted.begin()->first, "Ä");
    EXPECT_EQ(sorted.begin()->second, 3);

    EXPECT_THROW(CultureStringComparer(nullptr, true), Corvella::ArgumentNullException);
    // Without arguments the comparer respects case, unlike those built above.
    const CultureStringComparer invariant;
    EXPECT_FALSE(invariant.IgnoreCase());
    EXPECT_FALSE(invariant.Equals("a", "A"));
}

} // namespace

namespace {

// Texts of ASCII letters that collations commonly treat apart: contractions ("ch", "ll", "aa"), the Turkic i,
// and letters some alphabets sort as one.
const std::vector<std::string> kAsciiWords = {"cat", "CAT", "Cat", "ch", "c",       "h",      "chata", "hata",
                                              "ll",  "l",   "aa",  "a",  "aalborg", "alborg", "i",     "I",
                                              "dis", "DIS", "v",   "w",  "vine",    "wine",   "y",     "ij"};

// The yardstick for the claim tested below: it changes the bytes A to Z and nothing else,
// independent of any culture. 'C' is 67, so 67 - 65 + 97 = 99, which is 'c'.
std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

// A culture that claims to compare ASCII letters by their lower case alone must do so for every pair of texts;
// one whose letters are contracted or whose i is not I must not claim it.
TEST(Culture, ClaimsToCompareAsciiLettersByCaseOnlyExactlyWhenItDoes) {
    const struct {
        const char* name;
        bool expected;
    } cases[] = {{"en", true},  {"de", true},  {"fr", true},  {"", true},    {"tr", false},
                 {"az", false}, {"cs", false}, {"sk", false}, {"da", false}, {"cy", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto culture = *c.name != '\0' ? Culture::Get(c.name) : Culture::Invariant();
        EXPECT_EQ(culture->FoldsAsciiLettersByCaseOnly(), c.expected);
        // Without the claim there is nothing to hold the culture to, so the pairs are left out.
        if (!culture->FoldsAsciiLettersByCaseOnly()) {
            continue;
        }
        // Runs all 24 x 24 = 576 ordered pairs, each word with itself included. "cat" and "CAT"
        // must match, while "v" and "w" or "aa" and "a" must not.
        for (const auto& a : kAsciiWords) {
            for (const auto& b : kAsciiWords) {
                EXPECT_EQ(culture->Compare(a, b, true) == 0, AsciiLower(a) == AsciiLower(b)) << a << " / " << b;
                EXPECT_EQ(culture->GetComparisonKey(a, true) == culture->GetComparisonKey(b, true),
                          AsciiLower(a) == AsciiLower(b))
                    << a << " / " << b;
            }
        }
    }
}
