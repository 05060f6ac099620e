// The typed getters and setters over any key-value store.

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "backend/settings/KeyValueStorageExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace Corvella {
namespace {

using X = KeyValueStorageExtensions;

// One text and what each typed getter must make of it. An empty optional means the getter has to
// refuse the text, not that it yields zero. For "2147483648" asInt is empty while asLong holds the
// number, so a single row pins the border between the two integer widths.
struct ParseRow {
    std::string text;
    std::optional<std::int32_t> asInt;
    std::optional<std::int64_t> asLong;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
};

class TypedGetterTest : public ::testing::TestWithParam<ParseRow> {};

// Each row goes through the Try form, judged by its return flag, and the default form, judged by
// its value. The defaults -7 and -7.5 occur in no row, so a default cannot pass for a parsed
// number.
TEST_P(TypedGetterTest, ReadsTheTextInTheInvariantForm) {
    const ParseRow& row = GetParam();
    DictionaryKeyValueStorage store;
    store.SetValue("k", row.text);

    std::int32_t i = -1;
    EXPECT_EQ(X::TryGetInt(store, "k", i), row.asInt.has_value()) << row.text;
    EXPECT_EQ(X::GetInt(store, "k", -7), row.asInt.value_or(-7)) << row.text;
    std::int64_t l = -1;
    EXPECT_EQ(X::TryGetLong(store, "k", l), row.asLong.has_value()) << row.text;
    // The parsed 64-bit value is compared here because no default form is called for it. The guard
    // is needed since dereferencing an empty optional is undefined.
    if (row.asLong) {
        EXPECT_EQ(l, *row.asLong);
    }
    float f = -1;
    EXPECT_EQ(X::TryGetFloat(store, "k", f), row.asFloat.has_value()) << row.text;
    // The float comparison allows a few units in the last place, and the expected literals are
    // rounded themselves: 2147483647.0f is stored as 2147483648.
    if (row.asFloat) {
        EXPECT_FLOAT_EQ(f, *row.asFloat) << row.text;
    }
    EXPECT_FLOAT_EQ(X::GetFloat(store, "k", -7.5f), row.asFloat.value_or(-7.5f)) << row.text;
    bool b = true;
    EXPECT_EQ(X::TryGetBool(store, "k", b), row.asBool.has_value()) << row.text;
    // With a default of true, a row expecting true looks the same as a refusal here. The flag from
    // TryGetBool above tells the two apart.
    EXPECT_EQ(X::GetBool(store, "k", true), row.asBool.value_or(true)) << row.text;
}

constexpr std::optional<std::int32_t> NoInt;
constexpr std::optional<std::int64_t> NoLong;
constexpr std::optional<float> NoFloat;
constexpr std::optional<bool> NoBool;

// Integers take a sign and surrounding spaces but no point or exponent, so "1e3" is refused
// although it is a whole number. A comma is refused as decimal mark and as group separator alike.
// Booleans ignore case and outer spaces, but "1" is not one. 9223372036854775808 is one above the
// 64-bit maximum, so just the float getter accepts it.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedGetterTest,
    ::testing::Values(ParseRow{"42", 42, 42, 42.0f, NoBool}, ParseRow{" -17 ", -17, -17, -17.0f, NoBool},
                      ParseRow{"+5", 5, 5, 5.0f, NoBool}, ParseRow{"12.5", NoInt, NoLong, 12.5f, NoBool},
                      ParseRow{"1e3", NoInt, NoLong, 1000.0f, NoBool}, ParseRow{"1,5", NoInt, NoLong, NoFloat, NoBool},
                      ParseRow{"1,000", NoInt, NoLong, NoFloat, NoBool}, ParseRow{".5", NoInt, NoLong, 0.5f, NoBool},
                      ParseRow{"5.", NoInt, NoLong, 5.0f, NoBool},
                      ParseRow{"2147483647", 2147483647, 2147483647, 2147483647.0f, NoBool},
                      ParseRow{"-2147483648", std::numeric_limits<std::int32_t>::min(), -2147483648LL, -2147483648.0f,
                               NoBool},
                      ParseRow{"2147483648", NoInt, 2147483648LL, 2147483648.0f, NoBool},
                      ParseRow{"9223372036854775808", NoInt, NoLong, 9223372036854775808.0f, NoBool},
                      ParseRow{"0x10", NoInt, NoLong, NoFloat, NoBool}, ParseRow{"", NoInt, NoLong, NoFloat, NoBool},
                      ParseRow{"-", NoInt, NoLong, NoFloat, NoBool}, ParseRow{"1 2", NoInt, NoLong, NoFloat, NoBool},
                      ParseRow{"1e", NoInt, NoLong, NoFloat, NoBool}, ParseRow{"True", NoInt, NoLong, NoFloat, true},
                      ParseRow{" true ", NoInt, NoLong, NoFloat, true},
                      ParseRow{"FALSE", NoInt, NoLong, NoFloat, false}, ParseRow{"yes", NoInt, NoLong, NoFloat, NoBool},
                      ParseRow{"1", 1, 1, 1.0f, NoBool}));

