/*
 * Builds the seasonal rooms feature from a JSON record, a manual clock and a fixed set of segment
 * ids, then checks which rooms are read, which one is active and when the seasonal tab shows.
 * Record supplies the text with times relative to Now, and Make turns a text into a feature and
 * keeps the recorder of its log in the fixture. The feature shares the fixture's clock, so a test
 * builds first and moves the time afterwards with At.
 */
#include "rewards/BuiltInSeasonalRoomsFeature.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <span>
#include <string>

namespace Corvella::Tillora {
namespace {

// In seconds, the unit of the record's "st" and "et". The manual clock starts here too, so no
// result depends on the machine's time.
constexpr std::int64_t Now = 1'800'000'000;

// The player is in exactly the ids given. There is no segment object behind an id, so the overload
// with an out parameter clears it and still answers by id.
class Memberships final : public Segments::ISegmentQuery {
public:
    explicit Memberships(std::set<std::int32_t> ids) : ids_(std::move(ids)) {}
    bool Contains(std::int32_t id) const override { return ids_.contains(id); }
    bool Contains(std::int32_t id, std::shared_ptr<const Segments::Segment>& segment) const override {
        segment.reset();
        return ids_.contains(id);
    }
    const Segments::Segment* Find(std::int32_t) const override { return nullptr; }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override { return {}; }

private:
    std::set<std::int32_t> ids_;
};

// Two rooms: "Autumn" for segment 7 only, then "SpringGarden" for every player, open from an hour ago.
std::string Record(std::int64_t springEnd, std::int32_t springMinVersion = 100) {
    // An "et" of 0 means no end. SKU lists are flat pairs: [1, 500, 14, 3] is 500 of SKU 1 and 3
    // of SKU 14. The entry with id 6 has no "f" and the last one is null, and both have to be
    // dropped on reading. Autumn stands first, so it wins when both rooms are open.
    return R"({"f": 0, "sg": 2, "s": [0], "newMapSegments": [9], "minLevel": 3, "c": [
      {"id": 4, "sg": 2, "s": [7], "n": "Autumn", "st": 1, "et": 0, "f": "Autumn", "r": {"skus": [1, 10]}},
      {"id": 5, "sg": 2, "s": [0], "st": )" +
           std::to_string(Now - 3600) + R"(, "et": )" + std::to_string(springEnd) + R"(, "vmin": )" +
           std::to_string(springMinVersion) + R"(, "f": "SpringGarden", "imgs": "", "c": "#88CC66",
       "r": {"skus": [1, 500, 14, 3]}, "rp": {"skus": [1, 100]}, "ipi": 0},
      {"id": 6, "st": 1, "n": "no farm"},
      null
    ]})";
}

class BuiltInSeasonalRoomsTest : public ::testing::Test {
protected:
    // The default segment 0 opens SpringGarden but not Autumn, which asks for 7. Version 120 lies
    // between the minimums the tests use, 100 (met) and 121 (not met). Each call replaces `logs`,
    // so a test that looks at the log must do so before it calls Make again.
    BuiltInSeasonalRoomsFeature Make(const std::optional<std::string>& text, std::set<std::int32_t> segments = {0}) {
        BuiltInSeasonalRoomsDependencies deps;
        deps.Clock = clock;
        deps.VersionCode = 120;
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        deps.Logger = factory->CreateLogger("SeasonalRooms");
        // Captures the set by value, because the feature can ask for the segments after Make has
        // returned and its parameter is gone.
        deps.Segments = [segments] { return std::make_shared<Memberships>(segments); };
        return BuiltInSeasonalRoomsFeature(text, std::move(deps));
    }
    // Sets an absolute time, so a test can also go backwards.
    void At(std::int64_t seconds) { clock->SetUtcNow(UtcTime{std::chrono::seconds{seconds}}); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{Now}});
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
};

TEST_F(BuiltInSeasonalRoomsTest, ReadsTheRoomsInOrderWithTheirRewardsAndLeavesOutRoomsWithoutFarm) {
    auto feature = Make(Record(0));
    ASSERT_TRUE(feature.IsInitializedAndEnabled());
    EXPECT_EQ(feature.MinLevel(), 3);
    const auto rooms = feature.SeasonalRooms();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]->FarmId(), "Autumn");
    const auto spring = feature.GetSeasonalRoomItemByFarmId("SpringGarden");
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->Id(), 5);
    EXPECT_EQ(spring->Name(), "SpringGarden") << "a room without a name shows its farm";
    EXPECT_EQ(spring->SmallIconUrl(), "");
    EXPECT_EQ(spring->GlowColor(), "#88CC66");
    EXPECT_EQ(spring->Reward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 500);
    EXPECT_EQ(spring->Reward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)), 3);
    EXPECT_EQ(spring->PostReward()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 100);
    EXPECT_FALSE(feature.GetSeasonalRoomItemByFarmId(""));
    EXPECT_FALSE(feature.GetSeasonalRoomItemByFarmId("Nowhere"));
}

