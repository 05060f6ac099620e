/*
 * Checks how a ContentController finds locations and farm data over two small farms built in
 * memory. The fixture gives the controller callbacks that read the fixture's own fields, so a test
 * changes the current farm, the degraded mode or the last task group after construction and the
 * next call sees it. Two kinds of location are kept apart: the behaviours handed to SetLocations
 * stand for what is present, while the location data belongs to the farms.
 * IsNeedDownloadingLocation joins the two, asking whether the location the data calls for is among
 * the behaviours.
 */
#include "FarmDataTestSupport.h"

#include "farm/data/ContentController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// Only the id and the alive flag carry information. The other overrides do nothing or return an
// empty answer, and exist so that the class can be instantiated.
class FakeLocation final : public ILocationBehaviour {
public:
    FakeLocation(std::string id, bool alive = true) : id_(std::move(id)), alive_(alive) {}
    std::string Id() const override { return id_; }
    bool IsAlive() const override { return alive_; }
    bool ContainsItem(const std::string&) const override { return false; }
    void SetState(const TilloraShared::Objects::StateData&, bool, bool, std::shared_ptr<ICompletionAware>,
                  float) override {}
    void SetState(std::int32_t, const std::string&) override {}
    void ResetAllStatesUnsafe() override {}
    LocationDataPtr LocationData() const override { return nullptr; }
    void SetLocationData(LocationDataPtr) override {}

private:
    std::string id_;
    bool alive_;
};

class ContentControllerTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the locations and the switch controller
    // declared further down already exist here.
    ContentControllerTest() {
        auto venice = std::make_shared<FarmData_SO>();
        venice->_farmStringType = "Venice";
        venice->_locationsDataList = {square, harbor};
        // Venice has a degraded list without Harbor, and Villa has none at all. The tests need
        // both, as a filled list replaces the normal one and an empty list falls back to it.
        venice->_degradedLocationsDataList = {lightSquare};
        auto villa = std::make_shared<FarmData_SO>();
        villa->_farmStringType = "Villa";
        villa->_locationsDataList = {gate};
        set = std::make_shared<FarmDataCollection_SO>("1", std::vector<FarmDataPtr>{venice, villa},
                                                      std::vector<FarmDataPtr>{});
        switchController->current = "Venice";
        ContentControllerServices services;
        services.FarmDataSet = set;
        // Captures the fixture and not the pointer, so replacing switchController later, even with
        // null, reaches the controller.
        services.SwitchController = [this] { return switchController; };
        services.IsDegradedMode = [this] { return degraded; };
        // A group is reported only for the farm that is current at the time of the call; another
        // farm gets no value.
        services.LastTaskGroupForFarm = [this](const std::string& farm) {
            return farm == switchController->current ? lastGroup : std::nullopt;
        };
        controller = std::make_unique<ContentController>(std::move(services));
    }

    LocationDataPtr square = Location("Square", 1);
    LocationDataPtr harbor = Location("Harbor", 2);
    // Has the same id as square but is a separate object, so comparing pointers shows which of the
    // two lists answered.
    LocationDataPtr lightSquare = Location("Square", 1);
    LocationDataPtr gate = Location("Gate", 1, "Villa");
    std::shared_ptr<FarmDataCollection_SO> set;
    std::shared_ptr<FakeSwitchController> switchController = std::make_shared<FakeSwitchController>();
    bool degraded = false;
    std::optional<std::string> lastGroup;
    // Declared last and so destroyed first, while the fields its callbacks refer to are still
    // alive.
    std::unique_ptr<ContentController> controller;
};

