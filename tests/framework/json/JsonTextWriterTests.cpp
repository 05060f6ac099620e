// The text writer gives byte for byte the text of the value tree (JsonText::Write of the tree the value
// mapping builds), for every kind of member, every escape and the number forms, and fails where and as the tree
// writer fails.

#include "framework/json/JsonTestRecords.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace JsonTests;
namespace Json = Corvella::Json;
namespace DefaultSettings = Corvella::Json::DefaultSettings;
namespace FieldBased = Corvella::Json::FieldBased;

namespace {

// 250 does not fit a signed byte, so writing the value through a signed 8-bit type would give -6
// and show up in the comparison.
enum class Slot : std::uint8_t { First = 1, Last = 250 };

// The first test leaves maybe and shared unset, so their empty forms are compared next to filled
// members. A default EveryKindDto covers the empty containers and the null owned pointer as well.
struct EveryKindDto {
    NumbersDto numbers;
    std::string text;
    Slot slot = Slot::First;
    Corvella::Json::UnixSeconds time;
    std::optional<std::string> maybe;
    std::unique_ptr<CellPositionDto> owned;
    std::shared_ptr<CellPositionDto> shared;
    std::vector<bool> flags;
    std::vector<std::vector<std::int32_t>> nested;
    Corvella::OrderedMap<std::string, double> byName;
    std::map<std::int64_t, std::string> byNumber;
    std::map<Slot, bool> bySlot;
    Json::JsonValue raw;
    std::vector<float> floats;
};
CORVELLA_JSON_FIELDS(EveryKindDto, numbers, text, slot, time, maybe, owned, shared, flags, nested, byName, byNumber,
                     bySlot, raw, floats)

struct EmptyDto {};
// Written by hand because there is no field to list: the empty tuple stands for a record without
// members. The pointer parameter only selects the overload by type and is not read.
[[maybe_unused]] constexpr auto CorvellaJsonFields(const EmptyDto*) {
    return std::tuple<>();
}

// A derived record naming a key of its base again: the tree keeps one member, where the first stood, with the
// derived value.
struct ShadowingDto : LevelNumberToFileNameDto {
    std::int32_t again = 0;
};
// Both id of the base and again are given the key "id", which sets up the repeated key.
CORVELLA_JSON_RECORD(ShadowingDto, CORVELLA_JSON_FIELD(id), CORVELLA_JSON_FIELD(custom),
                     CORVELLA_JSON_FIELD_NAMED(again, "id"))

template <typename T> std::string TreeText(const T& value) {
    // The reference text: the value is first mapped to a tree, then the tree is written.
    // Exceptions pass through to the caller, which the test for ill-formed text relies on.
    return Json::JsonText::Write(Json::Detail::WriteValue(value));
}

// The tree text is computed once, and both entry points must match it. EXPECT rather than ASSERT
// lets one call report a difference in each.
template <typename T> void ExpectSameAsTree(const T& value) {
    const std::string tree = TreeText(value);
    EXPECT_EQ(DefaultSettings::ToJson(value), tree);
    EXPECT_EQ(FieldBased::ToJson(value), tree);
}

std::string EveryControlCharacter() {
    std::string text;
    for (int c = 0; c < 0x20; ++c) {
        // Appending one char at a time keeps the zero byte of the first round; a string made from
        // a C literal would end there.
        text += static_cast<char>(c);
    }
    // DEL, the quote, the backslash and the slash follow the control characters, so characters
    // that need an escape stand beside ones that might be escaped needlessly.
    return text + "\x7f\"\\/";
}

TEST(JsonTextWriter, WritesEveryKindOfMemberAsTheTreeDoes) {
    EveryKindDto value;
    value.numbers = {-128,
                     255,
                     -32768,
                     65535,
                     std::numeric_limits<std::int32_t>::min(),
                     4294967295u,
                     std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::uint64_t>::max(),
                     0.1f,
                     0.1,
                     true};
    // The bytes are one sequence each of two, three and four UTF-8 bytes. The space before "plain"
    // also ends the last hex escape.
    value.text = EveryControlCharacter() + "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x90\x9E plain";
    value.slot = Slot::Last;
    value.time = Json::UnixSeconds::FromSeconds(1700000000);
    value.owned = std::make_unique<CellPositionDto>(CellPositionDto{-1, 2});
    value.flags = {true, false, true};
    // An empty inner array stands before a filled one, so the separator has to be right after an
    // array that wrote no element.
    value.nested = {{}, {1, -2, 3}};
    value.byName["z"] = 1e21;
    // The quote puts the escaping of map keys to the test, not only that of values; the value is a
    // negative zero, whose sign a writer can lose.
    value.byName["a\"b"] = -0.0;
    value.byName["\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"] = 5e-324;
    // JSON keys are strings, so the numeric keys, one of them negative, have to be written as
    // text.
    value.byNumber = {{-5, "minus"}, {7, ""}};
    // std::map sorts by key, so First is written before Last although Last is listed first here.
    value.bySlot = {{Slot::Last, true}, {Slot::First, false}};
    value.raw = Json::JsonText::Parse(R"({"b":[1,2.5,null,{"x":"\u0001"}],"a":{},"c":[],"d":1e300})");
    // These include the largest float, the smallest positive one (1e-45f) and 2^24, above which
    // floats no longer hold each whole number.
    value.floats = {0.0f, -0.0f, 3.4028235e38f, 1e-45f, 16777216.0f, 0.3f};
    ExpectSameAsTree(value);
    ExpectSameAsTree(EveryKindDto{});
}

TEST(JsonTextWriter, WritesTheNumberFormsOfTheTree) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              1e-7,
                              1.5e-7,
                              123456789012345680.0,
                              1e21,
                              1e22,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // Each value goes in as a double and again narrowed to float, because the two can need
    // different digits: 0.1f is not the same number as 0.1.
    for (const double d : doubles) {
        NumbersDto numbers;
        numbers.d = d;
        numbers.f = static_cast<float>(d);
        SCOPED_TRACE(d);
        ExpectSameAsTree(numbers);
    }
}

