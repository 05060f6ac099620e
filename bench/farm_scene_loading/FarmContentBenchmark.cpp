// A first load of the built-in Venice farm from its files, as the game loads it: a fresh addressable asset
// system over the resources folder with the built-in farms' catalogue, scene templates built by the layout
// loader with every farm scene component, the tasks file read with its scripts, the locations instanced
// under the farm; frames stepped without waiting, the whole load measured (reading, building, instancing).

#include "farm/loading/AddressableFarmAssets.h"
#include "farm/loading/FarmLoadOperation.h"
#include "farm/scene/loading/FarmSceneLayouts.h"

#include "farm/controller/IFarmController.h"
#include "farm/data/FarmDataReader.h"

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"

#include "framework/logging/NullLogger.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Loads the built-in farm from disk again and again, with a new asset system each time so that
// nothing that system holds is carried over. World keeps what may be shared between loads: the
// runtime, the registered layouts, the parent objects and the farm's data, read once up front.
// LoadOnce builds the asset system, starts a load, drives asset updates and engine frames until it
// completes, then removes the farm. A load that fails stops the benchmark with an exception.
const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};

class Host final : public Engine::Behaviour {};

class FarmController final : public Engine::Behaviour, public IFarmController {
public:
    FarmController() = default;
    // Passes on only the base part, as the class has no fields of its own; a field added later
    // would have to be copied here.
    FarmController(const FarmController& other) : Engine::Behaviour(other) {}
    Engine::GameObject* LocationsParent() const override { return GetGameObject()->FindChild("Locations"); }
    std::shared_ptr<IFarmLoadResult> LoadResult() const override { return nullptr; }
    void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>&) override {}
};

struct World {
    World() {
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("farm_scene_loading"));
        // Tweens are installed on a running runtime and, in the destructor, uninstalled only after
        // its shutdown, so objects that go down with the runtime can still reach them.
        Engine::EngineTweens::Install(*runtime);
        // Registered once; the same layout loader is then handed to every new asset system.
        FarmSceneLayouts::Register(*layouts);
        host = Engine::GameObject::Create("host")->AddComponent<Host>();
        parent = Engine::GameObject::Create("farms");
        // The load is told that the current task is in "Square", so that id has to name a location
        // of this farm.
        services.CurrentTaskLocation = [](const std::string&) { return std::string("Square"); };
        services.IsFarmCompleted = [](const std::string&) { return false; };
        services.FarmParentTransform = [this] { return parent; };
        services.ProcessorCount = 8;
        FarmDataReader reader(FarmDataReader::FromFolder(Resources / FarmDataReader::BuiltInFolder),
                              Logging::NullLogger::Instance());
        venice = reader.ReadFarmDataSet()->Farms().at(0);
    }
    ~World() {
        runtime->Shutdown();
        Engine::EngineTweens::Uninstall();
    }

    // One whole load over a fresh asset system; the farm's objects go at the end.
    void LoadOnce() {
        auto options = Engine::AddressablesOptions{Resources, runtime->Options().temporaryCachePath / "downloads",
                                                   Resources / FarmDataReader::BuiltInFolder};
        auto addressables = std::make_shared<Engine::AddressableAssets>(options);
        // Loaders are registered before the catalogue is read and before any load starts. The
        // callback adds the controller to the farm scene only; other templates pass through
        // unchanged.
        AddressableFarmAssets::RegisterLoaders(*addressables, layouts, Logging::NullLogger::Instance(),
                                               [](Engine::GameObject& made, const std::string& key) {
                                                   if (key == "farms/Venice/scene") {
                                                       made.AddComponent<FarmController>();
                                                   }
                                               });
        addressables->LoadCatalog(Resources / FarmDataReader::BuiltInFolder /
                                  AddressableFarmAssets::BuiltInCatalogFile);
        // The lambda holds the asset system by shared pointer, so it lives at least as long as the
        // farm assets that call it.
        services.Assets = std::make_shared<AddressableFarmAssets>(
            [addressables]() -> Engine::AddressableAssets& { return *addressables; });
        auto op =
            std::make_shared<FarmLoadOperation>(&services, host, false, venice, nullptr, nullptr, CancellationToken());
        op->Start(nullptr);
        // Assets are updated ahead of the frame, so a load finished there can be picked up in the
        // same turn. The limit of 200 frames, 3.2 seconds of game time, turns a load that hangs
        // into the error below.
        for (int frame = 0; frame < 200 && !op->Completion().IsCompleted(); ++frame) {
            addressables->Update();
            runtime->RunFrame(0.016f);
        }
        // Without this check a load that failed early would count as a very fast one. A load that
        // succeeds with no locations is refused as well.
        if (!op->Completion().IsCompletedSuccessfully() || op->Locations().empty()) {
            throw std::runtime_error("the built-in farm did not load");
        }
        // This clean-up is inside the measured time, as LoadOnce is timed as a whole.
        Engine::Object::DestroyImmediate(op->FarmGo());
        runtime->RunFrame(0.016f);
        // Drops the assets and the reference their lambda holds, so the asset system can go when
        // this call returns.
        services.Assets.reset();
    }

    // Declared first, so it is in place before the runtime starts and is the last member to be
    // destroyed, which also covers log output during shutdown.
    Engine::LogHandlerScope console{std::make_shared<Bench::SilentConsole>()};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::shared_ptr<Engine::UI::UILayoutLoader> layouts = std::make_shared<Engine::UI::UILayoutLoader>();
    Host* host = nullptr;
    Engine::GameObject* parent = nullptr;
    FarmLoadServices services;
    FarmDataPtr venice;
};

void BM_FirstLoadOfTheBuiltInFarmFromItsFiles(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.LoadOnce();
    }
}
BENCHMARK(BM_FirstLoadOfTheBuiltInFarmFromItsFiles)->Unit(benchmark::kMillisecond);

} // namespace
