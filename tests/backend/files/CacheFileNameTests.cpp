// File names of cached downloads made from any text, and the check of names passed in.

#include "backend/files/CacheFileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella {
namespace {

// A row without a key expects the text to be refused, which differs from expecting an empty name.
struct KeyCase {
    std::string text;
    std::optional<std::string> key;
};

class CacheFileNameKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CacheFileNameKeyTest, DerivesTheExpectedName) {
    const KeyCase& row = GetParam();
    // Starts with a wrong value, so a call that returns true without writing the name fails the
    // comparison below.
    std::string key = "stale";
    const bool found = CacheFileName::TryGetKeyForString(row.text, key);
    ASSERT_EQ(found, row.key.has_value()) << row.text;
    if (row.key) {
        EXPECT_EQ(key, *row.key);
        // A derived name must also pass the check for names passed in, so the two sets of rules
        // cannot drift apart.
        EXPECT_TRUE(CacheFileName::IsSafeKey(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CacheFileNameKeyTest,
    ::testing::Values(KeyCase{"videos/intro clip.mp4?v=3", "videos_intro-clip.mp4"},
                      KeyCase{"res://pack/level 1.json", "pack_level-1.json"}, KeyCase{"a/b/?x", "a_b"},
                      KeyCase{"C:\\data\\x", "data_x"}, KeyCase{"abc2.zip", "abc2.zip"},
                      KeyCase{"https://cdn.example/a?b?c", "cdn.example_a?b"}, KeyCase{"x<y>z*|w", "x_y_z__w"},
                      KeyCase{"caf\xC3\xA9 menu", "caf\xC3\xA9-menu"}, KeyCase{"key:\"quoted\"", "quoted\""},
                      KeyCase{"?abc", "abc"}, KeyCase{"\xE2\x80\x83lead\xE2\x80\x83mid", "lead-mid"},
                      // Nothing from these texts may point outside the folder.
                      KeyCase{"../x.zip", "x.zip"}, KeyCase{"..\\..\\x", "x"}, KeyCase{"/etc/passwd", "etc_passwd"},
                      KeyCase{"\"abc\"2.zip", "abc\"2.zip"}, KeyCase{"a/../../b", "a_.._.._b"},
                      // No name at all.
                      KeyCase{"", std::nullopt}, KeyCase{"???", std::nullopt}, KeyCase{"../", std::nullopt},
                      KeyCase{"a\tb", std::nullopt}, KeyCase{"ab\x7F", std::nullopt},
                      KeyCase{"ab\xC2\x85", std::nullopt}, KeyCase{"x?a:b", std::nullopt},
                      KeyCase{"bad\xFF", std::nullopt}));

TEST(CacheFileName, AcceptsAPartOfExactly250UnitsAndRefuses251) {
    std::string key;
    EXPECT_TRUE(CacheFileName::TryGetKeyForString(std::string(250, 'a'), key));
    EXPECT_EQ(key.size(), 250u);
    EXPECT_FALSE(CacheFileName::TryGetKeyForString(std::string(251, 'a'), key));
    // Counted in UTF-16 units: 125 letters of two bytes each are 125 units.
    std::string twoByteLetters;
    // 250 letters take 500 bytes but 250 units, so a limit counted in bytes would refuse this
    // text.
    for (int i = 0; i < 250; ++i) {
        twoByteLetters += "\xC3\xA9";
    }
    EXPECT_TRUE(CacheFileName::TryGetKeyForString(twoByteLetters, key));
    // A letter outside the basic plane counts two units: 126 of them are 252.
    std::string wide = "a";
    // One unit for "a" and 125 pairs make 251 units, one too many, though these are just 126
    // characters.
    for (int i = 0; i < 125; ++i) {
        wide += "\xF0\x9D\x90\x80";
    }
    EXPECT_FALSE(CacheFileName::TryGetKeyForString(wide, key));
}

TEST(CacheFileName, ChecksNamesPassedIn) {
    // Only the exact names "." and ".." are special, so "..." and "a..b" pass.
    for (const std::string& good :
         std::vector<std::string>{"abc.zip", "x", "a..b", "...", "name with spaces", "caf\xC3\xA9"}) {
        EXPECT_TRUE(CacheFileName::IsSafeKey(good)) << good;
    }
    // The explicit length 3 keeps the zero byte; without it the string would end there and be the
    // acceptable name "a".
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x", "a/b", "a\\b", std::string("a\0b", 3),
                                                           "a\nb", "a\xC2\x9F", "bad\xFF"}) {
        EXPECT_FALSE(CacheFileName::IsSafeKey(bad)) << bad;
    }
}

} // namespace
} // namespace Corvella
