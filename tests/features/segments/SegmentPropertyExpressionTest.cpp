// The expression grammar, the argument parsers and the term storage.

#include "SegmentTestSupport.h"

#include "features/segments/SegmentPropertyExpressionParser.h"
#include "features/segments/SegmentPropertyExpressionUtility.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Parser = SegmentPropertyExpressionParser;
using Testing::FixedContext;
using Testing::MakeRegistry;
using Testing::ValueSource;
using Utility = SegmentPropertyExpressionUtility;

// One expression with the membership expected in three states of the shared value. Three answers
// are needed to tell the gates apart: and, or, xor and their negations differ only in how they
// treat both, one or none of the terms holding.
struct ExpressionCase {
    const char* expression;
    // The answers with the value at 3, at 50 and without a value.
    bool at3;
    bool at50;
    bool without;
};

// Each segment is parsed once and evaluated three times while the source changes, so the test also
// shows that a term reads the value on evaluation and not during the parse.
TEST(SegmentExpressionGrammarTest, ExpressionTexts) {
    auto source = std::make_shared<ValueSource>();
    auto registry = MakeRegistry(source);
    const ExpressionCase cases[] = {
        {"true", true, true, true},
        {"TRUE", true, true, true},
        {"True", true, true, true},
        {" true", false, false, false},
        {"yes", false, false, false},
        {"", false, false, false},
        {"pe$", false, false, false},
        {"pe$and", false, false, false},
        {"pe$and|", false, false, false},
        {"pe$|Value:1-5", false, false, false},
        {"pe$nop|Value:1-5", false, false, false},
        {"pe$ and|Value:1-5", false, false, false},
        {"PE$and|Value:1-5", false, false, false},
        {"pe$and|Value:1-5", true, false, false},
        {"pe$AnD|Value:1-5", true, false, false},
        // Property names keep their letter case: the only term is dropped.
        {"pe$and|value:1-5", false, false, false},
        // A term with arguments its kind refuses is dropped; the rest stays.
        {"pe$and|Value:abc|Value:40-60", false, true, false},
        {"pe$and||Value:1-5|", true, false, false},
        {"pe$and|:1-5|Value|Value: |Value:1-5", true, false, false},
        {"pe$or| Value : 40 - 60 ", false, true, false},
        {"pe$or|Value:1-5|Value:40-60", true, true, false},
        {"pe$xor|Value:1-5|Value:1-60", false, true, false},
        {"pe$nand|Value:1-5|Value:1-60", false, true, true},
        {"pe$nor|Value:1-5|Value:40-60", false, false, true},
        // Xnor: both terms or neither.
        {"pe$xnor|Value:1-5|Value:1-60", true, false, true},
        // A reversed integer range is accepted and never matches.
        {"pe$and|Value:20-10", false, false, false},
        {"pe$and|Value:3", true, true, false},
    };
    // Traced for xor over 1-5 and 1-60: at 3 both terms hold, so the answer is false; at 50 only
    // the second holds, so it is true; without a value neither holds, so it is false. A lone
    // number is a lower bound, which is why "Value:3" also holds at 50.
    for (const auto& c : cases) {
        const auto segment = Parser::ParseSegment(42, "", 1, c.expression, registry.get());
        // Refused text still yields a segment, one that holds nobody, and never a null pointer.
        // The assertion guards the dereferences below.
        ASSERT_NE(segment, nullptr) << c.expression;
        EXPECT_EQ(segment->Id(), 42);
        EXPECT_EQ(segment->Name(), "Segment_42");
        source->value = 3;
        EXPECT_EQ(segment->Evaluate(FixedContext()), c.at3) << c.expression << " at 3";
        source->value = 50;
        EXPECT_EQ(segment->Evaluate(FixedContext()), c.at50) << c.expression << " at 50";
        // Without a value TryGetValue returns false and the term counts as not holding, instead of
        // ending the evaluation. That is why nand, nor and xnor answer true here.
        source->value.reset();
        EXPECT_EQ(segment->Evaluate(FixedContext()), c.without) << c.expression << " without a value";
    }
}

// "Nope" has no registered factory, so its term is dropped without leaving a gap and "Value:9"
// moves up to index 1.
TEST(SegmentExpressionGrammarTest, AcceptedExpressionsKeepGateAndTermsInOrder) {
    auto registry = MakeRegistry(std::make_shared<ValueSource>());
    const auto segment = Parser::ParseSegment(7, "Mid", 2, "pe$or|Value:1-5|Nope:1|Value:9", registry.get());
    // The cast gives null if the parser chose another kind of segment. The raw pointer is valid
    // only as long as the segment above is held.
    const auto* parsed = dynamic_cast<const Parser::PropertyExpressionSegment*>(segment.get());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->Gate(), LogicGate::Or);
    // Must be an assertion, because the next lines index into the terms.
    ASSERT_EQ(parsed->Terms().size(), 2u);
    EXPECT_EQ(parsed->Terms()[0]->ToString(), "Value(1..5)");
    EXPECT_EQ(parsed->Terms()[1]->ToString(), "Value(9..2147483647)");
    EXPECT_EQ(segment->Name(), "Mid");
    EXPECT_EQ(segment->Priority(), 2);
}

