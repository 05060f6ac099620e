/*
 * Simulates farm loads frame by frame. A call to the fake asset system only queues an entry; the
 * fixture's EarlyUpdate system calls Step, which counts entries down and finishes them, so no
 * request ends until a test runs frames. Finished templates are built in memory, and their
 * location components write to a journal shared with the fixture. A test sets plans and fixture
 * fields, starts a load, runs frames up to a limit and compares what was recorded. The loader
 * fixture puts a FarmLoader and two farms on the same services.
 */
#pragma once

// Farm loading over a running engine and an asset system stepped once per frame: every asset key has a plan
// (frames until it ends, how it ends, what its template carries), requests and releases are recorded, and the
// farm and location templates carry small farm controller and location components that note when they are
// made.

#include "backend/data/IDataProvider.h"
#include "farm/loading/FarmLoadOperation.h"
#include "farm/loading/FarmLoader.h"

#include "platform/engine/EngineTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Where created objects note themselves: "<name>@<frame>".
using CreationJournal = std::shared_ptr<std::vector<std::string>>;

class FakeFarmController final : public Engine::Behaviour, public IFarmController {
public:
    // The child is found by name, so this name has to match the one Prefab gives the child of a
    // farm template.
    Engine::GameObject* LocationsParent() const override { return GetGameObject()->FindChild("Locations"); }
    std::shared_ptr<IFarmLoadResult> LoadResult() const override { return result; }
    void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& r) override {
        ++updates;
        result = r;
    }
    std::shared_ptr<IFarmLoadResult> result;
    int updates = 0;
};

class FakeLocationComponent final : public Engine::Behaviour, public ILocationBehaviour {
public:
    FakeLocationComponent(std::string id, CreationJournal journal) : id_(std::move(id)), journal_(std::move(journal)) {}
    // A copy shares the journal pointer, so a component copied from a template notes itself in the
    // list the fixture reads.
    FakeLocationComponent(const FakeLocationComponent&) = default;

    std::string Id() const override { return id_; }
    bool IsAlive() const override { return true; }
    bool ContainsItem(const std::string&) const override { return false; }
    void SetState(const TilloraShared::Objects::StateData&, bool, bool, std::shared_ptr<ICompletionAware>,
                  float) override {}
    void SetState(std::int32_t, const std::string&) override {}
    void ResetAllStatesUnsafe() override { ++resets; }
    LocationDataPtr LocationData() const override { return data_; }
    void SetLocationData(LocationDataPtr data) override { data_ = std::move(data); }

    int resets = 0;

protected:
    // Notes the frame in which the engine wakes the component: id "L2" woken in frame 14 gives
    // "L2@14".
    void Awake() override { journal_->push_back(id_ + "@" + std::to_string(Engine::Time::FrameCount())); }

private:
    std::string id_;
    CreationJournal journal_;
    LocationDataPtr data_;
};

class RoutineHost final : public Engine::Behaviour {};

// Step checks never first, then invalid, then fail, so the first one set in that order decides.
// The defaults give a success at the first Step after the request.
struct AssetPlan {
    // Copied when the request is made, so a later change doesn't move the end of a running
    // request. 1 or less ends at the next Step.
    int frames = 1;
    bool fail = false;
    bool never = false;   // never ends
    bool invalid = false; // the handle becomes invalid instead of ending
    bool noTemplate = false;
    bool noLocation = false; // a template without the location component
    std::string error = "no bundle";
};

// Plans are looked up by the queued key. That is the bare asset key for templates and tasks, but
// "size:<key>" and "download:<key>" for the other two calls, so a failing download of "loc/L1" is
// planned under "download:loc/L1".
class SteppedFarmAssets final : public IFarmAssets {
public:
    explicit SteppedFarmAssets(CreationJournal journal) : journal_(std::move(journal)) {}