TEST(JsonTextWriter, WritesRecordsWithoutFieldsAndRepeatedKeysAsTheTreeDoes) {
    ExpectSameAsTree(EmptyDto{});
    // Two elements check the comma between objects that have no members themselves.
    ExpectSameAsTree(std::vector<EmptyDto>(2));
    ShadowingDto shadowing;
    shadowing.id = 1;
    shadowing.custom = "c";
    shadowing.again = 2;
    ExpectSameAsTree(shadowing);
    // The literal pins the result without the tree: "id" keeps its first place but carries 2 from
    // again, not 1 from the base.
    EXPECT_EQ(DefaultSettings::ToJson(shadowing), R"({"id":2,"custom":"c"})");
}

TEST(JsonTextWriter, WritesTopLevelValuesAndTheWrappedArrayAsTheTreeDoes) {
    ExpectSameAsTree(std::string("top"));
    ExpectSameAsTree(std::optional<std::int32_t>{});
    ExpectSameAsTree(std::vector<LevelWordDto>{{"cat", true, 1, 2, std::vector<std::int32_t>{0}}, {}});
    const std::vector<CellPositionDto> cells{{1, 2}, {3, 4}};
    Json::JsonValue wrapper = Json::JsonValue::object();
    // The expected wrapper is built by hand as an object with the single key "array" holding the
    // tree of the cells.
    wrapper["array"] = Json::Detail::WriteValue(cells);
    EXPECT_EQ(FieldBased::ToJsonArray(cells), Json::JsonText::Write(wrapper));
}

// Ill-formed UTF-8 anywhere (a member's text, a map key, a raw value) fails as the tree writer fails.
TEST(JsonTextWriter, RefusesIllFormedTextWithTheTreeWritersError) {
    // In order: a byte that never occurs in UTF-8, an overlong zero, the surrogate U+D800,
    // U+110000 past the last code point, a cut three-byte sequence, a continuation byte without a
    // lead, a lone lead byte and a cut four-byte sequence.
    const std::string illFormed[] = {"\xff",         "a\xc0\x80",  "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                     "cut \xe2\x82", "\x80 stray", "\xc2",         "ok \xf0\x9f\x90"};
    for (const std::string& text : illFormed) {
        SCOPED_TRACE(text);
        std::string treeError;
        LevelWordDto word;
        word.w = text;
        try {
            TreeText(word);
        } catch (const Corvella::ArgumentException& error) {
            treeError = error.what();
        }
        // Without a tree error there is nothing to compare with, so the test stops here instead of
        // matching an empty message.
        ASSERT_FALSE(treeError.empty());
        try {
            DefaultSettings::ToJson(word);
            // Reached only when ToJson returns without throwing.
            ADD_FAILURE() << "written";
        } catch (const Corvella::ArgumentException& error) {
            EXPECT_EQ(error.what(), treeError);
        }

        ProductDto product;
        // The same text as a map key; here only the exception type is checked, not its message.
        product.counts[text] = 1;
        EXPECT_THROW(FieldBased::ToJson(product), Corvella::ArgumentException);
    }
    // Well-formed text at the edges of each sequence length is written as it is.
    for (const std::string text : {"\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80",
                                   "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf"}) {
        // The code points are U+0080, U+07FF, U+0800, U+D7FF, U+E000, U+FFFF, U+10000 and
        // U+10FFFF. U+D7FF and U+E000 enclose the surrogates, and U+10FFFF is one below the
        // refused U+110000.
        LevelWordDto word;
        word.w = text;
        ExpectSameAsTree(word);
    }
}

} // namespace
