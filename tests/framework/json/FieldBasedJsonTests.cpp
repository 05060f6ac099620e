/*
 * Pins down how the FieldBased functions read and write JSON: which input is tolerated, which is
 * refused and with what message. Unknown members are skipped, and missing or null ones keep the
 * record's defaults, whereas a value of the wrong type or out of range raises FormatException
 * naming the path to the member. Text that does not parse fails earlier, with an "Invalid JSON: "
 * message. Most refusal tests go through ErrorOf, which turns the exception into a string to
 * search. Array wrapping, maps, derived records and converters are covered too.
 */
#include "framework/json/JsonTestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace JsonTests;
using Corvella::ArgumentException;
using Corvella::FormatException;
namespace FieldBased = Corvella::Json::FieldBased;
using Corvella::Json::JsonText;

namespace {

// Returns the message so that a test can search it. If nothing is thrown, the marker returned
// matches none of the expected texts, so the caller's check fails and prints it. Exceptions of
// other types pass through to the test framework.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FormatException& e) {
        return e.what();
    }
    return "<no FormatException>";
}

TEST(FieldBasedJson, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    // Mixes unknown members at both levels, nulls for plain integers, and members left out, to
    // show that none of them disturbs the values that are given.
    const auto record = FieldBased::FromJson<LevelRecordDto>(
        R"({"id":"7","rows":4,"extra":[1,{"a":null}],"ws":[{"w":"CAT","v":true,"row":1,"later":"x"},{"w":"AT"}],)"
        R"("cols":null,"mov":null})");
    EXPECT_EQ(record.id, "7");
    EXPECT_EQ(record.rows, 4);
    EXPECT_EQ(record.cols, 0);    // null keeps the default in this flavour
    EXPECT_EQ(record.mov, 5);     // likewise
    EXPECT_EQ(record.pair_1, -1); // missing
    EXPECT_TRUE(record.letters.empty());
    EXPECT_FALSE(record.dws.has_value());
    ASSERT_TRUE(record.ws.has_value());
    // Fatal check, because the lines below index both elements.
    ASSERT_EQ(record.ws->size(), 2u);
    EXPECT_EQ((*record.ws)[0].w, "CAT");
    EXPECT_TRUE((*record.ws)[0].v);
    EXPECT_EQ((*record.ws)[0].row, 1);
    EXPECT_FALSE((*record.ws)[0].rls.has_value());
    EXPECT_EQ((*record.ws)[1].w, "AT");

    const auto empty = FieldBased::FromJson<LevelRecordDto>("{}");
    EXPECT_FALSE(empty.id.has_value());
    EXPECT_EQ(empty.mov, 5);
    // A top-level null gives a record with its own defaults, so mov is 5 and not 0. FromJsonOrNone
    // below is what keeps null and {} apart.
    EXPECT_EQ(FieldBased::FromJson<LevelRecordDto>("null").mov, 5);
    EXPECT_FALSE(FieldBased::FromJsonOrNone<LevelRecordDto>("null").has_value());
    EXPECT_TRUE(FieldBased::FromJsonOrNone<LevelRecordDto>("{}").has_value());
}

TEST(FieldBasedJson, WritesEveryFieldCompactly) {
    LevelRecordDto record;
    record.id = "1";
    record.letters = "CAT";
    record.ws = std::vector<LevelWordDto>{{"CAT", false, 0, 0, std::vector<std::int32_t>{0, 2}}};
    // Members never assigned are written too: the defaults -1 and 5, and null for the empty
    // optional dws.
    EXPECT_EQ(FieldBased::ToJson(record),
              R"({"id":"1","letters":"CAT","pair_1":-1,"rows":0,"cols":0,"mov":5,"dws":null,)"
              R"("ws":[{"w":"CAT","v":false,"row":0,"col":0,"rls":[0,2]}]})");
}

