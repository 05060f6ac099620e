/*
 * Puts a test in charge of everything a location asks the scene for. The fixture installs one
 * shared fake as the scene's services, and a test then changes that fake's fields directly, with
 * the change seen at the next question. Containers and locations are built as real objects and
 * components, with their private-looking lists filled by hand. What is installed is reached
 * globally, so the fixture takes it out again when the test ends.
 */
#pragma once

// The farm scene's test bench: the effect runtime with tweens on the manual clock, fake location services
// (the scene's locations, location data, progress and camera zoom), and builders of task containers with
// named states and of locations holding them.

#include "farm/scene/containers/DefaultTaskContainer.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/EffectTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using TilloraShared::Objects::StateData;

class FakeSceneServices final : public ILocationSceneServices {
public:
    bool hasList = true;
    bool hasPlayer = true;
    std::vector<LocationBehaviour*> locations;
    std::map<std::string, LocationDataPtr> data;
    std::string currentLocation;
    std::set<std::string> completed;
    // Available, not completed.
    std::set<std::string> offered;
    std::map<std::string, StateData> saved;
    // The zoom at which a location with the default band is shown and not faded.
    float zoom = 2.2f;
    int cameraEvents = 0;
    // The player's task-status version (none: unknown); the progress questions asked.
    std::optional<std::uint64_t> version;
    // Mutable because the questions are asked through const methods. A test can read it before and
    // after a step to see whether progress was asked for again.
    mutable int progressQuestions = 0;

    bool HasLocationList() const override { return hasList; }
    std::vector<LocationBehaviour*> SceneLocations() const override { return locations; }
    // Gives null for an id that was never added, which is how a test plays a location without
    // data.
    LocationDataPtr GetLocationDataById(const std::string& id) const override {
        const auto it = data.find(id);
        return it == data.end() ? nullptr : it->second;
    }
    bool HasPlayer() const override { return hasPlayer; }
    std::string CurrentLocationId(const std::string&) const override {
        ++progressQuestions;
        return currentLocation;
    }
    // The farm is ignored and the names come from one set, so a test cannot give the same task
    // different answers on two farms here.
    bool IsTaskCompleted(const std::string& task, const std::string&) const override {
        ++progressQuestions;
        return completed.contains(task);
    }
    // Reads the same set as IsTaskCompleted but is left out of the question count.
    bool IsCurrentFarmTaskCompleted(const std::string& task) const override { return completed.contains(task); }
    bool IsTaskOffered(const std::string& task, const std::string&) const override {
        ++progressQuestions;
        return offered.contains(task);
    }
    std::optional<std::uint64_t> TaskStatusesVersion() const override { return version; }
    std::optional<StateData> SavedState(const std::string& objId) const override {
        const auto it = saved.find(objId);
        return it == saved.end() ? std::nullopt : std::optional<StateData>(it->second);
    }
    float CurrentZoom() const override { return zoom; }
    void ForceCallUpdateCamEvent() override { ++cameraEvents; }

    // The same id serves as the map's key and as the data's own id, so the two cannot drift apart.
    // Adding an id again replaces its earlier data.
    void AddData(const std::string& id, std::int32_t order) {
        auto location = std::make_shared<LocationData_SO>();
        location->_locationId = id;
        location->_locationOrderNumber = order;
        location->_farmType = "Venice";
        data[id] = location;
    }
};

// Counts its notices.
class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

class SceneTest : public Effects::Testing::EffectTest {
protected:
    // The shared members below already exist when this body runs, so the installed services and
    // the test's own pointers are the same objects. Setting the degraded flag later therefore
    // reaches the running effects.
    SceneTest() {
        ILocationSceneServices::Install(scene);
        effectServices->degradedMode = degraded;
        Effects::EffectEnvironment::Install(effectServices);
    }
    // Without this the next test would start with this one's services. The animation list is
    // cleared too, though it is the single tests that install it.
    ~SceneTest() override {
        ILocationSceneServices::Install(nullptr);
        Effects::EffectEnvironment::Install(nullptr);
        ITaskAnimationList::Install(nullptr);
    }

    // A container with states named "<name>: 0", "<name>: 1", ... under a "graphics" root of sprites.
    DefaultTaskContainer* Container(const std::string& name, const std::string& id, int states,
                                    Engine::GameObject* parent = nullptr) {
        // The id is the task's name and need not be unique: two containers with one id stand for
        // two objects of the same task.
        auto* go = Engine::GameObject::Create(name, parent);
        auto* container = go->AddComponent<DefaultTaskContainer>();
        container->_id = id;
        auto* graphics = Engine::GameObject::Create("graphics", go);
        container->SetGraphicsRoot(graphics);
        // With 0 states the container still gets its graphics root but an empty list, which is the
        // case of an object with nothing to show. The number in each object's name equals its
        // index, so a label tells which state is current.
        for (int i = 0; i < states; ++i) {
            auto* state = Engine::GameObject::Create(name + ": " + std::to_string(i), graphics);
            state->AddComponent<Engine::SpriteRenderer>();
            container->_states.emplace_back(state->AddComponent<TaskItemAnimBehaviour>());
        }
        return container;
    }

    LocationBehaviour* Location(const std::string& id) {
        auto* go = Engine::GameObject::Create(id);
        auto* location = go->AddComponent<LocationBehaviour>();
        location->_id = id;
        // Dependencies are looked up through this list, so a location left out of it could not be
        // reached by its id. The list holds plain pointers and owns nothing.
        scene->locations.push_back(location);
        return location;
    }

    std::size_t CountLog(Engine::LogType type, std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : log->Lines()) {
            // Counts lines and not occurrences: a line that holds the text twice adds 1. The
            // comparison of type and text is evaluated before the choice of 1 or 0.
            n += line.type == type && line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<FakeSceneServices> scene = std::make_shared<FakeSceneServices>();
    std::shared_ptr<Effects::Testing::FlagDegradedMode> degraded =
        std::make_shared<Effects::Testing::FlagDegradedMode>();
    std::shared_ptr<Effects::EffectServices> effectServices = std::make_shared<Effects::EffectServices>();
};

} // namespace Corvella::Tillora::Testing
