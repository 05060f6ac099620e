// JSON text in both flavours of the record mapping, as every reader of level files, server answers and saves
// meets it. Raw values: what is parsed writes into text that parses to the same value and writes the same
// bytes again. Records of every member kind (the JSON tests' records: numbers of every width, the saved-game
// and level-record shapes, named keys and maps, a type with its own converter): what a flavour reads, it
// writes, and that text reads back without error and writes the same bytes again (the writer gives every
// value its own text, so the same bytes mean the same value).

#include "FuzzSupport.h"

#include "tests/framework/json/JsonTestRecords.h"

#include "framework/core/Exceptions.h"
#include "framework/json/Json.h"

#include <string>
#include <vector>

using namespace Corvella;

namespace {

template <typename T, typename FromJson, typename ToJson>
void CheckRoundTrip(std::string_view text, FromJson fromJson, ToJson toJson, const char* what) {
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
        Fuzz::Fail(std::string(what) + ": what was written does not read back: " + error.what() + "\n" + written);
    }
    Fuzz::Check(toJson(again) == written, std::string(what) + ": what was written reads back as another value\n" +
                                              written + "\n" + toJson(again));
}

template <typename T> void CheckBothFlavours(std::string_view text, const char* what) {
    CheckRoundTrip<T>(
        text, [](std::string_view t) { return Json::FieldBased::FromJson<T>(t); },
        [](const T& v) { return Json::FieldBased::ToJson(v); }, what);
    CheckRoundTrip<T>(
        text, [](std::string_view t) { return Json::DefaultSettings::FromJson<T>(t); },
        [](const T& v) { return Json::DefaultSettings::ToJson(v); }, what);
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
    using namespace JsonTests;
    const std::string_view text = Fuzz::AsText(data, size);
    CheckRawValue(text);
    CheckBothFlavours<NumbersDto>(text, "numbers");
    CheckBothFlavours<SavedGameDto>(text, "saved game");
    CheckBothFlavours<LevelRecordDto>(text, "level record");
    CheckBothFlavours<ProductDto>(text, "product");
    CheckBothFlavours<PathDto>(text, "path");
    CheckBothFlavours<LevelNameMappingDto<LevelRulesDto>>(text, "difficulty file");
    CheckRoundTrip<std::vector<LevelRulesDto>>(
        text, [](std::string_view t) { return Json::FieldBased::FromJsonArray<LevelRulesDto>(t); },
        [](const std::vector<LevelRulesDto>& v) { return Json::JsonText::Write(Json::FieldBased::ToJsonValue(v)); },
        "top-level array");
    return 0;
}
