// The content limit: the entry chosen by version and time, the fallbacks, the developed flags, whether the
// player may go on at a location, and whether they are out of content.

#include "farm/data/VistaraContentAvailabilityFeature.h"

#include "farm/data/IFarmDataSet.h"
#include "farm/data/TasksInfoData.h"
#include "features/framework/FrameworkTestSupport.h"
#include "player/profile/ProfileTestSupport.h"
#include "tasks/model/TaskInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

LocationDataPtr Place(const std::string& farm, const std::string& id, std::int32_t order,
                      std::vector<std::string> subs = {}) {
    auto location = std::make_shared<LocationData_SO>();
    location->_locationId = id;
    location->_farmType = farm;
    location->_locationOrderNumber = order;
    // Has to be read before the next line moves subs away; a moved-from vector could look empty
    // and turn a complex location into a simple one.
    location->_isComplex = !subs.empty();
    location->_lastTasksIDsOfSubLocation = std::move(subs);
    return location;
}

// Venice is at index 0 and Villa at index 1, which the tests rely on when they index Farms(). Of
// the locations only Pool, with order number 17, has sub-locations, so the cases about
// sub-location ordinals are built on it.
std::shared_ptr<FarmDataCollection_SO> TwoFarms() {
    auto venice = std::make_shared<FarmData_SO>();
    venice->_farmStringType = "Venice";
    venice->_locationsDataList = {Place("Venice", "Square", 1)};
    auto villa = std::make_shared<FarmData_SO>();
    villa->_farmStringType = "Villa";
    villa->_locationsDataList = {Place("Villa", "Hall", 16), Place("Villa", "Pool", 17, {"p1", "p2", "p3"}),
                                 Place("Villa", "Roof", 18)};
    return std::make_shared<FarmDataCollection_SO>("1", std::vector<FarmDataPtr>{venice, villa},
                                                   std::vector<FarmDataPtr>{});
}

// The default values make an entry applicable: no version bounds and a start that has already
// passed. A case then overrides just the value it is about.
VistaraContentAvailabilityStateDto Entry(std::int32_t id, std::string farm, std::int32_t l, std::int32_t sl,
                                         std::int64_t vmin = 0, std::int64_t vmax = 0, std::int64_t start = 1000) {
    VistaraContentAvailabilityStateDto entry;
    entry.id = id;
    entry.f = std::move(farm);
    entry.l = l;
    entry.sl = sl;
    entry.vmin = vmin;
    entry.vmax = vmax;
    entry.s_ts = start;
    return entry;
}

class ContentLimit : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    ContentLimit() {
        profile.profile->Initialize(profile.record);
        profile.profile->SetCurrentFarm("Villa");
    }
    // Creates the feature without initialising it, so it still holds the default limit. The
    // callbacks read the fixture when called, which lets a test replace taskData beforehand.
    std::shared_ptr<VistaraContentAvailabilityFeature> Make() {
        Features::FeatureOptions options;
        options.Tag = VistaraContentAvailabilityFeature::FeatureTag;
        VistaraContentAvailabilityServices services;
        services.FarmData = farms;
        // The version bounds in the cases are measured against this 50: a vmax of 49 excludes an
        // entry, while a vmin of 10 lets it through.
        services.VersionCode = 50;
        services.PlayerProfile = [this] { return profile.profile.get(); };
        services.ActiveFarmTaskData = [this] { return taskData.get(); };
        return Features::AbstractFeature::Create<VistaraContentAvailabilityFeature>(Context(), &options, services);
    }
    std::shared_ptr<VistaraContentAvailabilityFeature> Start(std::vector<VistaraContentAvailabilityStateDto> items) {
        VistaraContentAvailabilityConfig config;
        config.s = std::vector<std::int32_t>{0};
        config.sg = Segments::LogicGate::Or;
        config.items = std::move(items);
        // The configuration must be stored before InitializeAsync runs, since that is when the
        // feature takes it up. Pump drives the asynchronous call, so the limit is settled when
        // Start returns.
        records->Set("vistara_content_availability", config);
        auto feature = Make();
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::vector<std::string> Messages() const { return logs->Messages(); }

    // Shared by the features a single test creates. Choosing a limit changes the developed flags
    // on these farms, so a later feature overwrites what an earlier one left.
    std::shared_ptr<FarmDataCollection_SO> farms = TwoFarms();
    ProfileFixture profile;
    std::shared_ptr<TasksInfoData> taskData;
};

