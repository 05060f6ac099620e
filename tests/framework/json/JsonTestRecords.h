/*
 * Defines the records that the JSON tests write and read, each followed by a macro call that lists
 * its fields for the JSON code. The tests compare whole texts, so the order of fields, their names
 * and their default values are part of what they expect. Vector2 is the exception: it has no field
 * list and gets its array form from the Converter specialisation at the end.
 */
#pragma once

// Small records shaped like the level record, the saved game and the difficulty files, for the JSON tests.

#include "framework/core/OrderedMap.h"
#include "framework/json/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonTests {

struct CellPositionDto {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Lets tests compare whole positions, and lists of them, in a single EXPECT_EQ.
    bool operator==(const CellPositionDto&) const = default;
};
CORVELLA_JSON_FIELDS(CellPositionDto, x, y)

struct LevelWordDto {
    std::string w;
    bool v = false;
    std::int32_t row = 0;
    std::int32_t col = 0;
    // An optional list has three states that tests tell apart: absent, empty and filled.
    std::optional<std::vector<std::int32_t>> rls;
};
CORVELLA_JSON_FIELDS(LevelWordDto, w, v, row, col, rls)

struct LevelRecordDto {
    std::optional<std::string> id;
    std::string letters;
    // This default and that of mov are not zero, so a test can tell a kept default from a member
    // reset to 0.
    std::int32_t pair_1 = -1;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t mov = 5;
    std::optional<std::vector<std::string>> dws;
    std::optional<std::vector<LevelWordDto>> ws;
};
CORVELLA_JSON_FIELDS(LevelRecordDto, id, letters, pair_1, rows, cols, mov, dws, ws)

enum class GameStatus : std::int32_t { None = 0, Created = 1, Started = 2, Completed = 3 };

struct PluginDto {
    std::optional<std::string> id;
    std::optional<std::string> state; // a JSON text kept as a string value
};
CORVELLA_JSON_FIELDS(PluginDto, id, state)

struct SavedGameDto {
    std::optional<std::string> id;
    GameStatus state = GameStatus::None;
    std::int32_t turnId = 0;
    Corvella::Json::UnixSeconds createTime;
    Corvella::Json::UnixSeconds startTime;
    std::optional<std::string> alt;
    std::optional<std::vector<std::int32_t>> rls;
    std::vector<CellPositionDto> cells;
    // Makes SavedGameDto move-only. This pointer, the shared one and the optional below are three
    // ways to hold a value that may be missing, and each is written as null when empty.
    std::unique_ptr<CellPositionDto> ip;
    std::shared_ptr<CellPositionDto> last;
    std::optional<CellPositionDto> first;
    std::vector<PluginDto> plugins;
    double ratio = 0;
    float scale = 0;
};
CORVELLA_JSON_FIELDS(SavedGameDto, id, state, turnId, createTime, startTime, alt, rls, cells, ip, last, first, plugins,
                     ratio, scale)

// A base record and a derived one, as the difficulty-file records are.
struct LevelNumberToFileNameDto {
    std::int32_t id = 0;
    std::string custom;
};
CORVELLA_JSON_FIELDS(LevelNumberToFileNameDto, id, custom)

struct LevelRulesDto : LevelNumberToFileNameDto {
    std::int32_t d = 0;
    std::int32_t c = 0;
};
// Names the base record as well, whose fields come first in the output: id, custom, d, c.
CORVELLA_JSON_DERIVED_FIELDS(LevelRulesDto, LevelNumberToFileNameDto, d, c)

template <typename T> struct LevelNameMappingDto {
    std::vector<T> levelConfigs;
    // Placed inside the class, so it applies to the template for whichever T is used; T needs a
    // JSON form of its own.
    CORVELLA_JSON_FRIEND_FIELDS(LevelNameMappingDto, levelConfigs)
};

// Keys that are not C++ identifiers, and maps.
struct ProductDto {
    std::string storeId;
    std::int64_t priceMicros = 0;
    Corvella::OrderedMap<std::string, std::int32_t> counts;
    // JSON keys are strings, so the integer 10 is written as "10" and parsed back on reading.
    std::map<std::int32_t, std::string> names;
};
CORVELLA_JSON_RECORD(ProductDto, CORVELLA_JSON_FIELD_NAMED(storeId, "store-id"), CORVELLA_JSON_FIELD(priceMicros),
                     CORVELLA_JSON_FIELD(counts), CORVELLA_JSON_FIELD(names))

struct NumbersDto {
    // The 8-bit types are usually character types in C++, so they check that such fields are
    // treated as numbers.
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
    bool b = false;
};
CORVELLA_JSON_FIELDS(NumbersDto, i8, u8, i16, u16, i32, u32, i64, u64, f, d, b)

// A state record nested in its plugin class, with a single field.
struct LetterWheelPlugin {
    struct State {
        std::optional<std::vector<std::string>> ltrs;
    };
};
CORVELLA_JSON_FIELDS(LetterWheelPlugin::State, ltrs)

// A value type with its own JSON form: [x, y].
struct Vector2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Vector2&) const = default;
};

struct PathDto {
    std::vector<Vector2> points;
    std::optional<Vector2> target;
};
CORVELLA_JSON_FIELDS(PathDto, points, target)

} // namespace JsonTests

// Stands outside JsonTests because a specialisation must be declared in a namespace that encloses
// its template. It must also be seen before anything instantiates the converter for Vector2.
template <> struct Corvella::Json::Converter<JsonTests::Vector2> {
    static JsonValue Write(const JsonTests::Vector2& value) { return JsonValue::array({value.x, value.y}); }
    static void Read(const JsonValue& json, JsonTests::Vector2& value, const ReadOptions&) {
        // The order matters: the elements are looked at only once the value is known to be an
        // array of exactly two.
        if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer()) {
            // The first part stays empty because the converter does not know where its value sits;
            // a test expects the final message to name 'points[1]'.
            throw JsonReadError{{}, "expected [x, y]"};
        }
        value = {json[0].get<std::int32_t>(), json[1].get<std::int32_t>()};
    }
};
