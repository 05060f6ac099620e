// Seeds of the framework's readers: JSON texts written by the JSON writer, comma-separated tables and
// version texts.

#include "tools/fuzzseeds/Seeds.h"

#include "framework/common/SemVersion.h"
#include "framework/json/JsonText.h"

#include <limits>

namespace Corvella::Tools::FuzzSeeds {

void JsonSeeds(SeedWriter& seeds) {
    using Json::JsonValue;
    // Every member kind of the fuzzed records, at their edges.
    JsonValue numbers = JsonValue::object();
    numbers["b"] = true;
    numbers["i8"] = -128;
    numbers["u8"] = 255;
    numbers["i16"] = -32768;
    numbers["u16"] = 65535;
    numbers["i32"] = std::numeric_limits<std::int32_t>::min();
    numbers["u32"] = std::numeric_limits<std::uint32_t>::max();
    numbers["i64"] = std::numeric_limits<std::int64_t>::min();
    numbers["u64"] = std::numeric_limits<std::uint64_t>::max();
    numbers["f"] = std::numeric_limits<float>::max(); // the largest float reads back (a float is judged by rounding)
    numbers["d"] = std::numeric_limits<double>::denorm_min();
    seeds.Add("numbers.json", Json::JsonText::Write(numbers));

    JsonValue record = JsonValue::object();
    record["text"] = "Zo\xC3\xAB \"quoted\"\n\t\\";
    record["maybe"] = nullptr;
    record["kind"] = 7;
    record["time"] = 1700000000;
    record["list"] = JsonValue::array({JsonValue{{"x", 1}, {"s", "a"}, {"v", {1, -2, 3}}}, JsonValue::object()});
    record["sparse"] = JsonValue::array({1, nullptr, -3});
    record["by-number"] = JsonValue{{"-5", "minus five"}, {"12", "twelve"}};
    record["byName"] = JsonValue{{"z", 1.5}, {"a", -0.0}};
    record["byKind"] = JsonValue{{"1", true}, {"7", false}};
    record["owned"] = JsonValue{{"x", 3}};
    record["shared"] = nullptr;
    record["nested"] = JsonValue{{"s", nullptr}};
    record["raw"] = JsonValue{{"deep", JsonValue::array({JsonValue::array({JsonValue::object()})})}, {"e", 1e-7}};
    seeds.Add("record.json", Json::JsonText::Write(record));
    seeds.Add("array.json", Json::JsonText::Write(JsonValue::array({record, numbers, nullptr})));
    seeds.Add("null.json", "null");
}

void CsvTokenizerSeeds(SeedWriter& seeds) {
    seeds.Add("table.csv", "key,en,fr\r\nTitle,\"Hello, \"\"world\"\"\",Bonjour\r\nCount,1,2\n");
    seeds.Add("numbers.csv", " -12 ,1,234.00,+7,1e5,-Infinity,NaN,0x1F,2147483648,\xC3\xA9t\xC3\xA9,\"3\"");
    seeds.Add("open_quote.csv", "a,\"unterminated\r\nb");
}

void SemVersionSeeds(SeedWriter& seeds) {
    seeds.Add("full", SemVersion(1, 40, 2, 1234).ToString());
    seeds.Add("plain", SemVersion(65535, 99, 100).ToString());
    seeds.Add("pre_release", "2.0.0-beta.1+exp.sha.5114f85");
    seeds.Add("short", "7");
    seeds.Add("extra_parts", "1.2.3.4.5+x");
}

} // namespace Corvella::Tools::FuzzSeeds
