// Header values the client writes and reads back.

#include "backend/http/HttpHeaders.h"

#include <gtest/gtest.h>

namespace Corvella::Http {
namespace {

TEST(MediaTypeHeaderValue, AWrittenMediaTypeReadsBackWithItsCharset) {
    struct Case {
        const char* text;
        const char* written;
        const char* charset;
    };
    const Case cases[] = {
        {"application/json; charset=utf-8", "application/json; charset=utf-8", "utf-8"},
        {"text/plain; charset=\"utf-8\"", "text/plain; charset=utf-8", "utf-8"},
        {"text/plain; charset=", "text/plain; charset=\"\"", ""},
        // The quotes that remain after the reader took one pair off are part of the charset.
        {"text/plain; charset=\"\"\"\"", "text/plain; charset=\"\"\"\"", "\"\""},
        {"text/plain; charset=\" a b \"", "text/plain; charset=\" a b \"", " a b "},
    };
    for (const auto& c : cases) {
        const auto value = MediaTypeHeaderValue::TryParse(c.text);
        ASSERT_TRUE(value && value->CharSet) << c.text;
        EXPECT_EQ(*value->CharSet, c.charset) << c.text;
        EXPECT_EQ(value->ToString(), c.written) << c.text;
        const auto again = MediaTypeHeaderValue::TryParse(value->ToString());
        ASSERT_TRUE(again && again->CharSet) << c.text;
        EXPECT_EQ(*again->CharSet, *value->CharSet) << c.text;
        EXPECT_EQ(again->MediaType, value->MediaType) << c.text;
    }
}

} // namespace
} // namespace Corvella::Http