TEST(KeyValueStorageExtensions, AnAbsentKeyGivesZeroAndFalseAndTheDefaults) {
    DictionaryKeyValueStorage store;
    // The outputs start away from zero and false, so finding zero and false afterwards proves that
    // a failed Try call overwrites its output.
    std::int32_t i = 9;
    std::int64_t l = 9;
    float f = 9;
    bool b = true;
    std::string s = "stale";
    EXPECT_FALSE(X::TryGetInt(store, "missing", i));
    EXPECT_FALSE(X::TryGetLong(store, "missing", l));
    EXPECT_FALSE(X::TryGetFloat(store, "missing", f));
    EXPECT_FALSE(X::TryGetBool(store, "missing", b));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(b);
    EXPECT_FALSE(X::TryGetString(store, "missing", s));
    EXPECT_EQ(X::GetValue(store, "missing", "fallback"), "fallback");
    EXPECT_EQ(X::GetString(store, "missing", "fallback"), "fallback");
}

TEST(KeyValueStorageExtensions, SettersWriteWhatTheGettersRead) {
    DictionaryKeyValueStorage store;
    X::SetInt(store, "i", -123);
    X::SetBool(store, "b", true);
    // The raw text is checked apart from the typed getters, because GetBool ignores case and would
    // not notice a change in the stored spelling "True".
    EXPECT_EQ(X::GetValue(store, "i", ""), "-123");
    EXPECT_EQ(X::GetValue(store, "b", ""), "True");
    EXPECT_EQ(X::GetInt(store, "i", 0), -123);
    EXPECT_TRUE(X::GetBool(store, "b", false));
    X::SetBool(store, "b", false);
    EXPECT_EQ(X::GetValue(store, "b", ""), "False");
}

TEST(KeyValueStorageExtensions, FloatsReadInfinityAndNotANumber) {
    float value = 0;
    EXPECT_TRUE(X::TryParseFloat("-Infinity", value));
    EXPECT_TRUE(std::isinf(value) && value < 0);
    // A number too large for a float counts as parsed and becomes infinity; it is not reported as
    // a failure.
    EXPECT_TRUE(X::TryParseFloat("1e400", value));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_TRUE(X::TryParseFloat("NaN", value));
    // NaN compares unequal even to itself, so it needs isnan and not an equality check.
    EXPECT_TRUE(std::isnan(value));
}

TEST(DictionaryKeyValueStorage, ANullValueRemovesAndTheComparerDecidesKeys) {
    DictionaryKeyValueStorage store(KeyComparer::OrdinalIgnoreCase);
    store.SetValue("Music", "on");
    std::string value;
    EXPECT_TRUE(store.TryGetValue("MUSIC", value));
    EXPECT_EQ(value, "on");
    // The entry was stored as "Music", and removing it as "music" works because removal uses the
    // same comparer as lookup. A count of zero shows that the entry is gone, not kept with an
    // empty text.
    store.SetValue("music", std::nullopt);
    EXPECT_FALSE(store.TryGetValue("Music", value));
    EXPECT_EQ(store.Count(), 0u);

    // Without an argument the store compares keys exactly, so a difference in case makes another
    // key.
    DictionaryKeyValueStorage exact;
    exact.SetValue("Music", "on");
    EXPECT_FALSE(exact.TryGetValue("music", value));
}

TEST(KeyComparer, IgnoringCaseFoldsLettersBeyondAscii) {
    EXPECT_TRUE(KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    // Keys that compare equal must also hash equal, or a hash table would search the wrong bucket
    // and miss the entry.
    EXPECT_EQ(KeyComparerUtility::GetHashCode(KeyComparer::OrdinalIgnoreCase, "\xC3\xA9t\xC3\xA9"),
              KeyComparerUtility::GetHashCode(KeyComparer::OrdinalIgnoreCase, "\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, "a", "ab"));
    // Neither byte can occur in well-formed UTF-8. They still have to stay different keys, so
    // folding must not map both to one replacement character.
    EXPECT_FALSE(KeyComparerUtility::Equals(KeyComparer::OrdinalIgnoreCase, "\xFF", "\xFE"));
    EXPECT_FALSE(KeyComparerUtility::Equals(KeyComparer::Ordinal, "A", "a"));
}

} // namespace
} // namespace Corvella
