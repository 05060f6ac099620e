/*
 * Checks the shipped Venice and Villa farm data against the components that read it, and the
 * loader's refusal of malformed templates. The tests read the farm's JSON directly, load the
 * matching template through the fixture's loader, instantiate it and compare the live components
 * with the JSON. Player progress comes from the fixture's fake scene: a test sets the current
 * location, the offered and completed tasks and a version, runs a frame, then reads the plate.
 * Since a plate's state is read after a frame, progress has to be changed before Frame() for an
 * expectation to see it.
 */
#include "SceneTestSupport.h"

#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/location/FarmSceneText.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/location/LocationNamePlate.h"
#include "farm/scene/location/SceneLayouts.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
namespace fs = std::filesystem;

const fs::path Farms = fs::path(TILLORA_RESOURCES_DIR) / "farms";

// A missing file leaves the stream failed, and parsing the empty input throws, so the calling test
// fails there instead of going on with an empty document.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

class BuiltInLocationsTest : public SceneTest {
protected:
    // The loader member is constructed before this body runs, so registering into it here is fine
    // although it is declared below. The farm component types are then known before a test loads
    // its first template.
    BuiltInLocationsTest() { SceneLayouts::RegisterFarm(loader); }
    Engine::UI::UILayoutLoader loader;
};

// Walks from each farm file to its locations and from each location to its tasks, so a location or
// task added to the JSON is covered without touching the test.
TEST_F(BuiltInLocationsTest, EveryTaskHasItsObjectWithTheLookBeforeAndOneLookPerChoice) {
    for (const char* farm : {"Venice", "Villa"}) {
        const nlohmann::json farmFile = ReadJson(Farms / farm / "farm.json");
        const nlohmann::json tasks = ReadJson(Farms / farm / "tasks.json");
        ASSERT_TRUE(fs::exists(Farms / farm / "scene.json"));
        // The JSON values are const, and operator[] on a const object needs the key to be there;
        // optional keys have to go through value(), as "choices" does below.
        EXPECT_EQ(farmFile["farmAsset"], std::string("farms/") + farm + "/scene");
        for (const auto& entry : farmFile["locations"]) {
            const std::string id = entry["locationId"];
            EXPECT_EQ(entry["locationAsset"], std::string("farms/") + farm + "/" + id);
            const fs::path file = Farms / farm / "locations" / (id + ".json");
            SCOPED_TRACE(file.string());
            GameObject* prefab = loader.LoadTemplate(file);
            ASSERT_NE(prefab, nullptr);
            GameObject* live = GameObject::Instantiate(*prefab);
            auto* location = live->GetComponent<LocationBehaviour>();
            ASSERT_NE(location, nullptr);
            EXPECT_EQ(live->GetComponent<ILocationBehaviour>(), location) << "as the farm load finds it";
            EXPECT_EQ(location->Id(), id);
            location->ResetAllStatesUnsafe();
            // Counts the tasks that tasks.json gives to this location, for the comparison with the
            // container count after the loop.
            std::size_t own = 0;
            for (const auto& task : tasks["tasks"]) {
                if (task["locationID"] != id) {
                    continue;
                }
                ++own;
                const std::string taskId = task["ID"];
                DefaultTaskContainer* container = nullptr;
                ASSERT_TRUE(location->TryGetTask(taskId, container)) << taskId;
                // One look per state a choice can set: the slots of a task that follows another task's choice
                // offer the same states, each slot for one of the other task's options.
                std::set<int> looks;
                // value() returns the array by value, and the range-for keeps that temporary alive
                // for the whole loop. A task without "choices" yields an empty array and leaves
                // the set empty.
                for (const auto& slot : task.value("choices", nlohmann::json::array())) {
                    for (const auto& option : slot["assetOptions"]) {
                        looks.insert(option["StateId"].get<int>());
                    }
                }
                const std::size_t options = looks.size();
                // A task without choices still has its look after it.
                EXPECT_EQ(container->GetStatesCount(), static_cast<int>(1 + std::max<std::size_t>(options, 1)))
                    << taskId;
                for (const auto& state : container->States()) {
                    ASSERT_TRUE(state) << taskId;
                }
                CameraLocationObjectSettings spot;
                EXPECT_TRUE(container->TryGetCameraLocation(spot)) << taskId;
                EXPECT_EQ(spot.Id(), taskId);
                // Each look shows its own coloured shape.
                container->SetState(1, false);
                // The look is taken from state 1's object and the pointer is kept, so the check
                // after SetState(0) tells that this same look went off, not that another one came
                // on.
                const GameObject* look = container->CurrentState()->GetGameObject()->FindChild("look");
                ASSERT_NE(look, nullptr);
                EXPECT_TRUE(look->ActiveSelf()) << taskId;
                container->SetState(0, false);
                EXPECT_FALSE(look->ActiveSelf()) << taskId;
            }
            // The loop above proves that each task has its container; equal counts prove the
            // reverse, that the template holds no container without a task in tasks.json.
            EXPECT_EQ(location->TaskContainers().size(), own) << "one object per task, no other";
            GameObject::Destroy(live);
            Frame(0.01f);
        }
    }
}

