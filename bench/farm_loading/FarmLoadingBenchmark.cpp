// A first farm load from content already cached (every asset answers on the next frame): the built-in Venice
// farm and a generated farm of 20 locations, frames stepped without waiting, the whole load measured; and one
// frame of the load's scheduling while 20 locations wait for their turn (their asset loads never end).

#include "farm/loading/FarmLoadOperation.h"

#include "farm/data/FarmDataReader.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/logging/NullLogger.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

class Host final : public Engine::Behaviour {};

// LocationsParent depends on the "Locations" child that CachedAssets::Prefab puts under each scene
// template; the name must be the same in both places.
class FarmController final : public Engine::Behaviour, public IFarmController {
public:
    Engine::GameObject* LocationsParent() const override { return GetGameObject()->FindChild("Locations"); }
    std::shared_ptr<IFarmLoadResult> LoadResult() const override { return nullptr; }
    void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>&) override {}
};

class Location final : public Engine::Behaviour, public ILocationBehaviour {
public:
    explicit Location(std::string id) : id_(std::move(id)) {}
    Location(const Location&) = default;
    std::string Id() const override { return id_; }
    bool IsAlive() const override { return true; }
    bool ContainsItem(const std::string&) const override { return false; }
    void SetState(const TilloraShared::Objects::StateData&, bool, bool, std::shared_ptr<ICompletionAware>,
                  float) override {}
    void SetState(std::int32_t, const std::string&) override {}
    void ResetAllStatesUnsafe() override {}
    LocationDataPtr LocationData() const override { return data_; }
    void SetLocationData(LocationDataPtr data) override { data_ = std::move(data); }

private:
    std::string id_;
    LocationDataPtr data_;
};

// Every load ends on the next frame (or never, for keys starting with "never").
class CachedAssets final : public IFarmAssets {
public:
    TemplateHandle LoadTemplateAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::shared_ptr<const Engine::PrefabAsset>>>();
        // The result is stored before the state is queued, so it is already there when Step marks
        // the load as finished.
        state->result = Prefab(asset.RuntimeKey());
        Queue(asset.RuntimeKey(), state);
        return TemplateHandle(state);
    }
    TasksHandle LoadTasksAsync(const Engine::AssetReference&) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::shared_ptr<const TaskCollection_SO>>>();
        // An empty collection: reading tasks is not part of this measurement.
        state->result = std::make_shared<TaskCollection_SO>();
        Queue("tasks", state);
        return TasksHandle(state);
    }
    SizeHandle GetDownloadSizeAsync(const Engine::AssetReference&) override { return {}; }
    DownloadHandle DownloadDependenciesAsync(const Engine::AssetReference&) override { return {}; }
    // Only marks the handle invalid. The prefab stays in prefabs_, so a later load of the same key
    // gets it again without building it.
    void Release(const std::shared_ptr<Engine::OperationState>& handle) override {
        if (handle)
            handle->valid = false;
    }
    void Step() {
        // The list is taken out before anything finishes. A load requested while Finish runs lands
        // in the new list, waits for the next frame, and cannot disturb the loop over the current
        // one.
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& state : due)
            state->Finish(Engine::AsyncOperationStatus::Succeeded);
    }

private:
    void Queue(const std::string& key, std::shared_ptr<Engine::OperationState> state) {
        // A "never" key is not queued, so nobody finishes its state and the load stays pending for
        // good.
        if (key.rfind("never", 0) != 0)
            pending_.push_back(std::move(state));
    }
    std::shared_ptr<const Engine::PrefabAsset> Prefab(const std::string& key) {
        // Creates an empty entry on first use and fills it below, so each key has one template for
        // the life of this object.
        auto& prefab = prefabs_[key];
        if (!prefab) {
            Engine::GameObject* made = Engine::GameObject::CreateTemplate(key);
            // The key alone decides the kind: "farm/Big/scene" becomes a farm root with its
            // controller, "farm/Big/L3" a location whose id is that whole key.
            if (key.find("scene") != std::string::npos) {
                Engine::GameObject::Create("Locations", made);
                made->AddComponent<FarmController>();
            } else {
                made->AddComponent<Location>(key);
            }
            prefab = std::make_shared<Engine::PrefabAsset>(key, made);
        }
        return prefab;
    }
    std::vector<std::shared_ptr<Engine::OperationState>> pending_;
    std::map<std::string, std::shared_ptr<const Engine::PrefabAsset>> prefabs_;
};