TEST(FieldBasedJson, TopLevelArraysPlainAndWrapped) {
    const std::vector<CellPositionDto> cells{{1, 2}, {3, 0}};
    EXPECT_EQ(FieldBased::ToJson(cells), R"([{"x":1,"y":2},{"x":3,"y":0}])");
    // ToJsonArray puts the list in an object under the key "array", while ToJson above writes the
    // bare list.
    EXPECT_EQ(FieldBased::ToJsonArray(cells), R"({"array":[{"x":1,"y":2},{"x":3,"y":0}]})");

    // The input is the bare array, without the wrapping object. The second element has no y, which
    // stays 0 and so equals {3, 0}.
    EXPECT_EQ(FieldBased::FromJsonArray<CellPositionDto>(R"([{"x":1,"y":2},{"x":3}])"), cells);
    EXPECT_EQ(FieldBased::FromJson<std::vector<CellPositionDto>>(R"([{"x":1,"y":2},{"x":3}])"), cells);
    EXPECT_TRUE(FieldBased::FromJsonArray<CellPositionDto>("null").empty());
    EXPECT_TRUE(FieldBased::FromJsonArray<CellPositionDto>(" [ ] ").empty());

    // Only an array (or null) is accepted; text that would turn the wrapping object into something else is not.
    EXPECT_THROW((void)FieldBased::FromJsonArray<CellPositionDto>(R"({"x":1})"), FormatException);
    EXPECT_THROW((void)FieldBased::FromJsonArray<CellPositionDto>(R"([], "other": [1])"), FormatException);
    // The path starts with "array", a name the caller's text does not contain: it is the key of
    // the wrapping object. The index counts from zero, so [1] is the second element.
    EXPECT_NE(ErrorOf([] {
                  (void)FieldBased::FromJsonArray<CellPositionDto>(R"([{"x":1},{"x":"2"}])");
              }).find("'array[1].x'"),
              std::string::npos);
}

TEST(FieldBasedJson, NestedOptionalAndPointerMembersRoundTrip) {
    SavedGameDto game;
    game.ip = std::make_unique<CellPositionDto>(CellPositionDto{5, 6});
    game.first = CellPositionDto{7, 8};
    // Present but empty, so it must be written as [] and not as null for the check at the end to
    // hold.
    game.rls = std::vector<std::int32_t>{};
    const auto read = FieldBased::FromJson<SavedGameDto>(FieldBased::ToJson(game));
    ASSERT_NE(read.ip, nullptr);
    EXPECT_EQ(*read.ip, (CellPositionDto{5, 6}));
    EXPECT_EQ(read.first, (CellPositionDto{7, 8}));
    EXPECT_EQ(read.last, nullptr);
    ASSERT_TRUE(read.rls.has_value()); // an empty list is not an absent one
    EXPECT_TRUE(read.rls->empty());
}

TEST(FieldBasedJson, DerivedAndTemplateRecords) {
    // LevelRulesDto has no field for "s", so that key is dropped on reading and is absent when the
    // record is written below. The base record's id and custom are written before the derived d
    // and c.
    const auto file = FieldBased::FromJson<LevelNameMappingDto<LevelRulesDto>>(
        R"({"levelConfigs":[{"id":101,"custom":"l101","d":2,"c":10,"s":1},{"id":102}]})");
    ASSERT_EQ(file.levelConfigs.size(), 2u);
    EXPECT_EQ(file.levelConfigs[0].id, 101);
    EXPECT_EQ(file.levelConfigs[0].custom, "l101");
    EXPECT_EQ(file.levelConfigs[0].d, 2);
    EXPECT_EQ(file.levelConfigs[0].c, 10);
    EXPECT_EQ(file.levelConfigs[1].id, 102);
    EXPECT_EQ(FieldBased::ToJson(file.levelConfigs[0]), R"({"id":101,"custom":"l101","d":2,"c":10})");
    // The same file read through the base record.
    const auto names = FieldBased::FromJson<LevelNameMappingDto<LevelNumberToFileNameDto>>(
        R"({"levelConfigs":[{"id":101,"custom":"l101","d":2}]})");
    // With at(), an empty list fails the test by an exception where [] would be undefined
    // behaviour.
    EXPECT_EQ(names.levelConfigs.at(0).custom, "l101");
}

