/*
 * Checks a tokenizer that hands out the fields of a CSV text one after another, across line ends,
 * and converts them to numbers on request. Each Next call moves to the next field and then
 * interprets it, so a failed conversion still uses up its field. Two kinds of error are kept
 * apart: bad quoting or a bad number is a FormatException, and reading past the last field is an
 * InvalidOperationException. The tests go from splitting and quoting errors to the number styles
 * and the limits of the double range.
 */
#include "framework/common/CsvTokenizer.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvella {
namespace {

// Collects fields until the tokenizer reports the end by throwing. A FormatException is not
// caught, so malformed text fails the calling test.
std::vector<std::string> ReadAll(std::string_view text) {
    CsvTokenizer tokenizer(text);
    std::vector<std::string> fields;
    while (true) {
        try {
            fields.emplace_back(tokenizer.NextTokenWithoutQuotes());
        } catch (const InvalidOperationException&) {
            return fields;
        }
    }
}

TEST(CsvTokenizerTest, YieldsFieldsAcrossSeparatorsAndLineEndings) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        V fields;
    };
    // A line ending at the end of the text adds no field, but a comma there does: "a," gives a and
    // an empty field. Empty text still has one empty field. Doubled quotes inside a quoted field
    // are returned doubled, and a quote in the middle of an unquoted field is an ordinary
    // character.
    for (const Case& c : {
             Case{"1,2\n3,4\n", V{"1", "2", "3", "4"}},
             Case{"1,2\r\n3", V{"1", "2", "3"}},
             Case{"1,2\r3\r\n", V{"1", "2", "3"}},
             Case{"a,,b", V{"a", "", "b"}},
             Case{"a,", V{"a", ""}},
             Case{"", V{""}},
             Case{"a\n\n", V{"a", ""}},
             Case{"\"x,y\",z", V{"x,y", "z"}},
             Case{"\"\"", V{""}},
             Case{"\"a\"\"b\"\r\n\"c\"", V{"a\"\"b", "c"}},
             Case{"ab\"c,d", V{"ab\"c", "d"}},
             Case{"\"line\nbreak\"", V{"line\nbreak"}},
         }) {
        EXPECT_EQ(ReadAll(c.text), c.fields) << c.text;
    }
}

TEST(CsvTokenizerTest, MalformedQuotedFieldsFailWithTheirPositions) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Positions start at 0. In the first case the quotes are at 0 and 3, so c is at 4. In the
    // fourth, the doubled quote counts as content, which leaves the field open. The emoji takes
    // two units, which puts the comma at 2 and the opening quote at 3.
    for (const Case& c : {
             Case{"\"ab\"c",
                  "Unexpected character 'c' after closing quote at position 4. Expected ,, line ending or end "
                  "of input."},
             Case{"\"ab", "Unclosed quoted field starting at position 0. Quote opened but never closed."},
             Case{"x,\"a\"\xC3\xA9", "Unexpected character '\xC3\xA9' after closing quote at position 5. Expected ,, "
                                     "line ending or end of input."},
             Case{"x,\"a\"\"", "Unclosed quoted field starting at position 2. Quote opened but never closed."},
             // Positions count UTF-16 units, not bytes.
             Case{"\"\xC3\xA9\"x", "Unexpected character 'x' after closing quote at position 3. Expected ,, line "
                                   "ending or end of input."},
             Case{"\xF0\x9F\x98\x80,\"a",
                  "Unclosed quoted field starting at position 3. Quote opened but never closed."},
         }) {
        CsvTokenizer tokenizer(c.text);
        try {
            while (tokenizer.MoveNext()) {
            }
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), c.message);
            // After an error the tokenizer stands at the end of the text and yields nothing more.
            // Unlike the positions in the messages, this one counts bytes: the case with the
            // accented letter and x is 5 bytes long.
            EXPECT_EQ(tokenizer.Position(), static_cast<std::int32_t>(c.text.size()));
            EXPECT_FALSE(tokenizer.MoveNext());
        }
    }
}

TEST(CsvTokenizerTest, ReadingPastTheEndFailsEveryTime) {
    CsvTokenizer tokenizer("7,-3");
    // Before the first field the position is -1; after reading 7 it is that of the comma, 1.
    EXPECT_EQ(tokenizer.Position(), -1);
    EXPECT_EQ(tokenizer.NextInt(), 7);
    EXPECT_EQ(tokenizer.Position(), 1);
    EXPECT_EQ(tokenizer.NextInt(), -3);
    for (int i = 0; i < 2; ++i) {
        try {
            tokenizer.NextInt();
            ADD_FAILURE();
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "End of sequence.");
        }
        EXPECT_FALSE(tokenizer.MoveNext());
    }
}

