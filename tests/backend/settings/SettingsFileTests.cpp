// The bytes of "prefs.bin": the version written, both versions read, and damaged files.

#include "backend/files/FileTestSupport.h"

#include "backend/settings/SettingsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Testing::AsBytes;
using ::testing::ElementsAre;
using ::testing::Pair;

// Taking int lets a row mix character literals, zeros and values above 127, which would be
// narrowing errors in a list of signed char. Appending one at a time keeps zero bytes, where
// building from a C string would stop at the first.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Version 0 puts a two-byte length in front of the text, low byte first: 1500 is 0x05DC and
// becomes DC 05. The text must stay below 65536 bytes, since higher bits of the size are lost in
// the cast.
std::string Version0String(const std::string& text) {
    return Bytes({static_cast<int>(text.size() & 0xFF), static_cast<int>(text.size() >> 8)}) + text;
}

TEST(SettingsFile, WritesVersionOneByteForByte) {
    struct Row {
        Pairs pairs;
        std::string bytes;
    };
    // Lengths are written in groups of seven bits, lowest first, with the high bit set when more
    // follow. 200 is 72 + 1 * 128, so it becomes 0x48 with the high bit set, 0xC8, and then 0x01.
    const std::string longValue(200, 'v');
    // After 0xE7 and the version come four bytes of pair count, low byte first, and then each key
    // and value behind its length. No pairs still give six bytes, and an empty string is a single
    // zero length.
    const std::vector<Row> rows = {
        {{}, Bytes({0xE7, 0x01, 0, 0, 0, 0})},
        {{{"a", "1"}}, Bytes({0xE7, 0x01, 1, 0, 0, 0, 1, 'a', 1, '1'})},
        {{{"music", "False"}, {"", ""}},
         Bytes({0xE7, 0x01, 2, 0, 0, 0, 5}) + "music" + Bytes({5}) + "False" + Bytes({0, 0})},
        // 200 bytes take two length bytes; the key is 3 bytes of UTF-8 for 2 letters.
        {{{"\xC3\xA9t", longValue}},
         Bytes({0xE7, 0x01, 1, 0, 0, 0, 3}) + "\xC3\xA9t" + Bytes({0xC8, 0x01}) + longValue},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SettingsFile::Write(row.pairs), row.bytes);
        const auto content = SettingsFile::Read(AsBytes(row.bytes));
        EXPECT_FALSE(content.Damaged);
        // Comparing vectors also checks that the pairs come back in the order they were written.
        EXPECT_EQ(content.Pairs, row.pairs);
    }
}

TEST(SettingsFile, ReadsVersionZeroToTheEndOfTheFile) {
    // More than 255 bytes, so that the high byte of the two-byte length has to be used.
    const std::string longText(1500, 'x');
    const std::string file = Bytes({0xE7, 0x00}) + Version0String("level") + Version0String("12") +
                             Version0String("empty") + Version0String("") + Version0String("long") +
                             Version0String(longText);
    // Version 0 has no pair count, so the reader goes on until the bytes run out. The empty value
    // in the middle shows that a zero length does not end the list.
    const auto content = SettingsFile::Read(AsBytes(file));
    EXPECT_FALSE(content.Damaged);
    EXPECT_THAT(content.Pairs, ElementsAre(Pair("level", "12"), Pair("empty", ""), Pair("long", longText)));
}

TEST(SettingsFile, ForeignEmptyAndUnknownFilesHoldNothingAndAreNotDamage) {
    // The row with version 2 announces one pair and holds none, which would be damage in version
    // 1. An unknown version is given up before its count matters.
    for (const std::string& file : std::vector<std::string>{"", Bytes({0xE7}), Bytes({0x00, 0x01, 0, 0, 0, 0}),
                                                            Bytes({0xE7, 0x02, 1, 0, 0, 0}), "plain text settings"}) {
        const auto content = SettingsFile::Read(AsBytes(file));
        EXPECT_TRUE(content.Pairs.empty());
        EXPECT_FALSE(content.Damaged) << file.size();
    }
}

TEST(SettingsFile, ADamagedFileKeepsThePairsBeforeTheDamage) {
    const std::string header = Bytes({0xE7, 0x01});
    const std::string one = Bytes({1, 'a', 1, '1'});
    struct Row {
        const char* what;
        std::string bytes;
        std::size_t pairs;
    };
    // A pair counts once its key and value are both complete. FF FF FF 7F decodes to 268435455,
    // far past the end. In the six-byte length the fifth byte still announces another, more than a
    // 32-bit length may take. FF FF FF FF 0F sets all 32 bits, which is -1 as a signed number. The
    // stray byte is half of a two-byte length, so the pair before it survives.
    const std::vector<Row> rows = {
        {"count cut short", header + Bytes({3, 0}), 0},
        {"three announced, two complete", header + Bytes({3, 0, 0, 0}) + one + one + Bytes({1, 'b'}), 2},
        {"value cut short", header + Bytes({2, 0, 0, 0}) + one + Bytes({1, 'b', 5, 'x'}), 1},
        {"length beyond the end", header + Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}), 0},
        {"length of six bytes", header + Bytes({1, 0, 0, 0, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00}), 0},
        {"negative length", header + Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 0},
        {"version 0, value cut short", Bytes({0xE7, 0x00}) + Version0String("k") + Bytes({9, 0, 'v'}), 0},
        {"version 0, stray byte", Bytes({0xE7, 0x00}) + Version0String("k") + Version0String("v") + Bytes({1}), 1},
    };
    for (const Row& row : rows) {
        const auto content = SettingsFile::Read(AsBytes(row.bytes));
        EXPECT_TRUE(content.Damaged) << row.what;
        EXPECT_EQ(content.Pairs.size(), row.pairs) << row.what;
    }
}

TEST(SettingsFile, AFiveByteLengthIsRead) {
    // The length is 3 in the first seven bits and zeros in the other four groups. A longer form
    // than necessary is accepted as long as it ends by the fifth byte.
    const std::string file = Bytes({0xE7, 0x01, 1, 0, 0, 0, 0x83, 0x80, 0x80, 0x80, 0x00}) + "key" + Bytes({1, 'v'});
    const auto content = SettingsFile::Read(AsBytes(file));
    EXPECT_FALSE(content.Damaged);
    EXPECT_THAT(content.Pairs, ElementsAre(Pair("key", "v")));
}

TEST(SettingsFile, IllFormedUtf8IsReadWithReplacementCharacters) {
    const std::string file =
        Bytes({0xE7, 0x01, 2, 0, 0, 0, 3, 'a', 0xFF, 'b', 2, 0xC3, 0x28}) + Bytes({1, 'k', 1, 'v'});
    const auto content = SettingsFile::Read(AsBytes(file));
    EXPECT_FALSE(content.Damaged);
    // 0xFF alone becomes one U+FFFD. 0xC3 opens a two-byte sequence, but 0x28 is "(" and cannot
    // continue it, so just 0xC3 is replaced and the bracket stays. Lengths count the raw bytes, so
    // the growth of the text does not shift the next pair. The first literal is split because "b"
    // is a hex digit and would be read as part of the escape.
    EXPECT_THAT(content.Pairs, ElementsAre(Pair("a\xEF\xBF\xBD"
                                                "b",
                                                "\xEF\xBF\xBD("),
                                           Pair("k", "v")));
}

} // namespace
} // namespace Corvella