TEST(FieldBasedJson, RenamedKeysAndMapsKeepTheirOrder) {
    // The two maps order their keys differently. counts keeps the order of the text, z, a, m,
    // where a sorted map would give a, m, z. names is sorted by integer key, so 2 comes before 10,
    // although as strings "10" would come first.
    const auto product = FieldBased::FromJson<ProductDto>(
        R"({"store-id":"coins_1","priceMicros":990000,"counts":{"z":1,"a":2,"m":3},"names":{"2":"b","10":"a"}})");
    EXPECT_EQ(product.storeId, "coins_1");
    EXPECT_EQ(product.priceMicros, 990000);
    std::vector<std::string> keys;
    for (const auto& [key, value] : product.counts) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(product.names.at(10), "a");
    EXPECT_EQ(FieldBased::ToJson(product),
              R"({"store-id":"coins_1","priceMicros":990000,"counts":{"z":1,"a":2,"m":3},"names":{"2":"b","10":"a"}})");
    // The keys of names must be integers, and a key that is not one is reported under the map's
    // own path.
    EXPECT_NE(ErrorOf([] { (void)FieldBased::FromJson<ProductDto>(R"({"names":{"x1":"a"}})"); }).find("'names.x1'"),
              std::string::npos);
}

TEST(FieldBasedJson, WrongTypesAreRefusedNamingTheMember) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is a part of the message, not the whole. A fraction such as 1.5 counts as
    // a wrong type, while a whole number outside the range gets the "does not fit" message:
    // -2147483649 is one below the smallest 32-bit integer. The last two rows fail at the root, so
    // their message names no member.
    const Case cases[] = {
        {R"({"id":5})", "member 'id': expected a string but found number"},
        {R"({"rows":"4"})", "member 'rows': expected a 32-bit integer but found string"},
        {R"({"rows":true})", "member 'rows': expected a 32-bit integer but found boolean"},
        {R"({"rows":1.5})", "member 'rows': expected a 32-bit integer but found 1.5"},
        {R"({"rows":3000000000})", "member 'rows': the number 3000000000 does not fit in a 32-bit integer"},
        {R"({"rows":-2147483649})", "does not fit in a 32-bit integer"},
        {R"({"rows":1e300})", "does not fit in a 32-bit integer"},
        {R"({"rows":123456789012345678901234567890})", "does not fit in a 32-bit integer"},
        {R"({"ws":{}})", "member 'ws': expected an array but found object"},
        {R"({"ws":[{"w":"A"},{"v":1}]})", "member 'ws[1].v': expected a boolean but found number"},
        {R"({"ws":[{"rls":[0,"1"]}]})", "member 'ws[0].rls[1]'"},
        {R"({"ws":[5]})", "member 'ws[0]': expected an object but found number"},
        {R"([1,2])", "Unable to read JSON: expected an object but found array"},
        {R"("text")", "Unable to read JSON: expected an object but found string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The second ErrorOf call, in the streamed message, runs only when the check fails.
        EXPECT_NE(ErrorOf([&] { (void)FieldBased::FromJson<LevelRecordDto>(c.json); }).find(c.expected),
                  std::string::npos)
            << ErrorOf([&] { (void)FieldBased::FromJson<LevelRecordDto>(c.json); });
    }
}

TEST(FieldBasedJson, MalformedTextIsRefusedWithTheParsersMessage) {
    // The last two rows test nesting depth. 100000 open brackets must end in an exception and not
    // exhaust the stack, and 600 balanced ones are well-formed, so depth alone is the reason to
    // refuse them. As 400 brackets inside an object are accepted further down, the limit lies
    // between the two.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"id":})",
        "[1,]",
        "nul",
        R"({"id":"1"} x)",
        R"({'id':1})",
        R"({"id":"\x"})",
        "{\"id\":\"\xC3\"}", // ill-formed UTF-8 inside a string
        "1e400",             // out of the range of double
        std::string(100000, '['),
        std::string(600, '[') + std::string(600, ']'),
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters so that the 100000-bracket case does not flood the output.
        SCOPED_TRACE(text.substr(0, 40));
        const std::string error = ErrorOf([&] { (void)FieldBased::FromJson<LevelRecordDto>(text); });
        // With a start position of 0, rfind can match only at the beginning, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind("Invalid JSON: ", 0), 0u) << error;
    }
    // Nesting within the limit is fine.
    EXPECT_NO_THROW(
        (void)FieldBased::FromJson<LevelRecordDto>(R"({"x":)" + std::string(400, '[') + std::string(400, ']') + "}"));
}

