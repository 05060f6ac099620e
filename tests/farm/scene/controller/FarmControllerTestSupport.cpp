// The farm controller's rig and the fakes of FarmControllerTestSupport.h, compiled once for the folder's tests
// and the farm controller benchmark (test_farm_scene_controller_support).

#include "FarmControllerTestSupport.h"

#include "farm/data/FarmDataReader.h"
#include "farm/data/TaskConversionModule.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <stdexcept>

namespace Corvella::Tillora::Testing {

// Assembles a FarmController with its rules, costs, content and placements, and surrounds it with
// fakes that write into one shared journal, so a test can read the order of calls across them.
// Build wires the services, mostly as lambdas that read the rig's members when called, so a test
// can change a flag after construction. AddSceneLocations then makes one fake location for each
// location of the farm, and Initialize hands locations and tasks to the controller. Completions of
// tutorials, and of animations on request, wait in pending lists until a test finishes them.
FakeLocation::FakeLocation(Journal& journal, LocationDataPtr data, std::set<std::string> items)
    : journal_(journal), data_(std::move(data)), items_(std::move(items)) {}
FakeLocation::~FakeLocation() = default;

// A location without data has the empty string as its id instead of failing.
std::string FakeLocation::Id() const {
    return data_ ? data_->LocationId() : std::string();
}
bool FakeLocation::ContainsItem(const std::string& itemName) const {
    return items_.contains(itemName);
}
// Stores the state before completing the callback, so code run by the callback already sees the
// new value. With holdAnimations set the callback waits in pending and the test has to complete
// it; otherwise the animation counts as finished within this call.
void FakeLocation::SetState(const StateData& state, bool animated, bool, std::shared_ptr<ICompletionAware> callback,
                            float) {
    journal_.push_back("state " + Id() + " " + state.objId + "=" + std::to_string(state.stateId) +
                       (animated ? " animated" : ""));
    states[state.objId] = state.stateId;
    if (callback) {
        if (holdAnimations) {
            pending.push_back(std::move(callback));
        } else {
            callback->SetCompleted();
        }
    }
}
// Writes to the same map as the other overload, keyed by the task's name, but leaves no journal
// line.
void FakeLocation::SetState(std::int32_t stateNum, const std::string& taskName) {
    states[taskName] = stateNum;
}
void FakeLocation::ResetAllStatesUnsafe() {
    journal_.push_back("reset " + Id());
    states.clear();
}
LocationDataPtr FakeLocation::LocationData() const {
    return data_;
}
void FakeLocation::SetLocationData(LocationDataPtr data) {
    data_ = std::move(data);
}

JournalStrategy::JournalStrategy(Journal& journal) : journal_(journal) {}
JournalStrategy::~JournalStrategy() = default;
// The base class starts first, so whatever it writes to the journal stands ahead of this line.
void JournalStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    journal_.push_back("in-game tutorial " + InGameTutorialName());
}

FakeTutorials::FakeTutorials(Journal& journal, Player& player) : journal_(journal), player_(player) {}
FakeTutorials::~FakeTutorials() = default;