TEST(CsvTokenizerTest, NumbersFollowTheirStyle) {
    // Without quotes, 1,234.5 is two fields, which are read below as 1 and 234.5.
    CsvTokenizer tokenizer(" 12 ,\"42\",1.5e3,-0.25,1,234.5,x,2147483648, 5,+6");
    EXPECT_EQ(tokenizer.NextInt(), 12);
    EXPECT_EQ(tokenizer.NextInt(), 42);
    EXPECT_DOUBLE_EQ(tokenizer.NextDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(tokenizer.NextDouble(), -0.25);
    EXPECT_EQ(tokenizer.NextInt(), 1);
    EXPECT_DOUBLE_EQ(tokenizer.NextDouble(CsvNumberStyles::Number), 234.5);
    // The four failures are, in order, a letter, a value one above the Int32 maximum, and a
    // leading blank and a plus sign, neither of which the style None allows.
    EXPECT_THROW(tokenizer.NextInt(), FormatException);
    EXPECT_THROW(tokenizer.NextInt(), FormatException);
    EXPECT_THROW(tokenizer.NextInt(CsvNumberStyles::None), FormatException);
    EXPECT_THROW(tokenizer.NextInt(CsvNumberStyles::None), FormatException);
}

TEST(CsvTokenizerTest, IntegersTakeTheDecimalPointAndThousandsTheirStyleAllows) {
    constexpr auto Number = CsvNumberStyles::Number;
    constexpr auto Point = CsvNumberStyles::AllowDecimalPoint;
    constexpr auto Thousands = CsvNumberStyles::AllowThousands;
    const auto overflow = "Value was either too large or too small for an Int32.";
    const auto format = "The input string was not in a correct format.";
    struct Case {
        const char* text;
        CsvNumberStyles style;
        std::int32_t value;
        const char* error; // null when the text parses
    };
    // Texts with thousands separators are quoted, since a bare comma would end the field.
    // Separators may not come first or after the decimal point, while zeros after the point are
    // accepted. Too large a value and a nonzero fraction share the overflow message, but both are
    // thrown as FormatException.
    for (const Case& c : {
             Case{"\"1,234\"", Number, 1234, nullptr},
             Case{"\"-2,147,483,648\"", Number, INT32_MIN, nullptr},
             Case{"12.00", Number, 12, nullptr},
             Case{"12.", Point, 12, nullptr},
             Case{"\"1,234.000\"", Number, 1234, nullptr},
             Case{"2147483647.0", Number, INT32_MAX, nullptr},
             Case{" -0.0 ", Number, 0, nullptr},
             Case{".0", Point, 0, nullptr},
             Case{"\"7,000\"", Thousands, 7000, nullptr},
             Case{"12.5", Number, 0, overflow}, // a fraction that is not zero does not fit an integer
             Case{".5", Point, 0, overflow},
             Case{"2147483648.0", Number, 0, overflow},
             Case{"\"99,999,999,999\"", Number, 0, overflow},
             Case{"12.0", CsvNumberStyles::Integer, 0, format},
             Case{"\"1,234\"", CsvNumberStyles::Integer, 0, format},
             Case{"\"1,234\"", Point, 0, format},
             Case{"12.0", Thousands, 0, format},
             Case{"\",5\"", Number, 0, format},
             Case{"\"1.0,0\"", Number, 0, format},
             Case{"1.2.0", Number, 0, format},
             Case{".", Number, 0, format},
             Case{"-", Number, 0, format},
         }) {
        CsvTokenizer tokenizer(c.text);
        if (c.error == nullptr) {
            EXPECT_EQ(tokenizer.NextInt(c.style), c.value) << c.text;
            continue;
        }
        try {
            tokenizer.NextInt(c.style);
            ADD_FAILURE() << c.text << " was read";
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), c.error) << c.text;
        }
    }
}

TEST(CsvTokenizerTest, DoublesReadLikeTheInvariantParser) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double value;
    };
    // What counts is the value, not the exponent alone. 123456789e301 is about 1.23e309, above the
    // largest double, and 0.0000001e-320 is 1e-327, which rounds to zero. Exponents of twenty
    // digits do not fit a 64-bit integer and must still give infinity or zero, and a zero mantissa
    // stays zero whatever the exponent.
    for (const Case& c : {
             Case{"1e400", Inf},
             Case{"-1e400", -Inf},
             Case{"123456789e301", Inf},
             Case{"0.0000001e-320", 0.0},
             Case{"1e-400", 0.0},
             Case{"1e99999999999999999999", Inf},
             Case{"1e-99999999999999999999", 0.0},
             Case{"0e99999", 0.0},
             Case{"1.7976931348623157e308", 1.7976931348623157e308},
             Case{"5e-324", 5e-324},
             Case{"Infinity", Inf},
             Case{"-infinity", -Inf},
             Case{"+INFINITY", Inf},
             Case{" Infinity ", Inf},
         }) {
        CsvTokenizer tokenizer(c.text);
        EXPECT_EQ(tokenizer.NextDouble(), c.value) << c.text;
    }
    CsvTokenizer negativeUnderflow("-1e-400");
    const double zero = negativeUnderflow.NextDouble();
    EXPECT_EQ(zero, 0.0);
    // Negative zero compares equal to 0.0, so the sign bit needs its own check.
    EXPECT_TRUE(std::signbit(zero));
    for (const std::string text : {"NaN", "nan", "-NaN", "+nAn"}) {
        CsvTokenizer tokenizer(text);
        // NaN is not equal even to itself, so the table above could not have tested it.
        EXPECT_TRUE(std::isnan(tokenizer.NextDouble())) << text;
    }
    // Near misses of the accepted words: a short form, trailing characters, a double sign, and an
    // exponent without digits before it.
    for (const std::string text : {"Inf", "Infinityx", "--Infinity", "NaN1", "e5"}) {
        CsvTokenizer tokenizer(text);
        EXPECT_THROW(tokenizer.NextDouble(), FormatException) << text;
    }
}

} // namespace
} // namespace Corvella