struct World {
    World() {
        Engine::EngineRuntimeOptions options;
        // A manual clock and a fixed seed keep real time and chance out of the runs.
        options.clock = std::make_shared<ManualClock>();
        options.random = std::make_shared<SeededRandom>(7);
        const auto root = std::filesystem::temp_directory_path() / "tillora_bench_farm_loading";
        options.persistentDataPath = root / "data";
        options.temporaryCachePath = root / "cache";
        options.streamingAssetsPath = root / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        // EarlyUpdate comes before the frame's later phases, so loads from the previous frame are
        // finished by the time those run. The callback holds this, which is why the destructor
        // disposes the subscription first.
        stepper = runtime->AddFrameSystem(Engine::FramePhase::EarlyUpdate, [this] { assets->Step(); });
        host = Engine::GameObject::Create("host")->AddComponent<Host>();
        parent = Engine::GameObject::Create("farms");
        // Reads the member at each call, so a caller can set current after construction, as long
        // as it does so before Start.
        services.CurrentTaskLocation = [this](const std::string&) { return current; };
        services.IsFarmCompleted = [](const std::string&) { return false; };
        services.FarmParentTransform = [this] { return parent; };
        services.Assets = assets;
        services.ProcessorCount = 8;
    }
    ~World() {
        stepper.Dispose();
        runtime->Shutdown();
    }
    std::shared_ptr<FarmLoadOperation> Start(const FarmDataPtr& farm) {
        auto op =
            std::make_shared<FarmLoadOperation>(&services, host, false, farm, nullptr, nullptr, CancellationToken());
        op->Start(nullptr);
        return op;
    }

    std::shared_ptr<CachedAssets> assets = std::make_shared<CachedAssets>();
    std::unique_ptr<Engine::EngineRuntime> runtime;
    EventSubscription stepper;
    Host* host = nullptr;
    Engine::GameObject* parent = nullptr;
    FarmLoadServices services;
    std::string current;
};

// Location ids are L0, L1 and so on whatever the prefix; the prefix only shapes the asset keys.
// With "never/L" the locations hang while the scene, whose key is fixed, still loads.
FarmDataPtr Generated(int locations, const std::string& prefix) {
    auto farm = std::make_shared<FarmData_SO>();
    farm->_farmStringType = "Big";
    farm->_farmAsset = Engine::AssetReference("farm/Big/scene");
    for (int i = 0; i < locations; ++i) {
        auto location = std::make_shared<LocationData_SO>();
        location->_locationId = "L" + std::to_string(i);
        location->_locationAsset = Engine::AssetReference(prefix + std::to_string(i));
        farm->_locationsDataList.push_back(location);
    }
    return farm;
}

FarmDataPtr BuiltInVenice() {
    FarmDataReader reader(FarmDataReader::FromFolder(std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms"),
                          std::make_shared<Logging::NullLogger>());
    return reader.ReadFarmDataSet()->Farms().at(0);
}

// The World outlives the iterations, so templates are built during the first load and reused by
// the following ones. Farms passed here must not use "never" keys: the frame loop has no limit and
// would not end.
void RunLoad(benchmark::State& state, const FarmDataPtr& farm, const std::string& current) {
    World world;
    world.current = current;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto op = world.Start(farm);
        while (!op->Completion().IsCompleted()) {
            world.runtime->RunFrame(0.016f);
            ++frames;
        }
        benchmark::DoNotOptimize(op->Locations().size());
        // Tearing the farm down, and the extra frame after it, stay off the clock and out of the
        // frame count, and the next load starts without the old farm.
        state.PauseTiming();
        Engine::Object::Destroy(op->FarmGo());
        world.runtime->RunFrame(0.016f);
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iterations: 60 frames over 10 loads are shown as 6.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_FirstLoadBuiltInFarm(benchmark::State& state) {
    const auto farm = BuiltInVenice();
    // The player's current location is the farm's last one, as it is in the generated farm, where
    // L19 closes the list of twenty.
    RunLoad(state, farm, farm->LocationsDataList().back()->LocationId());
}
BENCHMARK(BM_FirstLoadBuiltInFarm)->Unit(benchmark::kMillisecond);

void BM_FirstLoadTwentyLocations(benchmark::State& state) {
    RunLoad(state, Generated(20, "farm/Big/L"), "L19");
}
BENCHMARK(BM_FirstLoadTwentyLocations)->Unit(benchmark::kMillisecond);

// One frame while 20 locations wait: 5 asset loads run (and never end), 15 check the batch limit.
void BM_SchedulingFrameTwentyPending(benchmark::State& state) {
    World world;
    world.current = "L19";
    const auto op = world.Start(Generated(20, "never/L"));
    // Untimed warm-up: the scene load finishes and the location loads reach their waiting state
    // before the first measured frame.
    for (int i = 0; i < 40; ++i)
        world.runtime->RunFrame(0.016f);
    for (auto _ : state) {
        // A zero time step lets the scheduling run again and again without moving game time
        // forward.
        world.runtime->RunFrame(0.0f);
    }
    benchmark::DoNotOptimize(op->ProgressValue());
}
BENCHMARK(BM_SchedulingFrameTwentyPending)->Unit(benchmark::kMicrosecond);

} // namespace