TEST_F(BuiltInLocationsTest, TheFarmRootsHoldTheCameraAndTheLocationsListIsShownAsText) {
    for (const char* farm : {"Venice", "Villa"}) {
        GameObject* root = GameObject::Instantiate(*loader.LoadTemplate(Farms / farm / "scene.json"));
        EXPECT_NE(root->GetComponentInChildren<PinchZoom>(), nullptr) << farm;
        EXPECT_NE(root->FindChild("Locations"), nullptr) << farm;
        auto* holder = root->GetComponent<CamLocationHolder>();
        ASSERT_NE(holder, nullptr);
        // The spots are collected explicitly before the first query, so the lookup of "overview"
        // does not depend on when the holder wakes.
        holder->CollectCamLocations();
        CameraLocationObjectSettings spot;
        EXPECT_TRUE(holder->TryGetCamPosition("overview", spot)) << farm;
        // A fake stands in for every location of the farm until it is loaded.
        const nlohmann::json farmFile = ReadJson(Farms / farm / "farm.json");
        const auto fakes = root->GetComponentsInChildren<LocationFakeComponent>();
        for (const auto& entry : farmFile["locations"]) {
            // One matching fake is enough. IsValid is asked only of a fake whose id matches,
            // because && stops at the first false, so a broken fake of another location does not
            // fail this entry.
            const auto has = std::any_of(fakes.begin(), fakes.end(), [&](const LocationFakeComponent* fake) {
                return fake->FakeId() == entry["locationId"].get<std::string>() && fake->IsValid("test");
            });
            EXPECT_TRUE(has) << entry["locationId"];
        }
    }

    // The second half uses one known location, so that positions and text can be compared with
    // literal values.
    GameObject* square = GameObject::Instantiate(*loader.LoadTemplate(Farms / "Venice" / "locations" / "Square.json"));
    auto* location = square->GetComponent<LocationBehaviour>();
    const GameObject* fountain = square->FindChild("area/Fountain");
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->GetTransform()->Position(), (Engine::Vector3{-7, 2, 0}))
        << "objects sit where the template puts them";
    location->ResetAllStatesUnsafe();
    // Only the fountain's task leaves its first state. That gives the "(1/2)" in the heading,
    // "bronze" for the fountain's state 2 and "broken" for the benches, which stay as the reset
    // left them.
    location->SetState(StateData("clean_fountain", 2), false, false, nullptr, -1);
    FarmSceneTextSource source;
    source.locations = {location};
    // Returns the same name for whatever id it is given, so the heading can be checked without
    // localisation data.
    source.displayName = [](const std::string&) { return std::string("Town square"); };
    EXPECT_EQ(FarmSceneLines(source),
              (std::vector<std::string>{"Town square (1/2)", "  Fountain: bronze", "  Benches: broken"}));
}