// Asks the player's record rather than a list of its own, so SetTutorialWatched on the player
// decides what still runs.
bool FakeTutorials::IsTutorialRequired(const std::string& name) {
    return !player_.DidUserWatchTutorial(name);
}
// A watched tutorial that is not forced returns false, with no journal line and with its
// completion neither kept nor called. One that runs is not marked as watched here; its completion
// waits in pending until FinishAll or the test completes it.
bool FakeTutorials::RunTutorial(const std::string& name, const Story::StoryScriptRef& script, bool force,
                                std::shared_ptr<ICompletionAware> completion, bool) {
    if (!force && !IsTutorialRequired(name)) {
        return false;
    }
    journal_.push_back("tutorial " + name + (script ? " " + script->name : std::string()));
    if (completion) {
        pending.push_back(completion);
    }
    return true;
}
// The didRun flag is stored as the watched flag, so a tutorial reported as not run is written to
// the player as unwatched.
void FakeTutorials::MarkTutorialCompleted(const std::string& name, bool didRun) {
    journal_.push_back(std::string(didRun ? "seen " : "skipped ") + name);
    player_.SetTutorialWatched(name, didRun);
}
// Builds a fresh controller from the names in inGame on each call, so a test must fill that list
// beforehand. The new controller replaces the one held in controller_, so the returned raw pointer
// should not be kept past the next call.
Story::InGameTutorialController* FakeTutorials::InGameController() {
    controller_ = std::make_shared<Story::InGameTutorialController>();
    for (const std::string& name : inGame) {
        auto strategy = std::make_shared<JournalStrategy>(journal_);
        Story::TutorialNames::TryParse(name, strategy->inGameTutorialName);
        controller_->Register(strategy);
    }
    controller_->Init();
    return controller_.get();
}
// Takes each completion off the list before calling it, because the call may start another
// tutorial that adds to pending. The loop goes on until the list is empty, so such follow-ups
// finish in the same call; the local copy keeps the completion alive after the erase.
void FakeTutorials::FinishAll() {
    while (!pending.empty()) {
        auto next = pending.front();
        pending.erase(pending.begin());
        next->SetCompleted();
    }
}

FakeSwitch::FakeSwitch(Journal& journal) : journal_(journal) {}
FakeSwitch::~FakeSwitch() = default;
void FakeSwitch::IsFarmCompleteStory(const std::string& farmType) {
    journal_.push_back("IsFarmCompleteStory " + farmType);
}
bool FakeSwitch::FarmCompleteHandler(const std::string& farmType) {
    journal_.push_back("FarmCompleteHandler " + farmType);
    return newFarmTutorial;
}
void FakeSwitch::PlayGame(bool allowClosure) {
    journal_.push_back(std::string("PlayGame ") + (allowClosure ? "true" : "false"));
}
// Returns a finished task, so a caller that waits for the switch has nothing to wait for.
Task<> FakeSwitch::SwitchToWordGame() {
    journal_.push_back("switch SwitchToWordGame");
    return Task<>::CompletedTask();
}

FakeUi::FakeUi(Journal& journal) : journal_(journal) {}
FakeUi::~FakeUi() = default;
void FakeUi::DisableOpeningScreen() {
    journal_.push_back("ui DisableOpeningScreen");
}
// Calls done within the call and ignores the duration, so whatever follows the fade lands in the
// journal right after "ui FadeIn".
void FakeUi::FadeIn(float, std::function<void()> done) {
    journal_.push_back("ui FadeIn");
    if (done) {
        done();
    }
}
void FakeUi::FadeOut(float) {
    journal_.push_back("ui FadeOut");
}
void FakeUi::SetFadeText(const std::string& text) {
    journal_.push_back("ui text " + text);
}
void FakeUi::HideHUD() {
    journal_.push_back("hud HideHUD");
}
void FakeUi::ForceShowHUD() {
    journal_.push_back("hud ForceShowHUD");
}
void FakeUi::HideBottom() {
    journal_.push_back("hud HideBottom");
}
void FakeUi::ShowBottom() {
    journal_.push_back("hud ShowBottom");
}

JournalMessenger::JournalMessenger(Journal& journal) : journal_(journal) {}
JournalMessenger::~JournalMessenger() = default;
// The journal gets the text up to the first parenthesis, so a message printed as "X(3)" is logged
// as "message X"; a text without one is logged whole. The full text stays in texts, at the same
// index as its type in sent.
void JournalMessenger::Send(const MessageEnvelope& message, const std::string&) {
    std::string text = message.ToString();
    const auto paren = text.find('(');
    journal_.push_back("message " + (paren == std::string::npos ? text : text.substr(0, paren)));
    sent.push_back(message.Type);
    texts.push_back(message.ToString());
}

FakeGameModes::~FakeGameModes() = default;
FakeLoadResult::~FakeLoadResult() = default;

// The placements whose calls Build writes to the journal. The list is static, so the returned
// reference stays valid.
const std::vector<std::string>& FlowPlacements() {
    static const std::vector<std::string> ids = {"TaskCompleted",     "ChoiceSelected", "SubLocationCompleted",
                                                 "LocationCompleted", "OutOfContent",   "SetCompletedEnd"};
    return ids;
}

