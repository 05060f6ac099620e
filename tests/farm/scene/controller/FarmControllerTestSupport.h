#pragma once

// A farm controller on one of the built-in farms (resources/farms), headless: the player, the farm's real task
// data and location data, the real task rules and placements, and fakes of the scene locations, the story
// runner, the tutorials, the popups, the HUD, the messenger and the switch controller. Everything the
// controller does to them lands in one journal, in order.

#include "farm/scene/controller/FarmController.h"

#include "farm/data/FarmDataReader.h"
#include "farm/data/TaskConversionModule.h"
#include "player/profile/ProfileTestSupport.h"
#include "story/StoryTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/app/Message.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/GameObject.h"
#include "support/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::vector<std::string>;
using TilloraShared::Objects::StateData;

// A scene location: the task objects are the tasks of its location; every state change is journalled.
class FakeLocation final : public ILocationBehaviour {
public:
    FakeLocation(Journal& journal, LocationDataPtr data, std::set<std::string> items)
        : journal_(journal), data_(std::move(data)), items_(std::move(items)) {}

    std::string Id() const override { return data_ ? data_->LocationId() : std::string(); }
    bool IsAlive() const override { return true; }
    bool ContainsItem(const std::string& itemName) const override { return items_.contains(itemName); }
    void SetState(const StateData& state, bool animated, bool, std::shared_ptr<ICompletionAware> callback,
                  float) override {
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
    void SetState(std::int32_t stateNum, const std::string& taskName) override { states[taskName] = stateNum; }
    void ResetAllStatesUnsafe() override {
        journal_.push_back("reset " + Id());
        states.clear();
    }
    LocationDataPtr LocationData() const override { return data_; }
    void SetLocationData(LocationDataPtr data) override { data_ = std::move(data); }

    std::map<std::string, std::int32_t> states;
    // Animation ends wait in `pending` until the test finishes them.
    bool holdAnimations = false;
    std::vector<std::shared_ptr<ICompletionAware>> pending;

private:
    Journal& journal_;
    LocationDataPtr data_;
    std::set<std::string> items_;
};

// An in-game tutorial that only journals its start.
class JournalStrategy final : public Story::AInGameTutorialStrategy {
public:
    explicit JournalStrategy(Journal& journal) : journal_(journal) {}
    void StartTutorial() override {
        AInGameTutorialStrategy::StartTutorial();
        journal_.push_back("in-game tutorial " + InGameTutorialName());
    }
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override {}

private:
    Journal& journal_;
};

class FakeTutorials final : public Story::ITutorialController {
public:
    explicit FakeTutorials(Journal& journal, Player& player) : journal_(journal), player_(player) {}

    bool IsTutorialRequired(const std::string& name) override { return !player_.DidUserWatchTutorial(name); }
    bool RunTutorial(const std::string& name, const Story::StoryScriptRef& script, bool force,
                     std::shared_ptr<ICompletionAware> completion, bool) override {
        if (!force && !IsTutorialRequired(name)) {
            return false;
        }
        journal_.push_back("tutorial " + name + (script ? " " + script->name : std::string()));
        if (completion) {
            pending.push_back(completion);
        }
        return true;
    }
    void MarkTutorialCompleted(const std::string& name, bool didRun) override {
        journal_.push_back(std::string(didRun ? "seen " : "skipped ") + name);
        player_.SetTutorialWatched(name, didRun);
    }
    // The farm's in-game controller with a journalling strategy for each name of `inGame`.
    Story::InGameTutorialController* InGameController() {
        controller_ = std::make_shared<Story::InGameTutorialController>();
        for (const std::string& name : inGame) {
            auto strategy = std::make_shared<JournalStrategy>(journal_);
            Story::TutorialNames::TryParse(name, strategy->inGameTutorialName);
            controller_->Register(strategy);
        }
        controller_->Init();
        return controller_.get();
    }

    // Ends the tutorials started so far, in order.
    void FinishAll() {
        while (!pending.empty()) {
            auto next = pending.front();
            pending.erase(pending.begin());
            next->SetCompleted();
        }
    }

