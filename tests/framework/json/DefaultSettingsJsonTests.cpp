/*
 * Pins down the JSON that the DefaultSettings functions write and accept, mostly through one
 * sample saved game and its exact expected text. The sample is written and compared with the text,
 * and the text is read, checked member by member and written again. Further tests cover null and
 * missing members, whole-second times, a nested record and escaping. A change to the fields of
 * SavedGameDto must be matched in both the sample and its text.
 */
#include "framework/json/JsonTestRecords.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace JsonTests;
using Corvella::FormatException;
using Corvella::Json::UnixSeconds;
namespace DefaultSettings = Corvella::Json::DefaultSettings;

namespace {

// Leaves startTime, alt, rls, ip and first unset, so the sample covers empty members as well as
// filled ones. The unique_ptr member makes the record move-only, so each caller gets a freshly
// built one.
SavedGameDto SampleGame() {
    SavedGameDto game;
    game.id = "g1";
    game.state = GameStatus::Started;
    game.turnId = 4;
    game.createTime = UnixSeconds::FromSeconds(1700000000);
    game.cells = {{1, 2}};
    game.last = std::make_shared<CellPositionDto>(CellPositionDto{3, 4});
    // This state is JSON kept as a string, so its quotes appear escaped in the output:
    // "{\"c\":2}".
    game.plugins = {{"Save", R"({"c":2})"}, {"SyncModel", std::nullopt}};
    game.ratio = 0.1;
    // Must be written as 0.1 like the double above; a float widened to double first would print as
    // 0.10000000149011612.
    game.scale = 0.1f;
    return game;
}

// An unset time appears as 0, while other unset members appear as null. The state is the enum's
// number, 2 for Started.
constexpr const char* SampleGameJson =
    R"({"id":"g1","state":2,"turnId":4,"createTime":1700000000,"startTime":0,"alt":null,"rls":null,)"
    R"("cells":[{"x":1,"y":2}],"ip":null,"last":{"x":3,"y":4},"first":null,)"
    R"("plugins":[{"id":"Save","state":"{\"c\":2}"},{"id":"SyncModel","state":null}],"ratio":0.1,"scale":0.1})";

TEST(DefaultSettingsJson, WritesMembersInDeclarationOrderWithNullsAndEnumNumbers) {
    EXPECT_EQ(DefaultSettings::ToJson(SampleGame()), SampleGameJson);
}

TEST(DefaultSettingsJson, ReadsBackWhatItWrote) {
    const SavedGameDto game = DefaultSettings::FromJson<SavedGameDto>(SampleGameJson);
    EXPECT_EQ(game.id, "g1");
    EXPECT_EQ(game.state, GameStatus::Started);
    EXPECT_EQ(game.turnId, 4);
    EXPECT_EQ(game.createTime.Seconds(), 1700000000);
    EXPECT_FALSE(game.startTime.HasValue());
    EXPECT_FALSE(game.startTime.Time().has_value());
    EXPECT_FALSE(game.alt.has_value());
    EXPECT_FALSE(game.rls.has_value());
    EXPECT_EQ(game.cells, (std::vector<CellPositionDto>{{1, 2}}));
    EXPECT_EQ(game.ip, nullptr);
    // Fatal check, since the next line dereferences the pointer.
    ASSERT_NE(game.last, nullptr);
    EXPECT_EQ(*game.last, (CellPositionDto{3, 4}));
    EXPECT_FALSE(game.first.has_value());
    ASSERT_EQ(game.plugins.size(), 2u);
    EXPECT_EQ(game.plugins[0].state, R"({"c":2})");
    EXPECT_FALSE(game.plugins[1].state.has_value());
    EXPECT_EQ(game.ratio, 0.1);
    EXPECT_EQ(game.scale, 0.1f);
    // Writing the result again also covers what was not compared above, such as the plugin ids.
    EXPECT_EQ(DefaultSettings::ToJson(game), SampleGameJson);

    // The plugin state text is itself readable JSON.
    const auto save = DefaultSettings::FromJson<CellPositionDto>(R"({"x":7})");
    // The missing y keeps its default of 0.
    EXPECT_EQ(save, (CellPositionDto{7, 0}));
}

