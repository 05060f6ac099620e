// JSON text in both flavours of the record mapping, as every reader of level files, server answers and saves
// meets it. Raw values: what is parsed writes into text that parses to the same value and writes the same
// bytes again. Records of every member kind: what a flavour reads, it writes, reads back to the same value
// and writes to the same bytes.

#include "FuzzSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/OrderedMap.h"
#include "framework/json/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Corvella;

namespace {

enum class Kind : std::int32_t { None = 0, Board = 1, Extra = 7 };

struct Inner {
    std::int32_t x = 0;
    std::optional<std::string> s;
    std::vector<std::int16_t> v;
    bool operator==(const Inner&) const = default;
};
CORVELLA_JSON_FIELDS(Inner, x, s, v)

struct Record {
    bool b = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::optional<std::string> maybe;
    Kind kind = Kind::None;
    Json::UnixSeconds time;
    std::vector<Inner> list;
    std::optional<std::vector<std::optional<std::int32_t>>> sparse;
    std::map<std::int32_t, std::string> byNumber;
    OrderedMap<std::string, double> byName;
    std::map<Kind, bool> byKind;
    std::unique_ptr<Inner> owned;
    std::shared_ptr<Inner> shared;
    std::optional<Inner> nested;
    Json::JsonValue raw;
};
CORVELLA_JSON_RECORD(Record, CORVELLA_JSON_FIELD(b), CORVELLA_JSON_FIELD(i8), CORVELLA_JSON_FIELD(u8),
                     CORVELLA_JSON_FIELD(i16), CORVELLA_JSON_FIELD(u16), CORVELLA_JSON_FIELD(i32),
                     CORVELLA_JSON_FIELD(u32), CORVELLA_JSON_FIELD(i64), CORVELLA_JSON_FIELD(u64),
                     CORVELLA_JSON_FIELD(f), CORVELLA_JSON_FIELD(d), CORVELLA_JSON_FIELD(text),
                     CORVELLA_JSON_FIELD(maybe), CORVELLA_JSON_FIELD(kind), CORVELLA_JSON_FIELD(time),
                     CORVELLA_JSON_FIELD(list), CORVELLA_JSON_FIELD(sparse), CORVELLA_JSON_FIELD_NAMED(byNumber, "by-number"),
                     CORVELLA_JSON_FIELD(byName), CORVELLA_JSON_FIELD(byKind), CORVELLA_JSON_FIELD(owned),
                     CORVELLA_JSON_FIELD(shared), CORVELLA_JSON_FIELD(nested), CORVELLA_JSON_FIELD(raw))

template <typename P> bool SamePointee(const P& a, const P& b) {
    return a && b ? *a == *b : !a && !b;
}

bool Same(const Record& a, const Record& b) {
    return a.b == b.b && a.i8 == b.i8 && a.u8 == b.u8 && a.i16 == b.i16 && a.u16 == b.u16 && a.i32 == b.i32 &&
           a.u32 == b.u32 && a.i64 == b.i64 && a.u64 == b.u64 && a.f == b.f && a.d == b.d && a.text == b.text &&
           a.maybe == b.maybe && a.kind == b.kind && a.time == b.time && a.list == b.list && a.sparse == b.sparse &&
           a.byNumber == b.byNumber && a.byName == b.byName && a.byKind == b.byKind && SamePointee(a.owned, b.owned) &&
           SamePointee(a.shared, b.shared) && a.nested == b.nested && a.raw == b.raw;
}

// Reads the text as T with one flavour, then checks the write-then-read round trip of what was read.
template <typename T, typename FromJson, typename ToJson, typename Equal>
void CheckRoundTrip(std::string_view text, FromJson fromJson, ToJson toJson, Equal equal, const char* flavour) {
    T value;
    try {
        value = fromJson(text);
    } catch (const Exception&) {
        return; // refused with a clear error
    }
    const std::string written = toJson(value);
    T again;
    try {
        again = fromJson(written);
    } catch (const Exception& error) {
        Fuzz::Fail(std::string(flavour) + ": what was written does not read back: " + error.what() + "\n" + written);
    }
    Fuzz::Check(equal(value, again), std::string(flavour) + ": what was written reads back as another value\n" + written);
    Fuzz::Check(toJson(again) == written, std::string(flavour) + ": the same value writes other bytes\n" + written);
}

void CheckRawValue(std::string_view text) {
    Json::JsonValue value;
    try {
        value = Json::JsonText::Parse(text);
    } catch (const Exception&) {
        return;
    }
    const std::string written = Json::JsonText::Write(value);
    const Json::JsonValue again = Json::JsonText::Parse(written);
    Fuzz::Check(again == value, "a parsed value writes into text of another value\n" + written);
    Fuzz::Check(Json::JsonText::Write(again) == written, "the same value writes other bytes\n" + written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    CheckRawValue(text);
    const auto same = [](const Record& a, const Record& b) { return Same(a, b); };
    CheckRoundTrip<Record>(
        text, [](std::string_view t) { return Json::FieldBased::FromJson<Record>(t); },
        [](const Record& r) { return Json::FieldBased::ToJson(r); }, same, "field-based");
    CheckRoundTrip<Record>(
        text, [](std::string_view t) { return Json::DefaultSettings::FromJson<Record>(t); },
        [](const Record& r) { return Json::DefaultSettings::ToJson(r); }, same, "default-settings");
    // Top-level arrays as the field-based flavour reads lists of records.
    const auto sameLists = [](const std::vector<Record>& a, const std::vector<Record>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), &Same);
    };
    CheckRoundTrip<std::vector<Record>>(
        text, [](std::string_view t) { return Json::FieldBased::FromJsonArray<Record>(t); },
        [](const std::vector<Record>& r) { return Json::JsonText::Write(Json::FieldBased::ToJsonValue(r)); },
        sameLists, "field-based array");
    return 0;
}
