/*
 * Checks Base64 in both directions, and the difference between TryDecode, which accepts exact text
 * only, and Decode, which also ignores blanks.
 */
#include "framework/common/Base64.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella {
namespace {

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // The last pair covers both symbols of the alphabet: FB FF splits into the six-bit values 62,
    // 63 and 60, giving +/8 and one pad.
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xFB\xFF", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.bytes)), c.text);
        std::string bytes;
        EXPECT_TRUE(Base64::TryDecode(c.text, bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(Base64Test, StrictDecodingRefusesWhatLenientDecodingOnlySkipsBlanksOf) {
    for (const char* text : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "=Zm9"}) {
        // A preset value shows that a failed decode leaves the output alone.
        std::string bytes = "untouched";
        EXPECT_FALSE(Base64::TryDecode(text, bytes)) << text;
        EXPECT_EQ(bytes, "untouched");
    }
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), "foobar");
    EXPECT_THROW(Base64::Decode("Zm9v!"), FormatException);
    // Skipping blanks does not relax the length rule: three characters without padding are
    // refused.
    EXPECT_THROW(Base64::Decode("Zm9"), FormatException);
}

} // namespace
} // namespace Corvella