    std::set<std::string> inGame;
    std::vector<std::shared_ptr<ICompletionAware>> pending;

private:
    Journal& journal_;
    Player& player_;
    std::shared_ptr<Story::InGameTutorialController> controller_;
};

class FakeSwitch final : public IVistaraSwitchController {
public:
    explicit FakeSwitch(Journal& journal) : journal_(journal) {}
    std::string CurrentFarmType() const override { return farm; }
    std::optional<std::string> SeasonalRoomFarmType() const override { return seasonal; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
    void IsFarmCompleteStory(const std::string& farmType) override {
        journal_.push_back("IsFarmCompleteStory " + farmType);
    }
    bool IsNextFarmAvailableInConfig(const std::string&) const override { return nextFarmReleased; }
    bool FarmCompleteHandler(const std::string& farmType) override {
        journal_.push_back("FarmCompleteHandler " + farmType);
        return newFarmTutorial;
    }
    void PlayGame(bool allowClosure) override {
        journal_.push_back(std::string("PlayGame ") + (allowClosure ? "true" : "false"));
    }
    Task<> SwitchToWordGame() override {
        journal_.push_back("switch SwitchToWordGame");
        return Task<>::CompletedTask();
    }

    std::string farm = "Venice";
    std::optional<std::string> seasonal;
    bool nextFarmReleased = false;
    bool newFarmTutorial = false;

private:
    Journal& journal_;
};

class FakeUi final : public IVistaraUIController, public IUIVistaraHUD {
public:
    explicit FakeUi(Journal& journal) : journal_(journal) {}
    void UpdateTasksButtonIndicator() override { ++indicatorUpdates; }
    void UpdateStarsText() override { ++starUpdates; }
    void DisableOpeningScreen() override { journal_.push_back("ui DisableOpeningScreen"); }
    void FadeIn(float, std::function<void()> done) override {
        journal_.push_back("ui FadeIn");
        if (done) {
            done();
        }
    }
    void FadeOut(float) override { journal_.push_back("ui FadeOut"); }
    void SetFadeText(const std::string& text) override { journal_.push_back("ui text " + text); }
    void HideHUD() override { journal_.push_back("hud HideHUD"); }
    void ForceShowHUD() override { journal_.push_back("hud ForceShowHUD"); }
    void HideBottom() override { journal_.push_back("hud HideBottom"); }
    void ShowBottom() override { journal_.push_back("hud ShowBottom"); }
    int indicatorUpdates = 0;
    int starUpdates = 0;

private:
    Journal& journal_;
};

// Journals the type of every message sent ("message <text>").
class JournalMessenger final : public IMessenger {
public:
    explicit JournalMessenger(Journal& journal) : journal_(journal) {}
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    void Send(const MessageEnvelope& message, const std::string&) override {
        std::string text = message.ToString();
        const auto paren = text.find('(');
        journal_.push_back("message " + (paren == std::string::npos ? text : text.substr(0, paren)));
        sent.push_back(message.Type);
        texts.push_back(message.ToString());
    }
    void Reset() override {}
    std::vector<std::type_index> sent;
    std::vector<std::string> texts;
    template <typename T> int Count() const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::type_index(typeid(T))));
    }

private:
    Journal& journal_;
};

class FakeGameModes final : public Audio::IGameManager {
public:
    GameMode CurrentGameMode() const override { return mode; }
    GameMode PreviousGameMode() const override { return GameMode::None; }
    GameMode mode = GameMode::Vistara;
};

class FakeLoadResult final : public IFarmLoadResult {
public:
    const std::string& FarmId() const override { return farmId; }
    IFarmController* Farm() const override { return controller; }
    Engine::GameObject* FarmGo() const override { return nullptr; }
    const FarmDataPtr& FarmData() const override { return farm; }
    const std::shared_ptr<const TaskCollection_SO>& TaskData() const override { return taskCollection; }
    const std::vector<LocationBehaviourPtr>& Locations() const override { return locations; }
    const std::shared_ptr<TasksInfoData>& Tasks() const override { return tasks; }
    const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const override { return tutorials; }
    bool IsIncomplete() const override { return false; }

