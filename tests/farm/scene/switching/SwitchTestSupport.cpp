// The switch controller's fixture and the fakes of SwitchTestSupport.h, compiled once for the folder's tests
// (test_farm_scene_switching_support).

#include "SwitchTestSupport.h"

namespace Corvella::Tillora::Testing {

// Builds the world around the switch controller: farm objects with load results, a loader that
// queues its loads, and the fixture that connects every service to a fake or a field. A load goes
// into the pending queue and leaves it through Complete, which creates the farm object and its
// result, or through Fail. The fixture's callbacks capture the fixture, so they follow later
// changes to its fields, and most of what is asked of them ends up in the shared journal. Make
// creates the controller over this, and StartOn also gives it a first farm.
SwitchedFarmController::~SwitchedFarmController() = default;
FakeLoadResult::~FakeLoadResult() = default;
FakeFarmLoader::~FakeFarmLoader() = default;
FakeLoadingScreen::~FakeLoadingScreen() = default;
FakePopups::~FakePopups() = default;
JournalGameManager::~JournalGameManager() = default;

// Creates a farm object under parent with its controller and one child location. For a farm
// "Venice" the object is named "farm:Venice" and the location id is "Venice/first". Null data is
// accepted and gives the id "?".
FakeLoadResult::FakeLoadResult(FarmDataPtr data, Engine::GameObject* parent, bool incomplete)
    : id_(data ? data->FarmStringType() : std::string("?")), data_(std::move(data)), incomplete_(incomplete) {
    Engine::GameObject* go = Engine::GameObject::Create("farm:" + id_, parent);
    go_.Reset(go);
    controller_.Reset(go->AddComponent<SwitchedFarmController>());
    Engine::GameObject* locationGo = Engine::GameObject::Create("location", go);
    // The location gets a journal of its own, so its lines do not mix with those the tests
    // compare.
    location_.Reset(
        locationGo->AddComponent<FakeLocationComponent>(id_ + "/first", std::make_shared<std::vector<std::string>>()));
    locations_.push_back(std::make_shared<SceneLocation>(location_.Get(), location_.Get()));
    tutorials_ = std::make_shared<Story::TutorialDataHolder>();
}

// The request is written down first, so refused and failing loads show up in the journal too. A
// busy loader is checked before failWith, which therefore stays in place for the next load that is
// let through.
Task<std::shared_ptr<IFarmLoadResult>> FakeFarmLoader::LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                                   std::shared_ptr<FloatProgress>,
                                                                                   Engine::GameObject* parent,
                                                                                   CancellationToken token) {
    journal_->push_back("load " + farmId);
    if (busy) {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromException(
            std::make_exception_ptr(InvalidOperationException("")));
    }
    if (failWith) {
        auto error = failWith;
        // Cleared on use, so one set error fails exactly one load.
        failWith = nullptr;
        return Task<std::shared_ptr<IFarmLoadResult>>::FromException(error);
    }
    pending.push_back({farmId, parent, TaskCompletionSource<std::shared_ptr<IFarmLoadResult>>(), token});
    // The task is taken before Complete, which removes the entry from the queue.
    auto task = pending.back().source.Task();
    // Complete ends the oldest entry, so this finishes the present load only when no earlier one
    // is still pending.
    if (immediate) {
        Complete();
    }
    return task;
}

Task<std::shared_ptr<IFarmLoadResult>>
FakeFarmLoader::LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult>, std::shared_ptr<FloatProgress>,
                                                      CancellationToken) {
    // A switch that asks for missing content gets a failed task, never a result.
    return Task<std::shared_ptr<IFarmLoadResult>>::FromException(
        std::make_exception_ptr(InvalidOperationException("not here")));
}

// Needs at least one pending load, as front on an empty deque is undefined. A farm id that is not
// in the data set leaves data null, and the result then carries the id "?".
std::shared_ptr<FakeLoadResult> FakeFarmLoader::Complete(bool incomplete) {
    // A copy, since pop_front destroys the entry; its source still completes the task handed out
    // earlier.
    Pending load = pending.front();
    pending.pop_front();
    FarmDataPtr data;
    for (const auto& farm : farms_->CombinedData()) {
        if (farm && farm->FarmStringType() == load.farmId) {
            data = farm;
        }
    }
    auto result = std::make_shared<FakeLoadResult>(data, load.parent, incomplete || incompleteNext);
    // Applies to one load only. It is the way to get an incomplete farm out of an immediate load,
    // where the test does not call Complete itself.
    incompleteNext = false;
    last = result;
    results.push_back(result);
    // Comes last, so that whoever reacts to the finished task already finds the load out of the
    // queue and the result in last and results.
    load.source.TrySetResult(std::shared_ptr<IFarmLoadResult>(result));
    return result;
}

// Needs a pending load, like Complete. The results and last stay as they were, so last still names
// the farm loaded before.
void FakeFarmLoader::Fail(std::exception_ptr error) {
    Pending load = pending.front();
    pending.pop_front();
    load.source.TrySetException(std::move(error));
}