    TemplateHandle LoadTemplateAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::shared_ptr<const Engine::PrefabAsset>>>();
        const std::string key = asset.RuntimeKey();
        state->debugName = key;
        // The queue entry stores the state as its base type, so the closure carries the typed
        // pointer that can write result. A raw pointer is enough because the entry holds the
        // shared state as long as the closure. With noTemplate nothing is written and the
        // operation still succeeds.
        Add(key, state, [this, key, raw = state.get()] {
            if (!PlanOf(key).noTemplate)
                raw->result = Prefab(key);
        });
        return TemplateHandle(state);
    }
    TasksHandle LoadTasksAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::shared_ptr<const TaskCollection_SO>>>();
        state->debugName = asset.RuntimeKey();
        Add(asset.RuntimeKey(), state, [raw = state.get()] { raw->result = std::make_shared<TaskCollection_SO>(); });
        return TasksHandle(state);
    }
    SizeHandle GetDownloadSizeAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::int64_t>>();
        const std::string key = asset.RuntimeKey();
        sizeRequests.push_back(key);
        // The size is decided when the query ends, not when it is made, so a download finishing in
        // between already gives 0. Only the presence of the key in cached counts, not the stored
        // bool.
        Add("size:" + key, state, [this, key, raw = state.get()] { raw->result = cached.count(key) ? 0 : 100; });
        return SizeHandle(state);
    }
    DownloadHandle DownloadDependenciesAsync(const Engine::AssetReference& asset) override {
        auto state = std::make_shared<Engine::TypedOperationState<std::monostate>>();
        state->debugName = asset.RuntimeKey();
        downloads.push_back(asset.RuntimeKey());
        // Runs only when the download succeeds; after a failed or invalid one the key isn't marked
        // as cached.
        Add("download:" + asset.RuntimeKey(), state, [this, key = asset.RuntimeKey()] { cached[key] = true; });
        return DownloadHandle(state);
    }
    void Release(const std::shared_ptr<Engine::OperationState>& handle) override {
        // Only a valid handle is recorded, and it is invalidated at once, so a double release
        // leaves one entry. A null handle, or one its plan has already made invalid, leaves none.
        if (handle && handle->valid) {
            released.push_back(handle->debugName);
            handle->valid = false;
        }
    }

    // Ends what is due; counts the location loads running.
    void Step() {
        ++frame;
        int running = 0;
        for (auto it = pending_.begin(); it != pending_.end();) {
            const AssetPlan& plan = PlanOf(it->key);
            // A never entry skips the countdown and rests at 0.5. With frames = 3 the first Step
            // leaves 2 (progress 0.33), the second leaves 1 (0.67), and the third reaches 0 and
            // goes on to the ending below.
            if (plan.never || --it->remaining > 0) {
                it->state->percent = plan.never ? 0.5f : 1.0f - static_cast<float>(it->remaining) / plan.frames;
                // Matches "loc/..." and "locd/..." but not "size:loc/..." or "download:loc/...".
                // Entries that end in this step aren't counted, so locations on the default
                // one-frame plan don't raise maxRunning; a test of parallel loads has to give them
                // at least 2 frames.
                running += it->key.rfind("loc", 0) == 0 ? 1 : 0;
                ++it;
                continue;
            }
            if (plan.invalid) {
                // There is no Finish here: the operation neither succeeds nor fails, and waiting
                // code has to notice the lost handle by itself.
                it->state->valid = false;
            } else if (plan.fail) {
                it->state->Finish(Engine::AsyncOperationStatus::Failed,
                                  std::make_exception_ptr(InvalidOperationException(plan.error)));
            } else {
                it->fill();
                it->state->Finish(Engine::AsyncOperationStatus::Succeeded);
            }
            it = pending_.erase(it);
        }
        maxRunning = std::max(maxRunning, running);
    }

    // Unplanned keys share one static default. For the others the reference points into plans, and
    // Step asks again each time, so a test can still turn a pending request into a failure between
    // frames.
    const AssetPlan& PlanOf(const std::string& key) const {
        static const AssetPlan normal;
        const auto it = plans.find(key);
        return it == plans.end() ? normal : it->second;
    }
    // Keys requested, "<key>@<frame>", in order.
    std::vector<std::string> Requests(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : requests) {
            if (r.rfind(prefix, 0) == 0)
                out.push_back(r);
        }
        return out;
    }

    std::map<std::string, AssetPlan> plans;
    std::map<std::string, bool> cached;
    std::vector<std::string> requests;
    std::vector<std::string> sizeRequests;
    std::vector<std::string> downloads;
    std::vector<std::string> released;
    int maxRunning = 0;
    int frame = 0;