TEST(FieldBasedJson, NumbersUseTheirFullRangeAndShortestForms) {
    // Each integer is set to an end of its type's range, where a conversion through a narrower or
    // signed type would show.
    NumbersDto numbers;
    numbers.i8 = -128;
    numbers.u8 = 255;
    numbers.i16 = -32768;
    numbers.u16 = 65535;
    numbers.i32 = std::numeric_limits<std::int32_t>::min();
    numbers.u32 = std::numeric_limits<std::uint32_t>::max();
    numbers.i64 = std::numeric_limits<std::int64_t>::min();
    numbers.u64 = std::numeric_limits<std::uint64_t>::max();
    numbers.f = 0.1f;
    numbers.d = 1.0 / 3.0;
    numbers.b = true;
    const std::string json = FieldBased::ToJson(numbers);
    // The 8-bit values must come out as numbers, not characters. 1.0 / 3.0 gets 16 digits, the
    // fewest that read back to the same double.
    EXPECT_EQ(json,
              R"({"i8":-128,"u8":255,"i16":-32768,"u16":65535,"i32":-2147483648,"u32":4294967295,)"
              R"("i64":-9223372036854775808,"u64":18446744073709551615,"f":0.1,"d":0.3333333333333333,"b":true})");
    const auto read = FieldBased::FromJson<NumbersDto>(json);
    EXPECT_EQ(read.i64, numbers.i64);
    // 18446744073709551615 needs all 64 bits; passing it through a double, which has 53 bits of
    // precision, would change it.
    EXPECT_EQ(read.u64, numbers.u64);
    EXPECT_EQ(read.f, numbers.f);
    EXPECT_EQ(read.d, numbers.d);

    // 12.0 is accepted for an integer because it has no fractional part, unlike 1.5 in the test of
    // wrong types.
    EXPECT_EQ(FieldBased::FromJson<NumbersDto>(R"({"i32":12.0,"d":7})").i32, 12);
    // The integers are one step outside their ranges, and 1e39 is above the largest float, about
    // 3.4e38.
    for (const char* text : {R"({"u8":256})", R"({"i8":-129})", R"({"u32":-1})", R"({"u64":-1})", R"({"f":1e39})"}) {
        EXPECT_NE(ErrorOf([&] { (void)FieldBased::FromJson<NumbersDto>(text); }).find("does not fit"),
                  std::string::npos)
            << text;
    }
    // JSON has no notation for NaN, so null is written instead of raising an error.
    numbers.d = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(FieldBased::ToJson(numbers).find(R"("d":null)"), std::string::npos);
}

TEST(FieldBasedJson, TextThatIsNotUtf8CannotBeWritten) {
    LevelRecordDto record;
    record.letters = "\xFF";
    // On writing, bad UTF-8 is the caller's argument, hence ArgumentException; the same fault in
    // text being read gives FormatException.
    EXPECT_THROW((void)FieldBased::ToJson(record), ArgumentException);
}

TEST(FieldBasedJson, ConvertersGiveTypesTheirOwnForm) {
    // Vector2 has no field list; its Converter makes it a two-element array, both as a list
    // element and inside an optional.
    PathDto path{{{1, 2}, {3, 4}}, Vector2{5, 6}};
    const std::string json = FieldBased::ToJson(path);
    EXPECT_EQ(json, R"({"points":[[1,2],[3,4]],"target":[5,6]})");
    const auto read = FieldBased::FromJson<PathDto>(json);
    EXPECT_EQ(read.points, path.points);
    EXPECT_EQ(read.target, path.target);
    // [3] has one element where two are needed. The converter says only "expected [x, y]"; the
    // member path and the rest of the sentence are added outside it.
    EXPECT_EQ(ErrorOf([] { (void)FieldBased::FromJson<PathDto>(R"({"points":[[1,2],[3]]})"); }),
              "Unable to read JSON member 'points[1]': expected [x, y].");
}

TEST(JsonText, ParseKeepsMemberOrderAndWriteIsCompact) {
    // "b" comes first on purpose: an object type that sorts its keys would write "a" before it.
    const auto value = JsonText::Parse(R"( { "b" : 1 , "a" : [ true , null ] } )");
    EXPECT_EQ(JsonText::Write(value), R"({"b":1,"a":[true,null]})");
}

} // namespace
