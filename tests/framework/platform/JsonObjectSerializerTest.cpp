/*
 * Checks the JSON text of records and lists, the defaults for absent data, and the errors for
 * malformed input. Most tests call the concrete serializer; one repeats the work through
 * IObjectSerializer to show that both routes agree. LevelEntryDto serves as the record throughout.
 */
#include "framework/platform/JsonObjectSerializer.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella {
namespace {

// The name has a non-empty default, so a member missing from the text can be told apart from one
// that was read as empty.
struct LevelEntryDto {
    std::int32_t id = 0;
    std::string name = "unnamed";
    std::vector<std::int32_t> cells;
    std::optional<std::string> hint;
};
// The fields are written in the order listed here, which the exact text in the round-trip test
// relies on.
CORVELLA_JSON_FIELDS(LevelEntryDto, id, name, cells, hint)

bool operator==(const LevelEntryDto& a, const LevelEntryDto& b) {
    return a.id == b.id && a.name == b.name && a.cells == b.cells && a.hint == b.hint;
}

TEST(JsonObjectSerializerTest, RoundTripsRecordsAndListsWithoutWrapping) {
    const auto& serializer = JsonObjectSerializer::Instance();
    EXPECT_EQ(&serializer, &JsonObjectSerializer::Instance());
    EXPECT_EQ(serializer.MediaType(), "application/json");

    const LevelEntryDto entry{7, "Lake", {1, 2, 3}, std::nullopt};
    const std::string text = serializer.Serialize(entry);
    // An empty optional is written as null rather than left out.
    EXPECT_EQ(text, R"({"id":7,"name":"Lake","cells":[1,2,3],"hint":null})");
    EXPECT_EQ(serializer.Deserialize<LevelEntryDto>(text), entry);

    const std::vector<LevelEntryDto> list{entry, LevelEntryDto{8, "Hill", {}, "h"}};
    const std::string listText = serializer.Serialize(list);
    EXPECT_EQ(listText.front(), '[');
    EXPECT_EQ(serializer.Deserialize<std::vector<LevelEntryDto>>(listText), list);

    // Through the interface the same text reads the same way.
    const IObjectSerializer& general = serializer;
    EXPECT_EQ(general.Deserialize<std::vector<LevelEntryDto>>(listText), list);
    EXPECT_EQ(general.Serialize(entry), text);
}

TEST(JsonObjectSerializerTest, MissingMembersKeepDefaultsAndNullGivesTheDefault) {
    const auto& serializer = JsonObjectSerializer::Instance();
    // The unknown member holds a nested object, so the reader has to skip a whole value, not just
    // one token.
    const auto partial = serializer.Deserialize<LevelEntryDto>(R"({"id":3,"unknown":{"x":1}})");
    EXPECT_EQ(partial, (LevelEntryDto{3, "unnamed", {}, std::nullopt}));
    EXPECT_EQ(serializer.Deserialize<LevelEntryDto>("null"), LevelEntryDto{});
    EXPECT_TRUE(serializer.Deserialize<std::vector<std::int32_t>>("null").empty());
    EXPECT_EQ(serializer.Deserialize<std::vector<std::int32_t>>(" [4, 5] "), (std::vector<std::int32_t>{4, 5}));
}

TEST(JsonObjectSerializerTest, BadInputFailsWithFormatErrors) {
    const auto& serializer = JsonObjectSerializer::Instance();
    // In order: no text, an unclosed object, a string where a number belongs, an unclosed array in
    // place of an object, and content after a complete value.
    for (const char* text : {"", "{", R"({"id":"seven"})", "[1,2", "{\"id\":1} trailing"}) {
        EXPECT_THROW(serializer.Deserialize<LevelEntryDto>(text), FormatException) << text;
    }
    // Text read as a list cannot reach past the array it is meant to be.
    for (const char* text : {R"([1], "array": [2])", R"([1]}, {"array": [2])", "{\"x\":1}", "7"}) {
        // The first two texts would become valid JSON if pasted into a wrapper: {"array":[1],
        // "array": [2]} parses, though the text alone is no single array. The other two are well
        // formed, but are not lists.
        EXPECT_THROW(serializer.Deserialize<std::vector<std::int32_t>>(text), FormatException) << text;
    }
}

} // namespace
} // namespace Corvella