private:
    struct Pending {
        std::string key;
        std::shared_ptr<Engine::OperationState> state;
        int remaining;
        std::function<void()> fill;
    };
    void Add(const std::string& key, std::shared_ptr<Engine::OperationState> state, std::function<void()> fill) {
        requests.push_back(key + "@" + std::to_string(Engine::Time::FrameCount()));
        pending_.push_back({key, std::move(state), PlanOf(key).frames, std::move(fill)});
    }
    // Builds the template at the first successful load and keeps it, so repeated loads of a key
    // give the same asset. noLocation is read only during that build; setting it afterwards has no
    // effect on the key.
    std::shared_ptr<const Engine::PrefabAsset> Prefab(const std::string& key) {
        auto& prefab = prefabs_[key];
        if (!prefab) {
            Engine::GameObject* made = Engine::GameObject::CreateTemplate(key);
            if (key.rfind("farm", 0) == 0) {
                Engine::GameObject::Create("Locations", made);
                made->AddComponent<FakeFarmController>();
            } else if (!PlanOf(key).noLocation) {
                // "loc/<id>" or "locd/<id>": the object carries the id.
                made->AddComponent<FakeLocationComponent>(key.substr(key.find('/') + 1), journal_);
            }
            prefab = std::make_shared<Engine::PrefabAsset>(key, made);
        }
        return prefab;
    }

    CreationJournal journal_;
    std::vector<Pending> pending_;
    std::map<std::string, std::shared_ptr<const Engine::PrefabAsset>> prefabs_;
};

// Locations "L0".."L<n-1>" with assets "loc/L<i>", degraded entries "locd/L<i>" (those listed in
// `degradedMissing` are none).
inline FarmDataPtr MakeFarm(const std::string& id, int locations, int degraded = 0,
                            std::vector<int> degradedMissing = {}) {
    // Location keys don't contain the farm id. Two farms made here share "loc/L0" with its plan,
    // cached flag and prefab, while "farm/<id>" and "tasks/<id>" stay separate.
    auto farm = std::make_shared<FarmData_SO>();
    farm->_farmStringType = id;
    farm->_farmAsset = Engine::AssetReference("farm/" + id);
    farm->_tasksAsset = Engine::AssetReference("tasks/" + id);
    for (int i = 0; i < locations; ++i) {
        auto location = std::make_shared<LocationData_SO>();
        location->_locationId = "L" + std::to_string(i);
        location->_displayName = "Location " + std::to_string(i);
        location->_locationAsset = Engine::AssetReference("loc/L" + std::to_string(i));
        location->_locationOrderNumber = LocationData_SO::NoScriptsOrderNumber;
        location->_farmType = id;
        farm->_locationsDataList.push_back(location);
    }
    for (int i = 0; i < degraded; ++i) {
        if (std::find(degradedMissing.begin(), degradedMissing.end(), i) != degradedMissing.end()) {
            // The null keeps the place, so index i means the same location in both lists: 3
            // locations, 2 degraded and {0} missing give null, then "locd/L1".
            farm->_degradedLocationsDataList.push_back(nullptr);
            continue;
        }
        // Copies the full entry and changes only the asset, so id, name and order number stay
        // equal. at() throws std::out_of_range if i has no full location to copy.
        auto location = std::make_shared<LocationData_SO>(*farm->_locationsDataList.at(static_cast<std::size_t>(i)));
        location->_locationAsset = Engine::AssetReference("locd/L" + std::to_string(i));
        farm->_degradedLocationsDataList.push_back(location);
    }
    return farm;
}