// A location's name plate takes its state's colour from the player's progress: not open yet, open (reached, a task of
// it offered or one done), restored (every task of it done).
TEST_F(BuiltInLocationsTest, ALocationsNamePlateTakesTheColourOfItsState) {
    struct Case {
        const char* name;
        const char* current;
        std::set<std::string> offered;
        std::set<std::string> completed;
        LocationPlateState state;
    };
    // The rows run on one plate in this order, and each replaces all three inputs, so nothing
    // carries over from the row before. Harbor's tasks are repair_pier and paint_boats: one done
    // gives Open, both done give Restored. The third and fourth rows keep Square current, so there
    // the open plate can come only from the task.
    const Case cases[] = {
        {"NotReached", "Square", {}, {}, LocationPlateState::NotOpenYet},
        {"Reached", "Harbor", {}, {}, LocationPlateState::Open},
        {"ATaskOfferedWithAnEarlierLocations", "Square", {"repair_pier"}, {}, LocationPlateState::Open},
        {"OneTaskDone", "Square", {}, {"repair_pier"}, LocationPlateState::Open},
        {"EveryTaskDone", "Palace", {}, {"repair_pier", "paint_boats"}, LocationPlateState::Restored},
    };
    scene->AddData("Square", 1);
    scene->AddData("Harbor", 2);
    scene->AddData("Palace", 3);
    GameObject* harbor = GameObject::Instantiate(*loader.LoadTemplate(Farms / "Venice" / "locations" / "Harbor.json"));
    auto* plate = harbor->GetComponentInChildren<LocationNamePlate>();
    ASSERT_NE(plate, nullptr);
    const auto* sprite = plate->GetGameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The expected colours are read from the plate itself, so recolouring the template does not
    // break the test; only a wrong match of state to colour does.
    const std::map<LocationPlateState, Engine::Color> colours = {
        {LocationPlateState::NotOpenYet, plate->_notOpenYetColor},
        {LocationPlateState::Open, plate->_openColor},
        {LocationPlateState::Restored, plate->_restoredColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->currentLocation = c.current;
        scene->offered = c.offered;
        scene->completed = c.completed;
        Frame();
        EXPECT_EQ(plate->State(), c.state);
        EXPECT_EQ(sprite->GetColor(), colours.at(c.state));
    }
    // Without these two checks a template with equal colours for neighbouring states would pass
    // the loop above and still show the player no difference.
    EXPECT_NE(plate->_notOpenYetColor, plate->_openColor);
    EXPECT_NE(plate->_openColor, plate->_restoredColor);
    // Every built-in location carries its plate.
    for (const char* farm : {"Venice", "Villa"}) {
        // The file's value outlives the loop: a range over a member of a temporary would read freed nodes.
        const auto farmData = ReadJson(Farms / farm / "farm.json");
        for (const auto& entry : farmData["locations"]) {
            const std::string id = entry["locationId"];
            GameObject* live =
                GameObject::Instantiate(*loader.LoadTemplate(Farms / farm / "locations" / (id + ".json")));
            EXPECT_NE(live->GetComponentInChildren<LocationNamePlate>(), nullptr) << farm << " " << id;
        }
    }
}

// With the player's task-status version, a plate asks about the progress again only when it moved (or the location's
// task objects did); without one it asks every frame.
TEST_F(BuiltInLocationsTest, ANamePlateAsksAboutTheProgressOnlyWhenTheStatusesMoved) {
    scene->AddData("Square", 1);
    scene->AddData("Harbor", 2);
    GameObject* harbor = GameObject::Instantiate(*loader.LoadTemplate(Farms / "Venice" / "locations" / "Harbor.json"));
    auto* plate = harbor->GetComponentInChildren<LocationNamePlate>();
    ASSERT_NE(plate, nullptr);
    // The first frame brings the plate up to date with version 1. The question counter is cleared
    // after it, so that the count below covers just the two idle frames.
    scene->currentLocation = "Square";
    scene->version = 1;
    Frame();
    EXPECT_EQ(plate->State(), LocationPlateState::NotOpenYet);

    scene->progressQuestions = 0;
    Frame();
    Frame();
    EXPECT_EQ(scene->progressQuestions, 0);

    // The completed set and the version change together, as the plate looks at the set again only
    // once the version differs from the one it saw.
    scene->completed = {"repair_pier"};
    scene->version = 2;
    Frame();
    EXPECT_GT(scene->progressQuestions, 0);
    EXPECT_EQ(plate->State(), LocationPlateState::Open);

    // A task object gone counts as a change of its own.
    auto* location = harbor->GetComponentInChildren<LocationBehaviour>();
    ASSERT_NE(location, nullptr);
    ASSERT_FALSE(location->TaskContainers().empty());
    // The version stays at 2 here, so this new set alone would go unnoticed. Once repair_pier's
    // container is gone, the one task left is paint_boats, which is done, and the plate turns
    // Restored.
    scene->completed = {"paint_boats"};
    for (const auto& container : location->TaskContainers()) {
        if (container && container->ID() == "repair_pier") {
            // The loop ends right after the destruction, so it never steps on through a container
            // list that losing this object may have changed.
            Engine::Object::DestroyImmediate(container->GetGameObject());
            break;
        }
    }
    Frame();
    EXPECT_EQ(plate->State(), LocationPlateState::Restored);

    // With no version to compare, the plate has to ask again in the next frame. The emptied
    // completed set takes it from Restored back to NotOpenYet, which shows that a plate can also
    // go backwards.
    scene->version.reset();
    scene->completed.clear();
    scene->progressQuestions = 0;
    Frame();
    EXPECT_GT(scene->progressQuestions, 0);
    EXPECT_EQ(plate->State(), LocationPlateState::NotOpenYet);
}

// An error must name the object, the component and the member, joined by dots, and for a nested
// value the array index and inner field too, as in "_variants[0].stateObject". Whoever edits the
// template then finds the faulty value from the message alone.
TEST_F(BuiltInLocationsTest, BrokenTemplatesAreRefusedWithTheMemberNamed) {
    struct Case {
        const char* json;
        const char* member;
    };
    // The rows cover a reference to an object that does not exist, a number where a list belongs,
    // an unresolved root, a number the enum does not accept and an asset of an unsupported kind.
    const std::vector<Case> cases{
        {R"({"name": "L", "components": [{"type": "LocationBehaviour", "_taskContainers": ["nowhere"]}]})",
         "L.LocationBehaviour._taskContainers"},
        {R"({"name": "T", "components": [{"type": "DefaultTaskContainer", "_states": 3}]})",
         "T.DefaultTaskContainer._states"},
        {R"({"name": "T", "components": [{"type": "DefaultTaskContainer", "_graphicsRoot": "missing"}]})",
         "T.DefaultTaskContainer._graphicsRoot"},
        {R"({"name": "C", "components": [{"type": "InteractableScale", "_changeStateAnimationType": 9}]})",
         "C.InteractableScale._changeStateAnimationType"},
        {R"({"name": "A", "components": [{"type": "InteractableAssetObject", "_variants": [{"stateObject": {"font": 1}}]}]})",
         "A.InteractableAssetObject._variants[0].stateObject"},
    };
    const fs::path file = folder.Path() / "broken.json";
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the loader opens the file. Opening it again truncates, so each case replaces the
        // one before.
        std::ofstream(file) << c.json;
        try {
            loader.LoadTemplate(file);
            // Reached only when the load did not throw. Without it a template that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const Exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
        }
    }
    // Empty entries are allowed and reported by the components.
    std::ofstream(file) << R"({"name": "L", "components": [{"type": "LocationBehaviour", "_taskContainers": [null]}]})";
    // A null entry differs from the unresolved name in the first case: the load succeeds, the
    // lookup answers false and the log names the object, here "L".
    GameObject* live = GameObject::Instantiate(*loader.LoadTemplate(file));
    EXPECT_FALSE(live->GetComponent<LocationBehaviour>()->ContainsItem("x"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Task is null at L"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
