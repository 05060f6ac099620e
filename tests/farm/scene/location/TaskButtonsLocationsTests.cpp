// The task-button spots of a location: the lookup by task name, and a spot above every task object of the
// built-in locations.

#include "SceneTestSupport.h"

#include "farm/scene/location/SceneLayouts.h"
#include "farm/scene/location/TaskButtonsLocations.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;
namespace fs = std::filesystem;

class TaskButtonsLocationsTest : public SceneTest {
protected:
    // The farm's layouts are registered before any test body runs, because the loader is used
    // there to turn location files into objects.
    TaskButtonsLocationsTest() { SceneLayouts::RegisterFarm(loader); }
    Engine::UI::UILayoutLoader loader;
};

TEST_F(TaskButtonsLocationsTest, TheFirstSpotOfTheTaskNameGivesItsWorldPosition) {
    GameObject* location = GameObject::Create("Square");
    location->GetTransform()->SetLocalPosition({10, 20, 0});
    auto* spots = location->AddComponent<TaskButtonsLocations>();
    // The name "fix" appears at 1 and again at 3, so the expected 11 (10 from the location and 1
    // from the spot) proves that the first one wins; the later one would give 13. In the same way
    // y is 20 + 5 = 25.
    for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"fix", 1}, {"Fix", 2}, {"fix", 3}}) {
        GameObject* spot = GameObject::Create("spot", location);
        spot->GetTransform()->SetLocalPosition({x, 5, 0});
        spot->AddComponent<TaskButtonLocation>()->_id = name;
    }
    // Called once all the spots exist, since the lookup works on the markers gathered here.
    spots->CollectMarkers();

    Engine::Vector2 at{7, 7};
    ASSERT_TRUE(spots->TryGetTaskButtonPosition("fix", at));
    EXPECT_FLOAT_EQ(at.x, 11);
    EXPECT_FLOAT_EQ(at.y, 25);
    ASSERT_TRUE(spots->TryGetTaskButtonPosition("Fix", at)) << "names compare by their exact bytes";
    EXPECT_FLOAT_EQ(at.x, 12);
    EXPECT_FALSE(spots->TryGetTaskButtonPosition("paint", at));
    // A failed lookup writes zero over the 12 and 25 left from the call before. A caller must go
    // by the returned bool, because the old position is not kept.
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 0);
}

TEST_F(TaskButtonsLocationsTest, EveryBuiltInTaskHasItsSpotAboveItsObject) {
    const fs::path farms = fs::path(TILLORA_RESOURCES_DIR) / "farms";
    for (const char* farm : {"Venice", "Villa"}) {
        // The farm's task list decides what is checked, so a task added to it without a spot in
        // its location's layout fails here.
        std::ifstream in(farms / farm / "tasks.json");
        const nlohmann::json tasks = nlohmann::json::parse(in)["tasks"];
        for (const auto& task : tasks) {
            const std::string id = task["ID"];
            const fs::path file = farms / farm / "locations" / (task["locationID"].get<std::string>() + ".json");
            // Names the file and the task in the message of a failing check, which the loop would
            // otherwise hide.
            SCOPED_TRACE(file.string() + " " + id);
            // A live copy is needed because both positions are compared in world space. A fresh
            // one is made for each task and destroyed at the end of its turn.
            GameObject* live = GameObject::Instantiate(*loader.LoadTemplate(file));
            const auto* spots = live->GetComponent<TaskButtonsLocations>();
            ASSERT_NE(spots, nullptr);
            Engine::Vector2 at;
            ASSERT_TRUE(spots->TryGetTaskButtonPosition(id, at));
            DefaultTaskContainer* container = nullptr;
            ASSERT_TRUE(live->GetComponent<LocationBehaviour>()->TryGetTask(id, container));
            const Engine::Vector3 object = container->GetGameObject()->GetTransform()->Position();
            // The spot shares the object's x, and its y has to be greater. The distance between
            // them is left free.
            EXPECT_FLOAT_EQ(at.x, object.x);
            EXPECT_GT(at.y, object.y);
            GameObject::DestroyImmediate(live);
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