class RecordingProgress final : public FloatProgress {
public:
    void Report(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// The service closures read currentLocation, farmCompleted and farmRoot when they are called, so a
// test may change these fields after construction and the next query sees the new value.
class FarmLoadingTest : public Engine::Testing::EngineTest {
protected:
    FarmLoadingTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        stepper = runtime->AddFrameSystem(Engine::FramePhase::EarlyUpdate, [this] { assets->Step(); });
        host = Engine::GameObject::Create("host")->AddComponent<RoutineHost>();
        farmRoot = Engine::GameObject::Create("farms");
        services.CurrentTaskLocation = [this](const std::string&) { return currentLocation; };
        services.IsFarmCompleted = [this](const std::string&) { return farmCompleted; };
        services.FarmParentTransform = [this] { return farmRoot.Get(); };
        services.Assets = assets;
        TaskConversionServices conversion;
        conversion.Analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
        conversion.Logger = loggerFactory->CreateLogger("Conversion");
        services.Conversion = std::make_shared<TaskConversionModule>(std::move(conversion));
        services.Analytics = analytics;
        services.Logger = loggerFactory->CreateLogger("Farm");
        services.ProcessorCount = 8;
    }
    // Scene objects go while the assets that made them still exist.
    ~FarmLoadingTest() override { runtime->Shutdown(); }

    std::shared_ptr<FarmLoadOperation> StartLoad(const FarmDataPtr& farm,
                                                 const std::shared_ptr<IFarmLoadResult>& previous = nullptr,
                                                 bool degraded = false) {
        auto op = std::make_shared<FarmLoadOperation>(&services, host, degraded, farm, progress, nullptr,
                                                      CancellationToken());
        op->Start(previous);
        return op;
    }
    // Frames until the load ends (at most `limit`).
    void RunUntilDone(const std::shared_ptr<FarmLoadOperation>& op, int limit = 400, float seconds = 0.1f) {
        // Stops without a failure once limit is reached, so the caller has to check completion.
        // The defaults allow 400 frames of 0.1 s, 40 s in all.
        for (int i = 0; i < limit && !op->Completion().IsCompleted(); ++i)
            Frame(seconds);
    }
    std::vector<std::string> LocationIds(const IFarmLoadResult& result) const {
        std::vector<std::string> ids;
        for (const auto& l : result.Locations())
            ids.push_back(l->Id());
        return ids;
    }
    bool Logged(Logging::LogLevel level, const std::string& part) const {
        for (const auto& e : logs->Entries()) {
            if (e.Level == level && e.Message.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::shared_ptr<Logging::ILoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    CreationJournal journal = std::make_shared<std::vector<std::string>>();
    // Has to be declared after journal: members are initialised in declaration order, and this one
    // is built from it.
    std::shared_ptr<SteppedFarmAssets> assets = std::make_shared<SteppedFarmAssets>(journal);
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<RecordingProgress> progress = std::make_shared<RecordingProgress>();
    FarmLoadServices services;
    std::string currentLocation;
    bool farmCompleted = false;
    EventSubscription stepper;
    RoutineHost* host = nullptr;
    Engine::ObjectPtr<Engine::GameObject> farmRoot;
};

// A farm loader over the Venice (4 locations) and Villa (3) farms, its events written as text.
class NullRecords final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        tags.push_back(std::move(tag));
        return Task<std::any>::FromResult(std::any{});
    }
    std::vector<std::string> tags;
};

// Events read "start <id> <tag>" and "end <id> <tag>", the latter followed by " error" or "
// result" where there is one, so comparing the one list checks order, ids and outcome together.
class FarmLoaderTest : public FarmLoadingTest {
protected:
    FarmLoaderTest() {
        services.ConfigAccess = records;
        farms->_farms = {MakeFarm("Venice", 4), MakeFarm("Villa", 3)};
        loader = std::make_shared<FarmLoader>(
            shared, [] { return false; }, farms, host, clock);
        initiated = loader->LoadFarmInitiated.Subscribe([this](const LoadFarmInitiatedEventArgs& e) {
            events.push_back("start " + std::to_string(e.OperationId) + " " + e.Tag);
        });
        completed = loader->LoadFarmCompleted.Subscribe([this](const LoadFarmCompletedEventArgs& e) {
            events.push_back("end " + std::to_string(e.OperationId) + " " + e.Tag + (e.Error() ? " error" : "") +
                             (e.Result ? " result" : ""));
            // Sampled inside the handler, because a look after the event couldn't tell what a
            // subscriber sees at that moment.
            busyInHandler = loader->IsBusy();
        });
    }
    template <typename T> void RunUntil(const Task<T>& task, int limit = 400) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i)
            Frame();
    }

    std::shared_ptr<NullRecords> records = std::make_shared<NullRecords>();
    std::shared_ptr<FarmDataCollection_SO> farms = std::make_shared<FarmDataCollection_SO>();
    // Aliasing constructor with an empty owner: the pointer refers to services but neither owns
    // nor deletes it. Copies held by the loader are valid only as long as the fixture lives.
    std::shared_ptr<const FarmLoadServices> shared{std::shared_ptr<void>(), &services};
    std::shared_ptr<FarmLoader> loader;
    std::vector<std::string> events;
    bool busyInHandler = false;
    EventSubscription initiated;
    EventSubscription completed;
};

} // namespace Corvella::Tillora::Testing
