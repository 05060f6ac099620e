// Seeds of the framework's readers: JSON texts written by the JSON writer, comma-separated tables and
// version texts.

#include "tools/fuzzseeds/Seeds.h"

#include "framework/common/SemVersion.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Corvella::Tools::FuzzSeeds {

void JsonSeeds(SeedWriter& seeds) {
    using Json::JsonValue;
    // Members of the JSON tests' records, at their edges.
    JsonValue numbers = JsonValue::object();
    numbers["b"] = true;
    numbers["i8"] = -128;
    numbers["u8"] = 255;
    numbers["i16"] = -32768;
    numbers["u16"] = 65535;
    numbers["i32"] = std::numeric_limits<std::int32_t>::min();
    numbers["u32"] = std::numeric_limits<std::uint32_t>::max();
    // The digits without the sign, 9223372036854775808, are one more than the largest signed
    // 64-bit number, so a reader cannot parse them as signed and negate afterwards.
    numbers["i64"] = std::numeric_limits<std::int64_t>::min();
    numbers["u64"] = std::numeric_limits<std::uint64_t>::max();
    numbers["f"] = std::numeric_limits<float>::max(); // the largest float reads back (a float is judged by rounding)
    // The smallest positive double, about 4.9e-324, which reads back as 0 where subnormal numbers
    // are flushed.
    numbers["d"] = std::numeric_limits<double>::denorm_min();
    seeds.Add("numbers.json", Json::JsonText::Write(numbers));

    JsonValue saved = JsonValue::object();
    saved["id"] = "game-1";
    saved["state"] = 2;
    saved["turnId"] = 7;
    saved["createTime"] = 1700000000;
    saved["startTime"] = 0;
    saved["alt"] = nullptr;
    saved["rls"] = JsonValue::array({0, 2});
    // A braced list of pairs that each start with a text becomes an object, so this is an array
    // holding one object with x and y.
    saved["cells"] = JsonValue::array({JsonValue{{"x", 1}, {"y", -2}}});
    saved["ip"] = JsonValue{{"x", 3}, {"y", 4}};
    saved["last"] = nullptr;
    // Has no y, unlike the two positions above.
    saved["first"] = JsonValue{{"x", 0}};
    // The state is JSON inside a string, so its quotes are escaped once more in the written text.
    saved["plugins"] = JsonValue::array({JsonValue{{"id", "Counter"}, {"state", R"({"moves":3})"}}});
    saved["ratio"] = 1e-7;
    // Keeps its sign only while it is handled as a floating-point number; as an integer it would
    // be plain 0.
    saved["scale"] = -0.0;
    seeds.Add("saved_game.json", Json::JsonText::Write(saved));

    JsonValue product = JsonValue::object();
    // Needs an escape for the quotes, the line feed, the tab and the backslash, next to a letter
    // of two UTF-8 bytes.
    product["store-id"] = "Zo\xC3\xAB \"quoted\"\n\t\\";
    product["priceMicros"] = 990000;
    product["counts"] = JsonValue{{"z", 1}, {"a", -1}};
    // Object keys that look like numbers, one of them negative, for maps keyed by integers.
    product["names"] = JsonValue{{"-5", "minus five"}, {"12", "twelve"}};
    seeds.Add("product.json", Json::JsonText::Write(product));
    seeds.Add("path.json", R"({"points":[[1,2],[-3,4]],"target":[5,6]})");
    const JsonValue rules = JsonValue::array({JsonValue{{"id", 1}, {"custom", "en_1.bytes"}, {"d", 2}, {"c", 10}},
                                              JsonValue{{"id", 2}, {"custom", nullptr}}});
    // The same rules go out twice: here as a member of an object, below as the top-level array.
    seeds.Add("difficulties.json", Json::JsonText::Write(JsonValue{{"levelConfigs", rules}}));
    seeds.Add("array.json", Json::JsonText::Write(rules));
    seeds.Add("null.json", "null");
}

void CsvTokenizerSeeds(SeedWriter& seeds) {
    // Mixes both line ends, and its quoted field reads as Hello, "world": the comma is data and a
    // doubled quote stands for one.
    seeds.Add("table.csv", "key,en,fr\r\nTitle,\"Hello, \"\"world\"\"\",Bonjour\r\nCount,1,2\n");
    // 1,234.00 is not quoted, so its comma splits it into 1 and 234.00. 2147483648 is one more
    // than a signed 32-bit integer holds.
    seeds.Add("numbers.csv", " -12 ,1,234.00,+7,1e5,-Infinity,NaN,0x1F,2147483648,\xC3\xA9t\xC3\xA9,\"3\"");
    // The quote is not closed, so the line break and the b after it still belong to the quoted
    // field.
    seeds.Add("open_quote.csv", "a,\"unterminated\r\nb");
}

void SemVersionSeeds(SeedWriter& seeds) {
    seeds.Add("full", SemVersion(1, 40, 2, 1234).ToString());
    // 65535 is the largest unsigned 16-bit number.
    seeds.Add("plain", SemVersion(65535, 99, 100).ToString());
    seeds.Add("pre_release", "2.0.0-beta.1+exp.sha.5114f85");
    seeds.Add("short", "7");
    // Five numeric parts before the build tag, where the full form above is made from four.
    seeds.Add("extra_parts", "1.2.3.4.5+x");
}

} // namespace Corvella::Tools::FuzzSeeds
