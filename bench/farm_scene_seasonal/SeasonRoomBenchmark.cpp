// Entering a seasonal room that is held in memory, the room scene's part: the room object shown again (its
// enable: the HUD, the info button, the task on offer) and the room's set-up (the current location, the
// switch buttons, the next task with its price, hint spot and progress), on a room of two locations and
// five tasks with two of them done. Goal: under 2 ms of game logic.

#include "farm/scene/seasonal/SeasonalTestSupport.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// Sets up one seasonal room in memory and times showing it again. The constructor builds the
// runtime, a player with some tasks done, the fake services and the room's objects, then enters
// the room once, so the measured passes find it already set up. Each pass hides the room off the
// clock, then activates it and prepares its tasks, in the same order as the first entry.
struct HeldRoom {
    HeldRoom() {
        Engine::EngineRuntimeOptions options;
        options.clock = std::make_shared<ManualClock>(TestNow());
        options.random = std::make_shared<SeededRandom>(7);
        const auto folder = std::filesystem::temp_directory_path() / "i59a-bench-season-room";
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);

        // The profile is initialised from its record before any farm or task status is written to
        // it.
        profile.profile->Initialize(profile.record);
        Player& player = *profile.profile;
        player.SetCurrentFarm("SpringGarden");
        farm->player = &player;
        farm->AddTask("Greenhouse", "fix_glass", 2);
        farm->AddTask("Greenhouse", "plant_tulips", 2);
        farm->AddTask("Greenhouse", "sweep_greenhouse", 1);
        farm->AddTask("Pond", "clear_pond", 2);
        farm->AddTask("Pond", "build_bridge", 3);
        for (const char* done : {"fix_glass", "plant_tulips"}) {
            player.AddTaskStatus("Greenhouse", done, 100, "SpringGarden");
            player.SetTaskDone("Greenhouse", done, "SpringGarden");
        }
        // The third task has a status but is not set done, so the room has an open task to offer,
        // with the two at the Pond still to come.
        player.AddTaskStatus("Greenhouse", "sweep_greenhouse", 100, "SpringGarden");
        rooms->rooms = {std::make_shared<FakeRoom>()};

        auto services = std::make_shared<SeasonRoomServices>();
        services->PlayerProfile = [this] { return profile.profile.get(); };
        services->Rooms = rooms;
        services->InSeasonRoom = [] { return true; };
        services->Hud = [this] { return &hud; };
        services->Segments = [] { return std::vector<std::int32_t>{71}; };
        // Answers every request with the same spot and returns true, so the path for a hint that
        // was found is the one measured.
        services->HintSpot = [](const std::string&, Engine::Vector2& position, bool& moveCamera) {
            position = {1.0f, 2.0f};
            moveCamera = true;
            return true;
        };
        // Drops the callback, so nothing the room delays is run, neither during a pass nor between
        // passes.
        services->CallAfter = [](float, std::function<void()>) {};
        room = Engine::GameObject::Create("SpringGardenRoom");
        // Inactive while the controller is added and its fields are filled, so its enable step
        // first runs at SetActive(true), when Setup has already given it the farm and the
        // services.
        room->SetActive(false);
        controller = room->AddComponent<SeasonRoomController>();
        Engine::GameObject* hint = Engine::GameObject::Create("Hint", room);
        controller->_hintTaskButtonGO.Reset(hint);
        controller->_hintItemsParent.Reset(Engine::GameObject::Create("HintItems", room));
        // Five shovel objects, more than the highest number given to a task above, 3.
        for (int i = 0; i < 5; ++i) {
            controller->_showels.emplace_back(Engine::GameObject::Create("Shovel", hint));
        }
        controller->Setup(farm, services);
        room->SetActive(true);
        controller->InitSeasonRoomTasks();
    }

    // Declared first and so destroyed last, after the fixtures below. The service lambdas hold
    // this, so the object must stay where it was built.
    std::unique_ptr<Engine::EngineRuntime> runtime;
    ProfileFixture profile;
    std::shared_ptr<FakeRoomFarm> farm = std::make_shared<FakeRoomFarm>();
    std::shared_ptr<FakeRooms> rooms = std::make_shared<FakeRooms>();
    FakeHud hud;
    Engine::GameObject* room = nullptr;
    SeasonRoomController* controller = nullptr;
};

// Built on the first call and kept, so repeated runs of the benchmark enter the same room.
HeldRoom& Room() {
    static HeldRoom room;
    return room;
}

void BM_EnterHeldRoom(benchmark::State& state) {
    HeldRoom& held = Room();
    for (auto _ : state) {
        // Hiding has to happen before every pass, as activating a room that is already active
        // would not enable it again; it is kept out of the time.
        state.PauseTiming();
        held.room->SetActive(false);
        state.ResumeTiming();
        held.room->SetActive(true);
        held.controller->InitSeasonRoomTasks();
    }
    // Read once after the loop, so it shows the state left by the last pass and is not an average.
    state.counters["price"] = held.controller->NextTaskShovels();
}
BENCHMARK(BM_EnterHeldRoom)->Unit(benchmark::kMicrosecond);

} // namespace