    std::string farmId;
    IFarmController* controller = nullptr;
    FarmDataPtr farm;
    std::shared_ptr<const TaskCollection_SO> taskCollection;
    std::vector<LocationBehaviourPtr> locations;
    std::shared_ptr<TasksInfoData> tasks;
    std::shared_ptr<Story::TutorialDataHolder> tutorials;
};

// The placements the completion sequence and the batch scripts raise, journalled when they run.
inline const std::vector<std::string>& FlowPlacements() {
    static const std::vector<std::string> ids = {"TaskCompleted",     "ChoiceSelected", "SubLocationCompleted",
                                                 "LocationCompleted", "OutOfContent",   "SetCompletedEnd"};
    return ids;
}

class ControllerRig {
public:
    // The built-in farm of that id; `allLocations` false leaves the scene without locations.
    explicit ControllerRig(const std::string& farmId = "Venice") : farmId_(farmId) {
        profile.profile->Initialize(profile.record);
        player().SetCurrentFarm(farmId);
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        const auto root = std::filesystem::path(TILLORA_RESOURCES_DIR) / FarmDataReader::BuiltInFolder;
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
        data = conversion.ConvertToTaskGroupCollection(holder.get(), farmData->LocationsDataList(), tasks->Tasks());
        Build();
        AddSceneLocations();
    }