TEST(DefaultSettingsJson, MissingAndUnknownMembersAndNulls) {
    // The unknown "future" member must be skipped whole, nested values included. Null empties an
    // optional, a list or a pointer.
    const SavedGameDto game = DefaultSettings::FromJson<SavedGameDto>(
        R"({"turnId":3,"future":{"deep":[1,2,{"x":1}]},"id":null,"cells":null,"last":null,"first":{"x":9}})");
    EXPECT_EQ(game.turnId, 3);
    EXPECT_FALSE(game.id.has_value());
    EXPECT_TRUE(game.cells.empty());
    EXPECT_EQ(game.last, nullptr);
    ASSERT_TRUE(game.first.has_value());
    EXPECT_EQ(game.first->x, 9);
    EXPECT_EQ(game.state, GameStatus::None);
    // A top-level null gives a default record here, so only FromJsonOrNone can tell null from an
    // empty object.
    EXPECT_EQ(DefaultSettings::FromJson<SavedGameDto>("null").turnId, 0);
    EXPECT_FALSE(DefaultSettings::FromJsonOrNone<SavedGameDto>("null").has_value());

    // Null for a value the writer always gives as a number or a boolean is refused, naming the member.
    struct Case {
        const char* json;
        const char* member;
    };
    for (const Case& c :
         {Case{R"({"turnId":null})", "'turnId'"}, Case{R"({"state":null})", "'state'"},
          Case{R"({"createTime":null})", "'createTime'"}, Case{R"({"cells":[{"x":null}]})", "'cells[0].x'"}}) {
        SCOPED_TRACE(c.json);
        try {
            (void)DefaultSettings::FromJson<SavedGameDto>(c.json);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "expected FormatException";
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("null"), std::string::npos) << e.what();
        }
    }
}

TEST(DefaultSettingsJson, TimesAreWholeUnixSecondsAndZeroIsUnset) {
    using namespace std::chrono;
    // This is 0.7 seconds past noon; the fraction is lost in writing, so noon itself is read back.
    const auto noonAndAHalf = sys_days{2024y / 3 / 1} + 12h + 700ms;
    SavedGameDto game;
    game.createTime = UnixSeconds(noonAndAHalf);
    game.startTime = UnixSeconds(system_clock::time_point{} - 5s); // before the epoch: unset
    const auto read = DefaultSettings::FromJson<SavedGameDto>(DefaultSettings::ToJson(game));
    EXPECT_EQ(read.createTime.Time(), time_point_cast<system_clock::duration>(sys_days{2024y / 3 / 1} + 12h));
    EXPECT_EQ(read.startTime.Seconds(), 0);

    // A negative time reads as unset, and 1e3 is accepted because its value is the whole number
    // 1000.
    const auto negative = DefaultSettings::FromJson<SavedGameDto>(R"({"createTime":-20,"startTime":1e3})");
    EXPECT_FALSE(negative.createTime.HasValue());
    EXPECT_EQ(negative.startTime.Seconds(), 1000);
    // The largest 64-bit count of seconds is beyond what a finer-grained 64-bit clock can hold.
    // The test asks only that a time is present, not which one.
    const auto huge = DefaultSettings::FromJson<SavedGameDto>(R"({"createTime":9223372036854775807})");
    EXPECT_TRUE(huge.createTime.Time().has_value());
}

TEST(DefaultSettingsJson, NestedStateRecords) {
    LetterWheelPlugin::State state{std::vector<std::string>{"BC", "A", "\U0001F600"}};
    EXPECT_EQ(DefaultSettings::ToJson(state), "{\"ltrs\":[\"BC\",\"A\",\"\U0001F600\"]}");
    // A default State holds no list at all, which is written as null and not as [].
    EXPECT_EQ(DefaultSettings::ToJson(LetterWheelPlugin::State{}), R"({"ltrs":null})");
    EXPECT_EQ(DefaultSettings::FromJson<LetterWheelPlugin::State>(R"({"ltrs":["A"]})").ltrs,
              (std::vector<std::string>{"A"}));
}

TEST(DefaultSettingsJson, EqualValuesGiveTheSameBytes) {
    // The two records are built separately, so their "last" pointers differ and only the values
    // pointed to can make the texts equal.
    EXPECT_EQ(DefaultSettings::ToJson(SampleGame()), DefaultSettings::ToJson(SampleGame()));
    // Non-ASCII text is written as raw UTF-8, control characters and quotes escaped.
    PluginDto plugin{"Letters", "ağaç \"x\"\n"};
    EXPECT_EQ(DefaultSettings::ToJson(plugin), "{\"id\":\"Letters\",\"state\":\"ağaç \\\"x\\\"\\n\"}");
    EXPECT_EQ(DefaultSettings::FromJson<PluginDto>(DefaultSettings::ToJson(plugin)).state, plugin.state);
}

} // namespace