TEST_F(BuiltInSeasonalRoomsTest, TheActiveRoomFollowsTheClockTheVersionAndTheSegments) {
    struct Case {
        const char* what;
        std::int64_t now;
        std::int64_t end;
        std::int32_t minVersion;
        std::set<std::int32_t> segments;
        const char* active;
    };
    // SpringGarden starts at Now - 3600, so Now - 7200 is an hour too early. The end is exclusive:
    // with an end of Now + 60 the room is open at Now and closed at Now + 60 exactly.
    const Case cases[] = {
        {"open, no end", Now, 0, 100, {0}, "SpringGarden"},
        {"before its start", Now - 7200, 0, 100, {0}, ""},
        {"before its end", Now, Now + 60, 100, {0}, "SpringGarden"},
        {"at its end", Now + 60, Now + 60, 100, {0}, ""},
        {"an app too old", Now, 0, 121, {0}, ""},
        {"the first active room in order", Now, 0, 100, {0, 7}, "Autumn"},
    };
    for (const Case& c : cases) {
        auto feature = Make(Record(c.end, c.minVersion), c.segments);
        // The clock moves after the feature is built, so the active room must be worked out when
        // asked for, not while reading. The cases share one clock, which is why each sets its own
        // time.
        At(c.now);
        const auto active = feature.ActiveSeasonalRoom();
        // No active room is a null pointer here and an empty optional in the next check; both are
        // turned into "" to compare with the table.
        EXPECT_EQ(active ? active->FarmId() : std::string(), c.active) << c.what;
        EXPECT_EQ(feature.ActiveSeasonalRoomFarm().value_or(""), c.active) << c.what;
    }
}

TEST_F(BuiltInSeasonalRoomsTest, AfterItsEndTheRoomIsStillAvailableAndRefreshTellsTheChange) {
    auto feature = Make(Record(Now + 60));
    int changes = 0;
    auto subscription = feature.Changed().Subscribe([&] { ++changes; });
    // Nothing has changed since the feature was built, so this refresh must stay silent.
    feature.Refresh();
    EXPECT_EQ(changes, 0);
    // One second past the end. The remaining time below is then held at 0 instead of becoming -1.
    At(Now + 61);
    const auto spring = feature.GetSeasonalRoomItemByFarmId("SpringGarden");
    EXPECT_TRUE(spring->IsAvailable());
    EXPECT_FALSE(spring->IsActive());
    EXPECT_EQ(feature.RemainingTime(*spring), std::chrono::seconds(0));
    feature.Refresh();
    EXPECT_EQ(changes, 1);
    // Back before the end, the same room object has 60 seconds left again: the time is computed
    // from the clock at each call and not stored.
    At(Now);
    EXPECT_EQ(feature.RemainingTime(*spring), std::chrono::seconds(60));
}

// The record names segment 9 in "newMapSegments". Segment 0, which is enough for a room, does not
// open the tab.
TEST_F(BuiltInSeasonalRoomsTest, TheSeasonalTabNeedsOneOfTheNewMapSegments) {
    EXPECT_FALSE(Make(Record(0), {0}).SeasonalTabEnabled());
    EXPECT_TRUE(Make(Record(0), {0, 9}).SeasonalTabEnabled());
}

TEST_F(BuiltInSeasonalRoomsTest, TextThatIsNotARecordIsLoggedAndGivesNoRoom) {
    // In order: empty text, text that is no JSON, JSON that is no object, and an object whose "c"
    // is no list.
    for (const char* text : {"", "not json", "[1, 2]", R"({"c": 5})"}) {
        auto feature = Make(std::string(text));
        EXPECT_FALSE(feature.IsInitialized()) << text;
        EXPECT_TRUE(feature.SeasonalRooms().empty()) << text;
        EXPECT_FALSE(feature.ActiveSeasonalRoom()) << text;
        EXPECT_FALSE(logs->Messages().empty()) << text;
    }
    // A missing text is a separate input from an empty one; here only the disabled state is
    // checked.
    auto none = Make(std::nullopt);
    EXPECT_FALSE(none.IsInitializedAndEnabled());
}

} // namespace
} // namespace Corvella::Tillora