TEST_F(ContentControllerTest, SetLocationsMapsTheFirstLivingLocationOfAnId) {
    const std::vector<LocationBehaviourPtr> locations{std::make_shared<FakeLocation>("Gone", false),
                                                      std::make_shared<FakeLocation>("Square"),
                                                      std::make_shared<FakeLocation>("Square")};
    controller->SetLocations(&locations);
    // The full list is kept, including the location that is not alive; only the lookup by id
    // leaves that one out.
    EXPECT_EQ(controller->LocationsBehavioursList(), locations);
    LocationBehaviourPtr found;
    ASSERT_TRUE(controller->TryGetLocation("Square", found));
    // Index 1 is the first living "Square". The later one with the same id must not replace it.
    EXPECT_EQ(found, locations[1]);
    EXPECT_FALSE(controller->TryGetLocation("Gone", found));
    EXPECT_FALSE(controller->TryGetLocation("square", found));

    // Null clears both the list and the lookup. With no task group, Venice then needs its first
    // location, Square, which is no longer present.
    controller->SetLocations(nullptr);
    EXPECT_TRUE(controller->LocationsBehavioursList().empty());
    EXPECT_FALSE(controller->TryGetLocation("Square", found));
    EXPECT_TRUE(controller->IsNeedDownloadingLocation());
}

TEST_F(ContentControllerTest, NeedDownloadingTheCurrentTasksLocation) {
    const std::vector<LocationBehaviourPtr> locations{std::make_shared<FakeLocation>("Square")};
    controller->SetLocations(&locations);
    struct Case {
        const char* name;
        std::string farm;
        std::optional<std::string> lastGroup;
        bool needed;
    };
    // Only Square is present. No group and an empty group differ: without a value the farm's first
    // location is asked for, so Villa waits for Gate, whereas an empty string asks for nothing.
    const std::vector<Case> cases{
        {"no task: the farm's first location is here", "Venice", std::nullopt, false},
        {"current task's location is here", "Venice", "Square", false},
        {"current task's location is missing", "Venice", "Harbor", true},
        {"decorations never wait", "Venice", "Decorations", false},
        {"an empty location never waits", "Venice", "", false},
        {"another farm's first location is missing", "Villa", std::nullopt, true},
        {"a farm without data", "Nowhere", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switchController->current = c.farm;
        lastGroup = c.lastGroup;
        EXPECT_EQ(controller->IsNeedDownloadingLocation(), c.needed);
    }
}

TEST_F(ContentControllerTest, LocationDataByIdFollowsTheDegradedMode) {
    EXPECT_EQ(controller->GetLocationDataById("Square"), square);
    // Gate belongs to Villa while Venice is current, so the search by id is not bound to the
    // current farm.
    EXPECT_EQ(controller->GetLocationDataById("Gate"), gate);
    EXPECT_EQ(controller->GetLocationDataById("Nowhere"), nullptr);
    EXPECT_EQ(controller->GetFirstLocationOnTheFarm("Venice"), square);
    degraded = true;
    EXPECT_EQ(controller->GetLocationDataById("Square"), lightSquare);
    EXPECT_EQ(controller->GetLocationDataById("Harbor"), nullptr) << "only the degraded list is searched";
    EXPECT_EQ(controller->GetLocationDataById("Gate"), gate) << "an empty degraded list falls back";
    EXPECT_EQ(controller->GetFirstLocationOnTheFarm("Venice"), lightSquare);
    EXPECT_EQ(controller->GetFirstLocationOnTheFarm("Villa"), gate);
    EXPECT_EQ(controller->GetFirstLocationOnTheFarm("Nowhere"), nullptr);
}

TEST_F(ContentControllerTest, FarmDataIsTheSwitchControllersCurrentFarm) {
    EXPECT_EQ(controller->FarmData()->FarmStringType(), "Venice");
    switchController->current = "Villa";
    EXPECT_EQ(controller->FarmData()->FarmStringType(), "Villa");
    switchController->current = "Nowhere";
    EXPECT_EQ(controller->FarmData(), nullptr);
    // The callback now returns null, which must give no farm data instead of a crash.
    switchController = nullptr;
    EXPECT_EQ(controller->FarmData(), nullptr);
}

TEST_F(ContentControllerTest, SetTextureToImageTellsWhetherItSetTheSprite) {
    std::vector<bool> completions;
    ContentController::SetTextureToImage(
        nullptr, nullptr, true, [&](bool set) { completions.push_back(set); }, true);
    // One element equal to false proves two things: the callback ran exactly once, and it ran
    // before SetTextureToImage returned.
    EXPECT_EQ(completions, std::vector<bool>{false});
}

} // namespace
