// The built-in seasonal room as the game reads it: the farm data set lists it among the seasonal rooms, Venice
// ties a location to it, its two locations load with an object per task and its scene has a hint spot per task.

#include "farm/data/FarmDataReader.h"
#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/location/SceneLayouts.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/logging/RecordingLoggerTarget.h"
#include "support/BuildPaths.h"

#include "farm/camera/LocationCameraSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Corvella::Tillora {
namespace {

namespace fs = std::filesystem;
using Engine::GameObject;

// Built from a path set by the build, so these tests read the game's real resource files and fail
// when that content changes.
const fs::path Farms = fs::path(TILLORA_RESOURCES_DIR) / "farms";

// A missing file needs no check of its own: the stream fails to open, the parser finds no input
// and throws, and the test fails.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Registers the farm's component types once per test, before a body can load a template that uses
// them.
class BuiltInRoomContentTest : public Engine::Testing::EngineTest {
protected:
    BuiltInRoomContentTest() { SceneLayouts::RegisterFarm(loader); }
    Engine::UI::UILayoutLoader loader;
};

TEST_F(BuiltInRoomContentTest, TheRoomIsASeasonalOfTheDataSetTiedToAVeniceLocation) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    FarmDataReader reader(FarmDataReader::FromFolder(Farms), factory->CreateLogger("FarmData"));
    const auto farms = reader.ReadFarmDataSet();
    ASSERT_EQ(farms->Seasonals().size(), 1u);
    const FarmDataPtr room = farms->Seasonals()[0];
    EXPECT_EQ(room->FarmStringType(), "SpringGarden");
    // Fatal on purpose, as the next two lines index both entries.
    ASSERT_EQ(room->LocationsDataList().size(), 2u) << "the room's switch needs exactly two";
    EXPECT_EQ(room->LocationsDataList()[0]->LocationOrderNumber(), 0);
    EXPECT_EQ(room->LocationsDataList()[1]->LocationOrderNumber(), 1) << "the switch opens in the second one";
    const auto tasks = reader.ReadTasks(*room);
    EXPECT_EQ(tasks->Count(), 5u);

    // Gathers each tie in the farm data as "farm/location->room". Comparing the whole set proves
    // that the Venice tie exists and also that no other location of any farm leads to a seasonal
    // room.
    std::set<std::string> tied;
    for (const auto& farm : farms->Farms()) {
        for (const auto& location : farm->LocationsDataList()) {
            if (!location->SeasonalViewName().empty()) {
                tied.insert(farm->FarmStringType() + "/" + location->LocationId() + "->" +
                            location->SeasonalViewName());
            }
        }
    }
    EXPECT_EQ(tied, std::set<std::string>{"Venice/Harbor->SpringGarden"});
}

// Compares raw JSON with loaded objects: ids, script paths and batch numbers come from the files,
// while task objects and hint spots are looked up in the instantiated templates. An id spelled
// differently in the two places therefore fails here.
TEST_F(BuiltInRoomContentTest, EveryRoomTaskHasItsObjectItsScriptsAndAHintSpotInBatchesOfOneLocation) {
    const fs::path folder = Farms / "SpringGarden";
    const nlohmann::json farmFile = ReadJson(folder / "farm.json");
    const nlohmann::json tasks = ReadJson(folder / "tasks.json");
    GameObject* scene = GameObject::Instantiate(*loader.LoadTemplate(folder / "scene.json"));
    auto* spots = scene->GetComponentInChildren<HintTaskLocationsHolder>();
    ASSERT_NE(spots, nullptr);

    // Holds the batches of the whole room, while a second set inside the loop holds those of one
    // location. Both are needed, as the room may span several batches but a location may not.
    std::set<std::int32_t> batches;
    int withChoices = 0;
    for (const auto& entry : farmFile["locations"]) {
        const std::string id = entry["locationId"];
        for (const char* script :
             {"locationPreScript", "locationPostScript", "locationTasksPreScript", "locationTasksPostScript"}) {
            EXPECT_TRUE(fs::exists(folder / entry[script].get<std::string>())) << id << " " << script;
        }
        GameObject* live = GameObject::Instantiate(*loader.LoadTemplate(folder / "locations" / (id + ".json")));
        auto* location = live->GetComponent<LocationBehaviour>();
        ASSERT_NE(location, nullptr) << id;
        std::set<std::int32_t> locationBatches;
        for (const auto& task : tasks["tasks"]) {
            // The task file covers the whole room, so tasks of the other location are passed over
            // and get their turn in that location's round.
            if (task["locationID"] != id) {
                continue;
            }
            const std::string taskId = task["ID"];
            DefaultTaskContainer* container = nullptr;
            EXPECT_TRUE(location->TryGetTask(taskId, container)) << taskId;
            EXPECT_NE(spots->GetHintTaskPosition(taskId), nullptr) << taskId;
            EXPECT_TRUE(fs::exists(folder / task["preScript"].get<std::string>())) << taskId;
            EXPECT_TRUE(fs::exists(folder / task["postScript"].get<std::string>())) << taskId;
            withChoices += task.contains("choices") ? 1 : 0;
            locationBatches.insert(task["batchID"].get<std::int32_t>());
        }
        // A set drops duplicates, so any number of tasks sharing batch 100 gives size 1, while
        // tasks in 100 and 101 give 2. A location without tasks gives 0 and fails as well.
        EXPECT_EQ(locationBatches.size(), 1u) << id << ": a location's tasks come in one batch";
        batches.insert(locationBatches.begin(), locationBatches.end());
    }
    // With one batch per location, these two values also mean that the locations do not share a
    // batch.
    EXPECT_EQ(batches, (std::set<std::int32_t>{100, 101}));
    EXPECT_EQ(withChoices, 1);

    // Each location has a camera setting of its own for the room's switch.
    const auto* cameras = scene->GetComponent<LocationCameraSettings>();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->locations.size(), farmFile["locations"].size());
}

} // namespace
} // namespace Corvella::Tillora