// Reads the built-in farms from disk and converts the tasks of the chosen one. The id must name a
// farm in that set, because farmData is dereferenced once the search is over.
ControllerRig::ControllerRig(const std::string& farmId) : farmId_(farmId) {
    profile.profile->Initialize(profile.record);
    player().SetCurrentFarm(farmId);
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
    loggerFactory = factory;
    logs = recorder;
    // The resources' path comes from the executable that links this library (each test executable and
    // benchmark is given one), so it is called directly rather than through the per-executable macro.
    const auto root = std::filesystem::path(tillora_build_path_RESOURCES_DIR()) / FarmDataReader::BuiltInFolder;
    FarmDataReader reader(FarmDataReader::FromFolder(root), loggerFactory->CreateLogger("FarmData"));
    farms = reader.ReadFarmDataSet();
    for (const auto& farm : farms->CombinedData()) {
        if (farm && farm->FarmStringType() == farmId) {
            farmData = farm;
        }
    }
    TaskConversionServices conversionServices;
    conversionServices.Logger = loggerFactory->CreateLogger("Conversion");
    conversionServices.Clock = profile.clock;
    TaskConversionModule conversion(std::move(conversionServices));
    const auto tasks = reader.ReadTasks(*farmData);
    const auto holder = FarmDataReader::TutorialHolder(*farmData);
    // The tasks are joined with the farm's locations and tutorial holder here. Build and
    // AddSceneLocations come after this because they use farmData and data.
    data = conversion.ConvertToTaskGroupCollection(holder.get(), farmData->LocationsDataList(), tasks->Tasks());
    Build();
    AddSceneLocations();
}

// Takes farm data and tasks that are already loaded, so nothing is read or converted. Members are
// initialised in the order of their declaration, so farmId_ has to be declared ahead of farmData,
// whose initialiser moves the farm away.
ControllerRig::ControllerRig(std::shared_ptr<FarmDataCollection_SO> farmSet, FarmDataPtr farm,
                             std::shared_ptr<TasksInfoData> tasks)
    : farmId_(farm->FarmStringType()), farms(std::move(farmSet)), farmData(std::move(farm)), data(std::move(tasks)) {
    profile.profile->Initialize(profile.record);
    player().SetCurrentFarm(farmId_);
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Error);
    loggerFactory = factory;
    logs = recorder;
    Build();
    AddSceneLocations();
}

ControllerRig::~ControllerRig() {
    // A null root means that the test has already destroyed the farm object itself.
    if (root != nullptr) {
        Engine::Object::DestroyImmediate(root);
    }
}

// The cast holds because AddSceneLocations puts only FakeLocation objects in the list; a test that
// adds another kind must not look it up here. An unknown id throws instead of returning a null.
FakeLocation& ControllerRig::Location(const std::string& id) {
    for (const auto& location : locations) {
        if (location->Id() == id) {
            return static_cast<FakeLocation&>(*location);
        }
    }
    throw std::out_of_range(id);
}

// Searches the groups in order and returns the first task of that name, or null when there is
// none.
TasksInfoData::TaskPtr ControllerRig::Task(const std::string& name) const {
    for (const auto& group : data->groups) {
        for (const auto& task : group->tasks) {
            if (task->name == name) {
                return task;
            }
        }
    }
    return nullptr;
}

void ControllerRig::StartPlacements() {
    (*placements)["AppLoaded"];
    placements->Invoke("AppLoaded");
    Pump();
}
// Each frame is one Update of the placements; no engine frame is run.
void ControllerRig::Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
        placements->Update();
    }
}

// Locations and tasks go into the load result only now, so changes a test makes to them after
// construction still reach the controller.
void ControllerRig::Initialize(bool rollCamera) {
    loadResult->locations = locations;
    loadResult->tasks = data;
    controller->Initialize(loadResult, rollCamera);
}