// A factory that returns null only loses its own term, while one that throws ends the whole parse,
// and its exception reaches the caller unchanged.
TEST(SegmentExpressionGrammarTest, AFailingFactoryFailsTheParseAndAMissingRegistryIsAnArgumentError) {
    auto registry = MakeRegistry(std::make_shared<ValueSource>());
    EXPECT_THROW(Parser::ParseSegment(1, "", 0, "pe$and|Throw:x", registry.get()), FormatException);
    // Written as try and catch because the parameter name is checked as well as the type. FAIL
    // returns from the test, so it does not fall into the handler.
    try {
        Parser::ParseSegment(1, "", 0, "pe$and|Value:1", nullptr);
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "propFactory");
    }
    // Texts that never reach the body parse without a registry.
    EXPECT_FALSE(Parser::ParseSegment(1, "", 0, "pe$", nullptr)->Evaluate(FixedContext()));
    EXPECT_TRUE(Parser::ParseSegment(1, "", 0, "true", nullptr)->Evaluate(FixedContext()));
}

// A gate word must match as a whole, in any letter case and without trimming. "nop" is a
// recognised word, yet a refused word gives Nop too, so only the return value tells the two apart.
TEST(SegmentExpressionGrammarTest, GateWords) {
    const struct {
        const char* word;
        bool recognised;
        LogicGate gate;
    } cases[] = {
        {"and", true, LogicGate::And},   {"OR", true, LogicGate::Or},     {"Xor", true, LogicGate::Xor},
        {"nAnD", true, LogicGate::Nand}, {"nor", true, LogicGate::Nor},   {"XNOR", true, LogicGate::Xnor},
        {"nop", true, LogicGate::Nop},   {"an", false, LogicGate::Nop},   {"and ", false, LogicGate::Nop},
        {"", false, LogicGate::Nop},     {"ands", false, LogicGate::Nop},
    };
    for (const auto& c : cases) {
        // Starts from a gate that no refused row expects, which proves that a refused word
        // overwrites the output with Nop.
        LogicGate gate = LogicGate::Xor;
        EXPECT_EQ(Utility::TryParseLogicGate(c.word, gate), c.recognised) << c.word;
        EXPECT_EQ(gate, c.gate) << c.word;
    }
}