TEST_F(ContentLimit, TheLastApplicableEntryIsTheLimit) {
    struct Case {
        const char* name;
        std::vector<VistaraContentAvailabilityStateDto> items;
        std::string expected;
    };
    // The expected text is farm, location number, sub-location number in parentheses and id. A
    // sub-location of 0 is left out, so 17 and 2 give "Villa:17 (2)" and 16 and 0 give "Villa:16".
    // The start of 4000000000 does not fit in 32 bits, which is why Entry takes it as a 64-bit
    // value.
    const std::vector<Case> cases = {
        {"both started: the later one", {Entry(1, "Venice", 1, 0), Entry(2, "Villa", 17, 2)}, "Villa:17 (2) id:2"},
        {"vmax 0 has no upper bound", {Entry(1, "Venice", 1, 0), Entry(2, "Villa", 16, 0, 10, 0)}, "Villa:16 id:2"},
        {"a version above vmax", {Entry(1, "Venice", 1, 0), Entry(2, "Villa", 16, 0, 0, 49)}, "Venice:1 id:1"},
        {"not started yet", {Entry(1, "Venice", 1, 0), Entry(2, "Villa", 16, 0, 0, 0, 4000000000)}, "Venice:1 id:1"},
        {"an unknown farm is skipped", {Entry(1, "Venice", 1, 0), Entry(2, "Mars", 3, 0)}, "Venice:1 id:1"},
        {"negative values read as 0", {Entry(3, "Villa", -4, -1)}, "Villa:0 id:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto feature = Start(c.items);
        EXPECT_EQ(feature->ContentState().ToString(), c.expected);
    }
}

TEST_F(ContentLimit, AnEntryForAnUnknownFarmAloneIsTakenAsTheFirstEntry) {
    auto feature = Start({Entry(5, "Mars", 3, 0)});
    EXPECT_EQ(feature->ContentState().ToString(), "Mars:3 id:5");
    EXPECT_THAT(Messages(), Contains(HasSubstr("No matching content state available, using the first one")));
    // The limit names neither of the two farms, so Villa is not held back and still counts as
    // developed.
    EXPECT_TRUE(farms->Farms()[1]->IsFarmDeveloped());
}

TEST_F(ContentLimit, WithoutConfigurationTheDefaultLimitHoldsAndVillaIsNotDeveloped) {
    auto feature = Make();
    // The id -1 marks the built-in limit, as opposed to one that came from a configured entry.
    EXPECT_EQ(feature->ContentState().ToString(), "Villa:17 (3) id:-1");
    EXPECT_TRUE(farms->Farms()[0]->IsFarmDeveloped());
    EXPECT_FALSE(farms->Farms()[1]->IsFarmDeveloped());

    // Moving the limit to Venice turns both flags around: the farm that holds the limit is not
    // developed, the other one is. The flags therefore have to be set in both directions, not just
    // cleared.
    auto limited = Start({Entry(1, "Venice", 1, 0)});
    EXPECT_FALSE(farms->Farms()[0]->IsFarmDeveloped());
    EXPECT_TRUE(farms->Farms()[1]->IsFarmDeveloped());
    // Null instead of a list of entries drops the limit chosen before and brings back the default
    // one, with a message in the log.
    limited->ChooseLimit(nullptr, 2000);
    EXPECT_EQ(limited->ContentState().ToString(), "Villa:17 (3) id:-1");
    EXPECT_THAT(Messages(), Contains(HasSubstr("Invalid config data")));
}

TEST_F(ContentLimit, MayContinueUpToTheLimitsSubLocation) {
    struct Case {
        std::string farm;
        std::string location;
        std::int32_t subOrdinal;
        std::vector<std::string> completed;
        bool expected;
    };
    // Pool's sub-locations end with p1, p2 and p3, counted from 1. Ordinal 9 is cut to the third,
    // so a completed p3 stops the player, while p1 and p2 together do not. Only the task of the
    // limit's own sub-location decides.
    const std::vector<Case> cases = {
        {"Venice", "Square", 1, {}, true},   // a farm before the limit farm
        {"Villa", "Hall", 1, {}, true},      // below the limit location
        {"Villa", "Roof", 1, {}, false},     // above it
        {"Villa", "Nowhere", 1, {}, true},   // an unknown location counts as one of the first farm
        {"Villa", "Pool", 0, {"p1"}, false}, // ordinal 0 asks the first sub-location
        {"Villa", "Pool", 0, {"p2"}, true},       {"Villa", "Pool", 9, {"p3"}, false}, // too large: the last entry
        {"Villa", "Pool", 9, {"p1", "p2"}, true},
    };
    for (const Case& c : cases) {
        // A new profile for each case, so tasks completed in one case cannot influence the next.
        ProfileFixture player;
        player.profile->Initialize(player.record);
        TaskStatusesByFarmMap map;
        for (const auto& task : c.completed) {
            TaskStatus status("Pool", task, 100, "Villa");
            status.isAvailable = status.isCompleted = true;
            // The farm's list comes into being with its first status, so a case without completed
            // tasks passes an entirely empty map.
            map["Villa"].push_back(status);
        }
        player.profile->SetTaskStatusesByFarm(std::move(map));
        const VistaraContentAvailabilityInfo limit(1, "Villa", 17, c.subOrdinal);
        EXPECT_EQ(IsUserCanContinueVistara(limit, farms.get(), c.farm, c.location, true, player.profile.get(), nullptr),
                  c.expected)
            << c.location << " " << c.subOrdinal;
    }
}

TEST_F(ContentLimit, OutOfContentAfterTheLimitLocationIsComplete) {
    // The two passes differ only in the ordinal of the task group. At 17 the completed group is
    // the limit location and the player is out of content; at 16 it lies below the limit, so
    // completing it is not enough.
    for (const std::int32_t ordinal : {17, 16}) {
        taskData = std::make_shared<TasksInfoData>();
        auto group = std::make_shared<TaskGroup>();
        group->name = "Pool";
        group->farm = "Villa";
        group->ordinal = ordinal;
        auto task = std::make_shared<TaskInfo>();
        task->name = "p1";
        task->groupName = "Pool";
        task->farm = "Villa";
        task->taskGroup = group;
        group->tasks.push_back(task);
        taskData->groups.push_back(group);
        // Runs after the group and its task have been linked and added, so that Init works on the
        // complete data.
        taskData->Init(nullptr, [](const std::string&) {});
        // Names the same group, task and farm as the task built above, which ties the completed
        // state to that task.
        TaskStatus status("Pool", "p1", 100, "Villa");
        status.isAvailable = status.isCompleted = true;
        TaskStatusesByFarmMap map;
        map["Villa"].push_back(status);
        profile.profile->SetTaskStatusesByFarm(std::move(map));
        // Started only after the task data and the statuses are in place, so the feature finds
        // both whenever it asks for them.
        auto feature = Start({Entry(1, "Villa", 17, 1)});
        EXPECT_EQ(feature->IsOutOfContent(), ordinal == 17) << ordinal;
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