    // A rig over given farm data (benchmarks): the locations are made from the farm's location data.
    ControllerRig(std::shared_ptr<FarmDataCollection_SO> farmSet, FarmDataPtr farm,
                  std::shared_ptr<TasksInfoData> tasks)
        : farmId_(farm->FarmStringType()), farms(std::move(farmSet)), farmData(std::move(farm)),
          data(std::move(tasks)) {
        profile.profile->Initialize(profile.record);
        player().SetCurrentFarm(farmId_);
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Error);
        loggerFactory = factory;
        logs = recorder;
        Build();
        AddSceneLocations();
    }

    ~ControllerRig() {
        if (root != nullptr) {
            Engine::Object::DestroyImmediate(root);
        }
    }

    Player& player() { return *profile.profile; }

    FakeLocation& Location(const std::string& id) {
        for (const auto& location : locations) {
            if (location->Id() == id) {
                return static_cast<FakeLocation&>(*location);
            }
        }
        throw std::out_of_range(id);
    }

    TasksInfoData::TaskPtr Task(const std::string& name) const {
        for (const auto& group : data->groups) {
            for (const auto& task : group->tasks) {
                if (task->name == name) {
                    return task;
                }
            }
        }
        return nullptr;
    }

    // Starts the placement queues (as "AppLoaded" does) and runs what is queued.
    void StartPlacements() {
        (*placements)["AppLoaded"];
        placements->Invoke("AppLoaded");
        Pump();
    }
    void Pump(int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            placements->Update();
        }
    }

    void Initialize(bool rollCamera = true) {
        loadResult->locations = locations;
        loadResult->tasks = data;
        controller->Initialize(loadResult, rollCamera);
    }

    std::vector<TaskStatus> Statuses() {
        const auto* list = player().GetAllTaskStatusesForFarm(farmId_);
        return list ? *list : std::vector<TaskStatus>{};
    }
    void SetStatuses(std::vector<TaskStatus> statuses) {
        TaskStatusesByFarmMap map;
        map[farmId_] = std::move(statuses);
        player().SetTaskStatusesByFarm(std::move(map));
    }
    TaskStatus Status(const std::string& task, bool completed) const {
        const auto info = Task(task);
        TaskStatus status(info->groupName, info->name, info->batch, farmId_);
        status.isAvailable = true;
        status.isCompleted = completed;
        return status;
    }
    // The player has seen the farm's first tutorial and won levels.
    void StartedPlayer(std::int32_t lastLevel = 3) {
        player().SetTutorialWatched(farmData->FirstTutorialOfTheFarm(), true);
        player().SetLastLevelWon(lastLevel);
    }
    // The trace of the last continue step.
    std::string Trace() const {
        std::string all;
        for (const auto& chunk : rules->EventsHelper().Chunks()) {
            all += chunk + "|";
        }
        return all + rules->EventsHelper().Text();
    }
    std::vector<std::string> Messages() const { return logs->Messages(); }
    bool Logged(const std::string& part) const {
        const auto all = Messages();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
    std::vector<std::string> JournalWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : journal) {
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    Journal journal;
    ProfileFixture profile;
    std::string farmId_;
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<FarmDataCollection_SO> farms;
    FarmDataPtr farmData;
    std::shared_ptr<TasksInfoData> data;
    std::unique_ptr<TasksUtility> costs;
    std::unique_ptr<ContentController> content;
    std::vector<LocationBehaviourPtr> locations;
    std::shared_ptr<PlacementCollection> placements;
    std::shared_ptr<JournalMessenger> messenger = std::make_shared<JournalMessenger>(journal);
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeGameModes> gameManager = std::make_shared<FakeGameModes>();
    std::shared_ptr<FakeSwitch> switcher = std::make_shared<FakeSwitch>(journal);
    std::shared_ptr<Story::Testing::FakeNovelController> novel =
        std::make_shared<Story::Testing::FakeNovelController>();
    std::unique_ptr<FakeTutorials> tutorials;
    bool tutorialsPresent = true;
    FakeUi ui{journal};
    std::unique_ptr<TaskRules> rules;
    std::shared_ptr<FarmControllerServices> services = std::make_shared<FarmControllerServices>();
    std::shared_ptr<FakeLoadResult> loadResult = std::make_shared<FakeLoadResult>();
    Engine::GameObject* root = nullptr;
    FarmController* controller = nullptr;
    bool levelDownloaded = true;
    bool outOfContent = false;
    std::optional<VistaraContentAvailabilityInfo> limit;
    std::set<std::string> segmentKeys;
    int saves = 0;
    int pushes = 0;
    std::vector<std::pair<std::int32_t, std::string>> errors;
    std::vector<std::function<void()>> delayed;

private:
    // One scene location per location of the farm, holding the objects of its tasks.
    void AddSceneLocations() {
        for (const auto& location : farmData->LocationsDataList()) {
            std::set<std::string> items;
            for (const auto& group : data->groups) {
                if (group->name == location->LocationId()) {
                    for (const auto& task : group->tasks) {
                        items.insert(task->name);
                    }
                }
            }
            locations.push_back(std::make_shared<FakeLocation>(journal, location, std::move(items)));
        }
        content->SetLocations(&locations);
    }

    void Build() {
        tutorials = std::make_unique<FakeTutorials>(journal, player());
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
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
        s.ContentState = [this] { return limit.value_or(VistaraContentAvailabilityInfo::Default()); };
        s.IsOutOfContent = [this] { return outOfContent; };
        s.Placements = placements.get();
        s.Messenger = messenger;
        s.Analytics = analytics;
        s.GameManager = [this] { return gameManager; };
        s.SwitchController = [this] { return switcher; };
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
        s.ReportError = [this](std::int32_t code, const std::string& text) { errors.emplace_back(code, text); };
        s.InSegmentsOf = [this](const std::string& key) { return segmentKeys.contains(key); };
        s.IsPuzzleAdventureRunning = [] { return false; };
        s.SwitchToWordMode = [this] { journal.push_back("mode Word"); };
        s.SaveLocal = [this](bool) {
            ++saves;
            journal.push_back("save");
        };
        s.PushCloud = [this] {
            ++pushes;
            journal.push_back("push");
        };
        s.SetPreferenceFloat = [this](const std::string& key, float) { journal.push_back("pref " + key); };
        s.Clock = profile.clock;
        s.CallAfter = [this](float, std::function<void()> action) { delayed.push_back(std::move(action)); };
        s.LoadingFunnelId = [] { return std::string("funnel-1"); };

        root = Engine::GameObject::Create("Farm");
        controller = root->AddComponent<FarmController>();
        controller->farmType = farmId_;
        controller->SetServices(services);
        loadResult->farmId = farmId_;
        loadResult->controller = controller;
        loadResult->farm = farmData;
    }
};

} // namespace Corvella::Tillora::Testing
