#include "puzzle/levelbank/StringUtil.h"

#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <gtest/gtest.h>

namespace Corvella::LevelBank {
namespace {

TEST(StringUtilTest, ScrambleIsItsOwnInverseAndKeepsTheLength) {
    const std::string texts[] = {
        R"({"id":"1","letters":"abc"})",
        "{\"letters\":\"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\"}", // Latin letters outside ASCII
        "{\"letters\":\"\xD0\xBA\xD0\xBE\xD1\x82\"}",         // Cyrillic
        "{\"w\":\"\xF0\x9F\x98\x80\xF0\x90\x8D\x88\"}",       // beyond the basic plane
        "\xEF\xBB\xBF{}",                                     // byte-order mark first
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string scrambled = StringUtil::EncryptDecrypt(text, StringUtil::DefaultKey);
        EXPECT_NE(scrambled, text);
        EXPECT_TRUE(Globalization::Unicode::IsValidUtf8(scrambled));
        EXPECT_EQ(Globalization::Unicode::Utf16Length(scrambled), Globalization::Unicode::Utf16Length(text));
        EXPECT_EQ(StringUtil::EncryptDecrypt(scrambled, StringUtil::DefaultKey), text);
    }
}

TEST(StringUtilTest, EachUnitIsCombinedWithTheKeyEntryOfItsPosition) {
    const std::int32_t key[] = {1, 0x10002};
    EXPECT_EQ(StringUtil::EncryptDecrypt(std::u16string_view(u"aaa\xD800"), key), std::u16string(u"`c`\xD802"));
    EXPECT_THROW(StringUtil::EncryptDecrypt(std::u16string_view(u"a"), std::span<const std::int32_t>()),
                 ArgumentException);
    // A table that turns text into a lone surrogate cannot give UTF-8 text.
    const std::int32_t breaking[] = {0xD800 ^ 'a'};
    EXPECT_THROW(StringUtil::EncryptDecrypt(std::string_view("a"), breaking), FormatException);
}

// A level entry unscrambles to its text, with a first character that is not "{" (a byte-order mark, any
// letter) dropped, whether the text is ASCII or not; an empty or ill-formed entry fails.
TEST(StringUtilTest, LevelEntriesUnscrambleToTheirText) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"id":"1","letters":"abc"})", R"({"id":"1","letters":"abc"})"},
        {R"(x{"id":"1"})", R"({"id":"1"})"},
        {"{", "{"},
        {"a", ""},
        {std::string(100, 'z'), std::string(99, 'z')},
        {"{\"letters\":\"\xC3\xA4\xD0\xBA\"}", "{\"letters\":\"\xC3\xA4\xD0\xBA\"}"},
        {"\xEF\xBB\xBF{}", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string scrambled = StringUtil::EncryptDecrypt(c.text, StringUtil::DefaultKey);
        EXPECT_EQ(CustomBytesLevelBankExtensions::UnscrambleLevelText(scrambled), c.expected);
    }
    EXPECT_THROW(CustomBytesLevelBankExtensions::UnscrambleLevelText(""), ArgumentOutOfRangeException);
    EXPECT_THROW(CustomBytesLevelBankExtensions::UnscrambleLevelText("\xff{}"), FormatException);
}

} // namespace
} // namespace Corvella::LevelBank