// Reads the built-in farm data from the resources folder and connects the services. The callbacks
// return fields by way of this, so a test may set lastLevelWon or contentLimit after Make and the
// controller's next question gets the new value.
SwitchTest::SwitchTest() {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    logs = recorder;
    logger = factory->CreateLogger("Switch");
    FarmDataReader reader(
        FarmDataReader::FromFolder(std::filesystem::path(TILLORA_RESOURCES_DIR) / FarmDataReader::BuiltInFolder),
        Logging::NullLogger::Instance());
    farms = reader.ReadFarmDataSet();
    farmsRoot.Reset(Engine::GameObject::Create("Farms"));
    nextRoot.Reset(Engine::GameObject::Create("NextFarm"));
    loader = std::make_shared<FakeFarmLoader>(farms, journal);
    loader->defaultParent = farmsRoot.Get();
    services.Farms = farms;
    services.Loader = loader;
    services.Logger = logger;
    services.LoadingScreen = screen;
    services.Popups = popups;
    services.Messenger = messenger;
    services.Localization = std::make_shared<StandInLocalizationFeature>();
    services.EngineTime = [this] { return engineTime; };
    services.CurrentFarm = [this] { return currentFarm; };
    services.SetCurrentFarm = [this](const std::string& farm) { currentFarm = farm; };
    services.MarkFarmVisited = [this](const std::string& farm) { visited.push_back(farm); };
    services.IsFarmCompleted = [this](const std::string& farm) { return completedFarms.contains(farm); };
    services.LastLevelWon = [this] { return lastLevelWon; };
    services.DidUserWatchTutorial = [this](const std::string& name) { return watched.contains(name); };
    // Indexing the map adds an entry of 0 for a farm without a set count.
    services.CompletedTasksCountForFarm = [this](const std::string& farm) { return completedTasks[farm]; };
    services.ContentLimitFarm = [this] { return contentLimit; };
    services.HasContentLeft = [this] { return contentLeft; };
    // The fallback is returned only when the key is absent; a key stored with an empty value gives
    // that empty value.
    services.ConfigValue = [this](const std::string& key, const std::string& fallback) {
        const auto found = config.find(key);
        return found == config.end() ? fallback : found->second;
    };
    services.Segments = [this] { return std::shared_ptr<const Segments::ISegmentQuery>(segments); };
    services.SetCameraSettings = [this](std::shared_ptr<FarmCameraSettings> settings) { camera = settings; };
    services.RunScript = [this](const std::string& script, const std::string&) {
        journal->push_back("script " + script);
    };
    services.RunTutorial = [this](const std::string& name) {
        journal->push_back("tutorial " + name);
        return true;
    };
    services.UpdateTasksButtonIndicator = [this] { journal->push_back("indicator"); };
    // With hasManager off the controller gets null, which is how tests play the time without a
    // game manager.
    services.GameManager = [this]() -> IGameManager* { return hasManager ? &manager : nullptr; };
    services.InitializeSeasonRoom = [this](Engine::GameObject& room) {
        journal->push_back("room tasks " + room.Name());
        return true;
    };
    services.ReleaseSeasonalMusic = [this] { journal->push_back("release music"); };
    // Messages go into the same journal as the fakes' calls, so a test can check their order
    // relative to popups and mode switches.
    MessengerExtensions::Register<FarmOpenedMessage>(*messenger, *this, [](SwitchTest& self, FarmOpenedMessage& m) {
        self.journal->push_back("FarmOpenedMessage " + m.FarmId());
    });
    MessengerExtensions::Register<PlayButtonMessage>(
        *messenger, *this, [](SwitchTest& self, PlayButtonMessage&) { self.journal->push_back("PlayButtonMessage"); });
}

// The controller goes first: it was given raw pointers to engine objects and callbacks into this
// fixture, so it must not outlive the runtime or the fields.
SwitchTest::~SwitchTest() {
    controller.reset();
    runtime->Shutdown();
}

// A second call replaces the controller, but the new one is constructed before the old one is let
// go. Services that a test changes have to be set before this call.
std::shared_ptr<VistaraSwitchController> SwitchTest::Make(Engine::GameObject* effect) {
    controller = std::make_shared<VistaraSwitchController>(services, farmsRoot.Get(), nextRoot.Get(), effect);
    return controller;
}

// Needs a loader that is immediate, not busy and without failWith, as results.back() must be the
// farm just requested. The load bypasses the controller, which learns of the farm only through
// Initialize.
std::shared_ptr<FakeLoadResult> SwitchTest::StartOn(const std::string& farmId) {
    if (!controller) {
        Make();
    }
    Forget(loader->LoadAndInstantiateFarmAsync(farmId, nullptr, CancellationToken()));
    auto result = loader->results.back();
    currentFarm = farmId;
    controller->Initialize(result);
    // Drops the lines of the load and the start, so a test compares only what its own steps cause.
    journal->clear();
    return result;
}

// The level has to match exactly, while part may stand anywhere in the message.
bool SwitchTest::Logged(Logging::LogLevel level, const std::string& part) const {
    for (const auto& e : logs->Entries()) {
        if (e.Level == level && e.Message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora::Testing
