// The seasonal rooms on a manual clock: which room is active and stays so, the rooms' windows, versions and
// segments, the glow colour, and the entries left out.

#include "rewards/features/LiveSeasonalRoomsFeature.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/common/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// One room as a test row. A single number is enough for a row, which then describes a room without
// a farm, running since an hour ago and open to segment 0.
struct RoomEntry {
    // The rows of the tables give the first fields only; the others keep these defaults.
    RoomEntry(std::int32_t id_, std::optional<std::string> farm_ = std::nullopt, std::int64_t start_ = -3600,
              std::optional<std::int64_t> end_ = 86400,
              std::optional<std::vector<std::int32_t>> segments_ = std::vector<std::int32_t>{0}, std::int32_t vmin_ = 0,
              std::optional<std::string> colour_ = std::nullopt)
        : id(id_), farm(std::move(farm_)), start(start_), end(end_), segments(std::move(segments_)), vmin(vmin_),
          colour(std::move(colour_)) {}

    std::int32_t id;
    std::optional<std::string> farm;
    // Relative to now, in seconds; `end` none: 0 (the earliest date).
    std::int64_t start = -3600;
    // Without a value the room's end is the timestamp 0 itself and not an offset from now.
    std::optional<std::int64_t> end = 86400;
    // An unset list leaves the field out of the config, while an empty vector sends a list with
    // nothing in it. The tables try both.
    std::optional<std::vector<std::int32_t>> segments = std::vector<std::int32_t>{0};
    std::int32_t vmin = 0;
    std::optional<std::string> colour;
};

// The fixture for the seasonal rooms. Start builds config and feature in one step, and tests then
// move the clock and read which room the feature has chosen.
struct SeasonalRoomsWorld : ::testing::Test, FeatureTestWorld {
    SeasonalRoomsWorld() {
        Serve(segments, records);
        services->Add<IAppInfo>(app);
    }