// Returns a copy, with an empty list when the player has no entry for the farm, so a later change
// to the player does not show in an earlier result.
std::vector<TaskStatus> ControllerRig::Statuses() {
    const auto* list = player().GetAllTaskStatusesForFarm(farmId_);
    return list ? *list : std::vector<TaskStatus>{};
}
// Replaces the whole map, so statuses stored for other farms are lost as well.
void ControllerRig::SetStatuses(std::vector<TaskStatus> statuses) {
    TaskStatusesByFarmMap map;
    map[farmId_] = std::move(statuses);
    player().SetTaskStatusesByFarm(std::move(map));
}
// Takes group and batch from the farm's own task data, so "clean_fountain" gets Square and batch
// 100. The name must exist, since the result of Task is used without a null check. A completed
// status is marked available too.
TaskStatus ControllerRig::Status(const std::string& task, bool completed) const {
    const auto info = Task(task);
    TaskStatus status(info->groupName, info->name, info->batch, farmId_);
    status.isAvailable = true;
    status.isCompleted = completed;
    return status;
}
void ControllerRig::StartedPlayer(std::int32_t lastLevel) {
    player().SetTutorialWatched(farmData->FirstTutorialOfTheFarm(), true);
    player().SetLastLevelWon(lastLevel);
}
// Joins the helper's stored chunks and its current text: chunks A and B with text C give "A|B|C".
// Without chunks the result is the current text alone.
std::string ControllerRig::Trace() const {
    std::string all;
    for (const auto& chunk : rules->EventsHelper().Chunks()) {
        all += chunk + "|";
    }
    return all + rules->EventsHelper().Text();
}
std::vector<std::string> ControllerRig::Messages() const {
    return logs->Messages();
}
bool ControllerRig::Logged(const std::string& part) const {
    const auto all = Messages();
    return std::any_of(all.begin(), all.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
}
// Searching backwards from position 0 matches only at the start of a line, so "tutorial" does not
// pick up the "in-game tutorial" lines.
std::vector<std::string> ControllerRig::JournalWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

void ControllerRig::AddSceneLocations() {
    for (const auto& location : farmData->LocationsDataList()) {
        std::set<std::string> items;
        for (const auto& group : data->groups) {
            // A location's items are the names of the tasks in the group named like its id; a
            // location without such a group gets an empty set.
            if (group->name == location->LocationId()) {
                for (const auto& task : group->tasks) {
                    items.insert(task->name);
                }
            }
        }
        locations.push_back(std::make_shared<FakeLocation>(journal, location, std::move(items)));
    }
    // The content controller receives the address of the rig's own list, so that list has to stay
    // in place for as long as the controller uses it.
    content->SetLocations(&locations);
}

// Creates the parts in the order of their dependence: rules need costs and content, and the
// controller's services need all three. The controller comes last, so anything that refers to it
// earlier must look it up when called.
void ControllerRig::Build() {
    tutorials = std::make_unique<FakeTutorials>(journal, player());
    placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
    // The listeners log the placement's id, followed by its text parameter when there is one that
    // is not empty.
    for (const auto& id : FlowPlacements()) {
        (*placements)[id]->AddListener([this, id](IUiActionQueue&, PlacementArgs& args) {
            const std::string* param = args.TextParam();
            const std::string text = param == nullptr || param->empty() ? std::string() : " " + *param;
            journal.push_back("placement " + id + text);
        });
    }
    TasksUtilityServices costServices;
    costServices.Logger = loggerFactory->CreateLogger("Costs");
    costServices.GameManager = [this] { return gameManager; };
    costs = std::make_unique<TasksUtility>(std::move(costServices));
    ContentControllerServices contentServices;
    contentServices.FarmDataSet = farms;
    contentServices.SwitchController = [this] { return switcher; };
    content = std::make_unique<ContentController>(std::move(contentServices));
    TaskRulesServices ruleServices;
    ruleServices.Logger = loggerFactory->CreateLogger("Tasks");
    ruleServices.PlayerProfile = [this] { return profile.profile.get(); };
    ruleServices.Costs = costs.get();
    // Reads the controller at the time of the call, because the component is created only at the
    // end of Build. Once a test has set the pointer to null, the rules get null as their host.
    ruleServices.Host = [this]() -> ITaskFlowHost* { return controller; };
    ruleServices.Content = content.get();
    ruleServices.FarmData = [this]() -> const IFarmDataSet* { return farms.get(); };
    ruleServices.Analytics = analytics;
    ruleServices.SaveLocal = [this] { ++saves; };
    ruleServices.GameManager = [this] { return gameManager; };
    ruleServices.SeasonalRoomFarm = [this] { return switcher->seasonal; };
    ruleServices.Novel = novel;
    rules = std::make_unique<TaskRules>(std::move(ruleServices));

    FarmControllerServices& s = *services;
    s.Logger = loggerFactory->CreateLogger("Farm");
    s.PlayerProfile = [this] { return profile.profile.get(); };
    s.Rules = rules.get();
    s.Costs = costs.get();
    s.Content = content.get();
    s.FarmData = [this]() -> const IFarmDataSet* { return farms.get(); };
    // An unset limit means the default availability; a test sets rig.limit to restrict the
    // released content.
    s.ContentState = [this] { return limit.value_or(VistaraContentAvailabilityInfo::Default()); };
    s.IsOutOfContent = [this] { return outOfContent; };
    s.Placements = placements.get();
    s.Messenger = messenger;
    s.Analytics = analytics;
    s.GameManager = [this] { return gameManager; };
    s.SwitchController = [this] { return switcher; };
    // Clearing tutorialsPresent makes this service return null, while the in-game tutorials of the
    // next service stay available.
    s.Tutorials = [this]() -> Story::ITutorialController* { return tutorialsPresent ? tutorials.get() : nullptr; };
    s.InGameTutorials = [this]() -> Story::InGameTutorialController* { return tutorials->InGameController(); };
    s.UIController = [this]() -> IVistaraUIController* { return &ui; };
    s.Hud = [this]() -> IUIVistaraHUD* { return &ui; };
    s.Popups.CloseAll = [this] { journal.push_back("popups CloseAll"); };
    s.Popups.Open = [this](std::int32_t id, const std::string& name, const std::string& place) {
        journal.push_back("popup " + std::to_string(id) + " " + name + " " + place);
    };
    s.Popups.ShowMessage = [this](const std::string& header, const std::string& text, const std::string& button) {
        journal.push_back("message popup " + header + "|" + text + "|" + button);
    };
    s.Popups.ShowLevelLoadingError = [this] { journal.push_back("popup level loading error"); };
    s.ExitStory = [this] { journal.push_back("story exit"); };
    s.IsNextLevelDownloaded = [this] { return levelDownloaded; };
    s.RestartLevelDownload = [this] { journal.push_back("level download restarted"); };
    // Errors are kept as pairs of code and text outside the journal, so they have no place in its
    // order of calls.
    s.ReportError = [this](std::int32_t code, const std::string& text) { errors.emplace_back(code, text); };
    s.InSegmentsOf = [this](const std::string& key) { return segmentKeys.contains(key); };
    s.IsPuzzleAdventureRunning = [] { return false; };
    s.SwitchToWordMode = [this] { journal.push_back("mode Word"); };
    // Raises the same counter as the rules' own SaveLocal, but only this one writes a journal
    // line, so saves can exceed the number of "save" lines.
    s.SaveLocal = [this](bool) {
        ++saves;
        journal.push_back("save");
    };
    s.PushCloud = [this] {
        ++pushes;
        journal.push_back("push");
    };
    // Only the key is logged; the value is dropped, so a test cannot check it through the journal.
    s.SetPreferenceFloat = [this](const std::string& key, float) { journal.push_back("pref " + key); };
    s.Clock = profile.clock;
    // Keeps the action and ignores the delay. Nothing in the rig runs these actions, so a test
    // that needs one has to call it from delayed.
    s.CallAfter = [this](float, std::function<void()> action) { delayed.push_back(std::move(action)); };
    s.LoadingFunnelId = [] { return std::string("funnel-1"); };

    root = Engine::GameObject::Create("Farm");
    controller = root->AddComponent<FarmController>();
    // The farm id and the services are set here because Initialize, which a test calls later,
    // works with both.
    controller->farmType = farmId_;
    controller->SetServices(services);
    loadResult->farmId = farmId_;
    loadResult->controller = controller;
    loadResult->farm = farmData;
}

} // namespace Corvella::Tillora::Testing