// A single number is the lower bound and leaves the upper one open. The dash only separates, so
// "-5" is refused and not read as a negative number. The order of the bounds is not checked here,
// unlike for dates and durations, and 2147483648, one past the largest value, is refused and not
// clamped.
TEST(SegmentArgumentParserTest, IntegerRanges) {
    const struct {
        const char* text;
        bool accepted;
        std::int32_t min;
        std::int32_t max;
    } cases[] = {
        {"5", true, 5, std::numeric_limits<std::int32_t>::max()},
        {"1-5", true, 1, 5},
        {" 10 - 20 ", true, 10, 20},
        {"20-10", true, 20, 10},
        {"", false, 0, 0},
        {"-5", false, 0, 0},
        {"5-", false, 0, 0},
        {"+5", false, 0, 0},
        {"1-2-3", false, 0, 0},
        {"2147483648", false, 0, 0},
        {"abc", false, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects 77, so the zeros after a refusal must have been written by the parser.
        std::int32_t min = 77;
        std::int32_t max = 77;
        EXPECT_EQ(Utility::TryParseRangeInt(c.text, min, max), c.accepted) << c.text;
        EXPECT_EQ(min, c.min) << c.text;
        EXPECT_EQ(max, c.max) << c.text;
    }
}

// Digits may be missing on one side of the point but not on both: ".5" and "5." pass, "." does
// not. Exponents, group separators and signs are refused.
TEST(SegmentArgumentParserTest, FloatRanges) {
    const struct {
        const char* text;
        bool accepted;
        float min;
        float max;
    } cases[] = {
        {"2.5", true, 2.5f, std::numeric_limits<float>::max()},
        {"0.5-10", true, 0.5f, 10.0f},
        {" .5 - 5. ", true, 0.5f, 5.0f},
        {"-1", false, 0, 0},
        {"1e3", false, 0, 0},
        {"1,000", false, 0, 0},
        {"1..2", false, 0, 0},
        {".", false, 0, 0},
    };
    for (const auto& c : cases) {
        float min = 7;
        float max = 7;
        EXPECT_EQ(Utility::TryParseRangeFloat(c.text, min, max), c.accepted) << c.text;
        // Exact comparison works because 2.5, 0.5, 5 and 10 all have exact binary forms. A bound
        // such as 0.1 would need the f suffix in the table to match.
        EXPECT_EQ(min, c.min) << c.text;
        EXPECT_EQ(max, c.max) << c.text;
    }
}

// Unlike the integer ranges, a reversed pair is refused, so a caller that gets true can rely on
// min not lying after max.
TEST(SegmentArgumentParserTest, DateRangesAreUnixSecondsInOrder) {
    UtcTime min{};
    UtcTime max{};
    ASSERT_TRUE(Utility::TryParseRangeDateTime("1700000000", min, max));
    EXPECT_EQ(min, UtcTime{1'700'000'000s});
    EXPECT_EQ(max, UtcTime::max());
    ASSERT_TRUE(Utility::TryParseRangeDateTime("0-1700000000", min, max));
    // A default-constructed time point is the Unix epoch, which is what second 0 means.
    EXPECT_EQ(min, UtcTime{});
    EXPECT_EQ(max, UtcTime{1'700'000'000s});
    // The last second of 9999 is accepted and held at the clock's end; one more is refused.
    ASSERT_TRUE(Utility::TryParseRangeDateTime("0-253402300799", min, max));
    EXPECT_EQ(max, UtcTime::max());
    // A refusal sets both outputs to the earliest instant. The first text here finds them at the
    // epoch and at the clock's end, so values left over from the call before would show.
    for (const char* refused : {"20-10", "253402300800", "-5", "", "x"}) {
        EXPECT_FALSE(Utility::TryParseRangeDateTime(refused, min, max)) << refused;
        EXPECT_EQ(min, UtcTime::min()) << refused;
        EXPECT_EQ(max, UtcTime::min()) << refused;
    }
}

// The numbers count minutes, so 10080 is one week. A single number leaves the upper bound at the
// largest duration.
TEST(SegmentArgumentParserTest, DurationRangesAreWholeMinutesInOrder) {
    std::chrono::nanoseconds min{};
    std::chrono::nanoseconds max{};
    ASSERT_TRUE(Utility::TryParseRangeTimeSpan("0-60", min, max));
    EXPECT_EQ(min, 0min);
    EXPECT_EQ(max, 60min);
    ASSERT_TRUE(Utility::TryParseRangeTimeSpan("10080", min, max));
    EXPECT_EQ(min, 10080min);
    EXPECT_EQ(max, std::chrono::nanoseconds::max());
    // Far bounds within the format are held at the largest duration.
    ASSERT_TRUE(Utility::TryParseRangeTimeSpan("1-15372286728", min, max));
    // 64-bit nanoseconds reach only about 153.7 million minutes, roughly a hundredth of this
    // bound, so a plain conversion would overflow.
    EXPECT_EQ(max, std::chrono::nanoseconds::max());
    // One minute more than the bound above is already outside the format and is refused instead of
    // held. Both outputs then become zero, replacing the largest duration left by the previous
    // call.
    for (const char* refused : {"20-10", "15372286729", "", "1.5"}) {
        EXPECT_FALSE(Utility::TryParseRangeTimeSpan(refused, min, max)) << refused;
        EXPECT_EQ(min, 0min) << refused;
        EXPECT_EQ(max, 0min) << refused;
    }
}

// The first slash separates included from excluded entries, and later ones belong to the text:
// "a/b/c" excludes "b/c". Entries are trimmed, blank ones dropped and their letter case kept. The
// text is accepted if at least one of the two lists gets an entry.
TEST(SegmentArgumentParserTest, StringListsAndIncludeExclude) {
    const struct {
        const char* text;
        bool accepted;
        std::vector<std::string> include;
        std::vector<std::string> exclude;
    } cases[] = {
        {"us,ca", true, {"us", "ca"}, {}},
        {" us , ,ca ", true, {"us", "ca"}, {}},
        {"us,ca/de", true, {"us", "ca"}, {"de"}},
        {"/US", true, {}, {"US"}},
        {"a/b/c", true, {"a"}, {"b/c"}},
        {" , ", false, {}, {}},
        {"/", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const auto& c : cases) {
        // New lists for each row, so that no entry of an earlier row can enter the comparison.
        std::vector<std::string> include;
        std::vector<std::string> exclude;
        EXPECT_EQ(Utility::TryParseStringListIncludeExclude(c.text, include, exclude), c.accepted) << c.text;
        EXPECT_EQ(include, c.include) << c.text;
        EXPECT_EQ(exclude, c.exclude) << c.text;
    }
    // The plain list parser differs from the one above: text with nothing but blanks and commas
    // succeeds, and what the list already held stays in it.
    std::vector<std::string> list{"kept"};
    EXPECT_TRUE(Utility::TryParseStringList(" , ", list));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

// The no-break space and the ideographic space take several bytes in UTF-8, so trimming has to
// work on whole characters. White space between other characters stays.
TEST(SegmentArgumentParserTest, TrimRemovesUnicodeWhiteSpace) {
    EXPECT_EQ(Utility::Trim("\u00a0\t x y \u3000"), "x y");
    EXPECT_EQ(Utility::Trim("   "), "");
    // The byte 0xFF never occurs in valid UTF-8. It is kept as ordinary content, and it also
    // shields the space behind it.
    EXPECT_EQ(Utility::Trim("\xff x"), "\xff x");
}

// Blocks have 16 slots here. The requests for 10 and 6 fill the first one exactly, so the next
// request, even for a single slot, needs a new block.
TEST(SegmentTermStorageTest, TermsShareBlocksAndAFullBlockIsReplaced) {
    SegmentPropertyExpressionFactory registry(4, 16);
    const auto first = registry.GetStorage(10);
    EXPECT_EQ(first.offset, 0);
    const auto second = registry.GetStorage(6);
    EXPECT_EQ(second.block, first.block);
    EXPECT_EQ(second.offset, 10);
    // No room left: a fresh block, offset 0; the old one lives on in the slices.
    const auto third = registry.GetStorage(1);
    EXPECT_NE(third.block, first.block);
    EXPECT_EQ(third.offset, 0);
    EXPECT_EQ(first.block->size(), 16u);
    // Neither a request for nothing nor one larger than a block throws; both return an empty
    // slice. The caller has to check for that before it stores terms.
    EXPECT_TRUE(registry.GetStorage(0).Empty());
    EXPECT_TRUE(registry.GetStorage(17).Empty());
}

TEST(SegmentTermStorageTest, ASegmentOfTenTermsStartsANewBlockWhenSixSlotsAreLeft) {
    auto registry = MakeRegistry(std::make_shared<ValueSource>());
    // Takes 4090 of the 4096 slots in the default block. Holding the slice also keeps that block
    // alive, so the comparison of block pointers below is meaningful.
    const auto used = registry->GetStorage(4090);
    std::string expression = "pe$and";
    for (int i = 0; i < 10; ++i) {
        expression += "|Value:" + std::to_string(i);
    }
    const auto segment = Parser::ParseSegment(3, "", 0, expression, registry.get());
    const auto* parsed = dynamic_cast<const Parser::PropertyExpressionSegment*>(segment.get());
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->Terms().size(), 10u);
    // Asking for one more slot reveals where the segment went: offset 10 means its ten terms
    // occupy slots 0 to 9 of the new block, and the six slots left in the old one are passed over.
    const auto next = registry->GetStorage(1);
    EXPECT_NE(next.block, used.block);
    EXPECT_EQ(next.offset, 10);
    // The segment's terms are a view into the shared block and not a separate copy.
    EXPECT_EQ(parsed->Terms().data(), next.block->data());
}

// With blocks of two slots, storage for three terms cannot come from the registry, yet the parser
// must still keep all three.
TEST(SegmentTermStorageTest, ASegmentLargerThanABlockGetsItsOwnArray) {
    auto registry = MakeRegistry(std::make_shared<ValueSource>(), 2);
    const auto segment = Parser::ParseSegment(3, "", 0, "pe$or|Value:1|Value:2|Value:3", registry.get());
    const auto* parsed = dynamic_cast<const Parser::PropertyExpressionSegment*>(segment.get());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->Terms().size(), 3u);
}

// MakeRegistry has already added "Value", so a second registration throws and does not replace the
// first factory.
TEST(SegmentPropertyRegistryTest, NamesAreExactAndRegisteredOnce) {
    auto registry = MakeRegistry(std::make_shared<ValueSource>());
    EXPECT_THROW(registry->Add("Value", [](std::string_view) { return SegmentPropertyPtr(); }), ArgumentException);
    EXPECT_EQ(registry->CreateProperty("", "1"), nullptr);
    EXPECT_EQ(registry->CreateProperty("value", "1"), nullptr);
    // Refused arguments give null just as an unknown name does, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(registry->CreateProperty("Value", "x"), nullptr);
    EXPECT_NE(registry->CreateProperty("Value", "1"), nullptr);
}

} // namespace
} // namespace Corvella::Segments