    std::int64_t Now() const { return DateTimeUtility::ToUnixTimestamp(clock->UtcNow()); }
    // Can be called repeatedly in a test: each call makes a new config and a new feature, so a
    // room chosen by an earlier one is not carried over. The default new map segment 0 is one the
    // player belongs to.
    std::shared_ptr<LiveSeasonalRoomsFeature> Start(const std::vector<RoomEntry>& entries,
                                                    std::vector<std::int32_t> newMap = {0}) {
        records->config = std::make_shared<SeasonalRoomConfig>();
        records->config->sg = Segments::LogicGate::And;
        records->config->minLevel = 10;
        records->config->newMapSegments = std::move(newMap);
        records->config->c.emplace();
        for (const RoomEntry& entry : entries) {
            SeasonalRoomCampaignDto room;
            room.id = entry.id;
            // With Or, membership in one of the listed segments is enough for a room.
            room.sg = Segments::LogicGate::Or;
            room.f = entry.farm;
            room.st = Now() + entry.start;
            // An end of 86400 becomes now plus one day; none becomes 0, which lies long before
            // now, so the room counts as over.
            room.et = entry.end ? Now() + *entry.end : 0;
            room.s = entry.segments;
            room.vmin = entry.vmin;
            room.c = entry.colour;
            records->config->c->push_back(room);
        }
        feature = std::make_shared<LiveSeasonalRoomsFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // Gives the farm of the chosen room, or "none", so that an empty choice can be compared as
    // text. Start must have run first.
    std::string Active() const {
        const auto room = feature->ActiveSeasonalRoom();
        return room ? room->FarmId() : "none";
    }

    // The player's segments. Segment 40 is the one that keeps the feature enabled here: the last
    // test takes it away and the feature goes off.
    std::shared_ptr<ListedSegments> segments = std::make_shared<ListedSegments>(std::vector<std::int32_t>{0, 40});
    std::shared_ptr<TaggedRecords<SeasonalRoomConfig>> records =
        std::make_shared<TaggedRecords<SeasonalRoomConfig>>("seasonal_rooms");
    std::shared_ptr<FakeAppInfo> app = std::make_shared<FakeAppInfo>();
    std::shared_ptr<LiveSeasonalRoomsFeature> feature;
};

TEST_F(SeasonalRoomsWorld, ARoomIsAvailableFromItsStartAndActiveInsideItsWindowVersionAndSegments) {
    struct Case {
        const char* what;
        RoomEntry room;
        bool available;
        bool active;
    };
    // Available asks only for a start in the past and a high enough app version, so the ended room
    // and the rooms closed by segment stay available. Active asks for the end and the segments as
    // well.
    const Case cases[] = {
        {"running for every player", {1, "A"}, true, true},
        {"a minimum version above the app's",
         {1, "A", -3600, 86400, std::vector<std::int32_t>{0}, 14003},
         false,
         false},
        {"ended", {1, "A", -7200, -3600}, true, false},
        {"an end of 0", {1, "A", -3600, std::nullopt}, true, false},
        {"not started", {1, "A", 3600, 86400}, false, false},
        {"no segments", {1, "A", -3600, 86400, std::vector<std::int32_t>{}}, true, false},
        {"no segment list", {1, "A", -3600, 86400, std::nullopt}, true, false},
        {"another segment", {1, "A", -3600, 86400, std::vector<std::int32_t>{77}}, true, false},
    };
    for (const Case& c : cases) {
        Start({c.room});
        // A room that is not available is still listed. Only entries with a bad or repeated farm
        // are left out.
        ASSERT_EQ(feature->SeasonalRooms().size(), 1u) << c.what;
        const auto& room = *feature->SeasonalRooms().front();
        EXPECT_EQ(room.IsAvailable(), c.available) << c.what;
        EXPECT_EQ(room.IsActive(), c.active) << c.what;
        EXPECT_EQ(Active(), c.active ? "A" : "none") << c.what;
    }
}

TEST_F(SeasonalRoomsWorld, TheFirstActiveRoomIsChosenAndStaysForTheRun) {
    // The first room ended an hour ago, and the other two are both running. The earlier one in the
    // config wins.
    Start({{1, "Ended", -7200, -3600}, {2, "SpringGarden", -3600, 3600}, {3, "Later", -3600, 86400}});
    EXPECT_EQ(Active(), "SpringGarden");
    EXPECT_TRUE(Logged("Active seasonal room is set to SeasonalRoom(SpringGarden)"));
    // Two hours go past the one hour end of SpringGarden, while Later still runs and could take
    // over. The chosen room stays all the same.
    clock->Advance(2h);
    EXPECT_FALSE(feature->SeasonalRooms()[1]->IsActive()) << "its end has passed";
    feature->RaiseChanged();
    EXPECT_EQ(Active(), "SpringGarden") << "a change notice only fills an empty choice";
    EXPECT_EQ(feature->ActiveSeasonalRoomFarm(), std::optional<std::string>("SpringGarden"));
}

TEST_F(SeasonalRoomsWorld, AChangeNoticeFillsAnEmptyChoice) {
    Start({{1, "Soon", 3600, 86400}});
    EXPECT_EQ(Active(), "none");
    // The room starts after one hour and ends after a day, so two hours put the clock inside its
    // window. The choice is made when the change notice comes.
    clock->Advance(2h);
    feature->RaiseChanged();
    EXPECT_EQ(Active(), "Soon");
}

TEST_F(SeasonalRoomsWorld, EntriesWithoutFarmOrRepeatingOneAreLeftOutWithAWarning) {
    // Entry 4 repeats farm A for a segment the player is not in. It is still reported as a
    // duplicate, so repeats are judged by farm alone and the order of entries decides.
    Start({{1, "A"}, {2, std::nullopt}, {3, ""}, {4, "A", -3600, 86400, std::vector<std::int32_t>{99}}, {5, "B"}});
    ASSERT_EQ(feature->SeasonalRooms().size(), 2u);
    EXPECT_EQ(feature->SeasonalRooms()[0]->Id(), 1);
    EXPECT_EQ(feature->SeasonalRooms()[1]->FarmId(), "B");
    EXPECT_EQ(feature->GetSeasonalRoomItemByFarmId("A")->Id(), 1) << "the first entry of a farm stays";
    // Entry 3 had an empty farm, but it was left out and cannot be found by it.
    EXPECT_EQ(feature->GetSeasonalRoomItemByFarmId(""), nullptr);
    EXPECT_EQ(feature->GetSeasonalRoomItemByFarmId("Z"), nullptr);
    EXPECT_EQ(CountOf("Duplicate seasonal room A(4) entry, it will be ignored"), 1u);
    EXPECT_EQ(CountOf("Invalid seasonal farm identifier (config id 2)"), 1u);
    EXPECT_EQ(CountOf("Invalid seasonal farm identifier (config id 3)"), 1u);
    EXPECT_EQ(feature->MinLevel(), 10);
}

TEST_F(SeasonalRoomsWorld, TheGlowColourIsTheHtmlColourOrWhite) {
    struct Case {
        std::optional<std::string> text;
        std::array<float, 4> rgba;
    };
    // Eight digits end with the alpha, 80 being 128 of 255, and six digits are opaque. In the
    // short forms each digit stands for a doubled one, so #FF00 is red and green full, blue 0 and
    // alpha 0. Text with a wrong digit, a wrong length or an unknown name gives opaque white.
    const Case cases[] = {
        {"#FF000080", {1, 0, 0, 128.0f / 255}},
        {"#8BD17C", {139.0f / 255, 209.0f / 255, 124.0f / 255, 1}},
        {"#F00", {1, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"", {1, 1, 1, 1}},
        {std::nullopt, {1, 1, 1, 1}},
        {"#GG0000", {1, 1, 1, 1}},
        {"#FF00", {1, 1, 0, 0}},
        {"not a colour", {1, 1, 1, 1}},
        {"#12345", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        RoomEntry room{1, "A"};
        room.colour = c.text;
        Start({room});
        const auto rgba = feature->SeasonalRooms().front()->GlowColour();
        for (std::size_t i = 0; i < 4; ++i) {
            // The tolerance is far below one colour step, 1 / 255 or about 0.0039, so a channel
            // that is off by one fails.
            EXPECT_NEAR(rgba[i], c.rgba[i], 1e-4) << c.text.value_or("(none)") << " channel " << i;
        }
        EXPECT_EQ(feature->SeasonalRooms().front()->GlowColor(), c.text.value_or("")) << "the text is kept";
    }
}

TEST_F(SeasonalRoomsWorld, TheSeasonalTabFollowsTheNewMapSegments) {
    // The player is in 0 and 40. One match among the listed segments turns the tab on, so 77 next
    // to 40 does no harm, while 77 alone or an empty list leaves it off.
    Start({{1, "A"}}, {77, 40});
    EXPECT_TRUE(feature->SeasonalTabEnabled());
    Start({{1, "A"}}, {77});
    EXPECT_FALSE(feature->SeasonalTabEnabled());
    Start({{1, "A"}}, {});
    EXPECT_FALSE(feature->SeasonalTabEnabled());
}

TEST_F(SeasonalRoomsWorld, OutsideItsSegmentTheFeatureHasNoActiveRoom) {
    // The room itself is open to segment 0, which the player keeps. With 40 gone it is the feature
    // as a whole that is off, and so no room is chosen.
    segments->members = {0};
    Start({{1, "A"}});
    EXPECT_FALSE(feature->IsInitializedAndEnabled());
    EXPECT_EQ(Active(), "none");
}

} // namespace
} // namespace Corvella::Tillora::Testing
