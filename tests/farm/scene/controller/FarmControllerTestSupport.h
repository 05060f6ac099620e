#pragma once

// A farm controller on one of the built-in farms (resources/farms), headless: the player, the farm's real task
// data and location data, the real task rules and placements, and fakes of the scene locations, the story
// runner, the tutorials, the popups, the HUD, the messenger and the switch controller. Everything the
// controller does to them lands in one journal, in order. The bodies are in FarmControllerTestSupport.cpp,
// compiled once into the folder's support library, which the farm controller benchmark links too.

#include "farm/scene/controller/FarmController.h"

#include "farm/data/ContentController.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "puzzle/plugins/IVistaraSwitchController.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "tasks/model/TasksUtility.h"
#include "tasks/rules/TaskRules.h"
#include "ui/audio/IGameManager.h"

#include "player/profile/ProfileTestSupport.h"
#include "story/StoryTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/app/Message.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::vector<std::string>;
using TilloraShared::Objects::StateData;

// A scene location: the task objects are the tasks of its location; every state change is journalled.
class FakeLocation final : public ILocationBehaviour {
public:
    FakeLocation(Journal& journal, LocationDataPtr data, std::set<std::string> items);
    ~FakeLocation() override;

    std::string Id() const override;
    bool IsAlive() const override { return true; }
    bool ContainsItem(const std::string& itemName) const override;
    void SetState(const StateData& state, bool animated, bool, std::shared_ptr<ICompletionAware> callback,
                  float) override;
    void SetState(std::int32_t stateNum, const std::string& taskName) override;
    void ResetAllStatesUnsafe() override;
    LocationDataPtr LocationData() const override;
    void SetLocationData(LocationDataPtr data) override;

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
    explicit JournalStrategy(Journal& journal);
    ~JournalStrategy() override;
    void StartTutorial() override;
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override {}

private:
    Journal& journal_;
};

class FakeTutorials final : public Story::ITutorialController {
public:
    explicit FakeTutorials(Journal& journal, Player& player);
    ~FakeTutorials() override;

    bool IsTutorialRequired(const std::string& name) override;
    bool RunTutorial(const std::string& name, const Story::StoryScriptRef& script, bool force,
                     std::shared_ptr<ICompletionAware> completion, bool) override;
    void MarkTutorialCompleted(const std::string& name, bool didRun) override;
    // The farm's in-game controller with a journalling strategy for each name of `inGame`.
    Story::InGameTutorialController* InGameController();

    // Ends the tutorials started so far, in order.
    void FinishAll();

    std::set<std::string> inGame;
    std::vector<std::shared_ptr<ICompletionAware>> pending;

private:
    Journal& journal_;
    Player& player_;
    std::shared_ptr<Story::InGameTutorialController> controller_;
};

class FakeSwitch final : public IVistaraSwitchController {
public:
    explicit FakeSwitch(Journal& journal);
    ~FakeSwitch() override;
    std::string CurrentFarmType() const override { return farm; }
    std::optional<std::string> SeasonalRoomFarmType() const override { return seasonal; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
    void IsFarmCompleteStory(const std::string& farmType) override;
    bool IsNextFarmAvailableInConfig(const std::string&) const override { return nextFarmReleased; }
    bool FarmCompleteHandler(const std::string& farmType) override;
    void PlayGame(bool allowClosure) override;
    Task<> SwitchToWordGame() override;

    std::string farm = "Venice";
    std::optional<std::string> seasonal;
    bool nextFarmReleased = false;
    bool newFarmTutorial = false;

private:
    Journal& journal_;
};

class FakeUi final : public IVistaraUIController, public IUIVistaraHUD {
public:
    explicit FakeUi(Journal& journal);
    ~FakeUi() override;
    void UpdateTasksButtonIndicator() override { ++indicatorUpdates; }
    void UpdateStarsText() override { ++starUpdates; }
    void DisableOpeningScreen() override;
    void FadeIn(float, std::function<void()> done) override;
    void FadeOut(float) override;
    void SetFadeText(const std::string& text) override;
    void HideHUD() override;
    void ForceShowHUD() override;
    void HideBottom() override;
    void ShowBottom() override;
    int indicatorUpdates = 0;
    int starUpdates = 0;

private:
    Journal& journal_;
};

// Journals the type of every message sent ("message <text>").
class JournalMessenger final : public IMessenger {
public:
    explicit JournalMessenger(Journal& journal);
    ~JournalMessenger() override;
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    void Send(const MessageEnvelope& message, const std::string&) override;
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
    ~FakeGameModes() override;
    GameMode CurrentGameMode() const override { return mode; }
    GameMode PreviousGameMode() const override { return GameMode::None; }
    GameMode mode = GameMode::Vistara;
};

class FakeLoadResult final : public IFarmLoadResult {
public:
    ~FakeLoadResult() override;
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
const std::vector<std::string>& FlowPlacements();

class ControllerRig {
public:
    // The built-in farm of that id; `allLocations` false leaves the scene without locations.
    explicit ControllerRig(const std::string& farmId = "Venice");

    // A rig over given farm data (benchmarks): the locations are made from the farm's location data.
    ControllerRig(std::shared_ptr<FarmDataCollection_SO> farmSet, FarmDataPtr farm,
                  std::shared_ptr<TasksInfoData> tasks);

    ~ControllerRig();

    Player& player() { return *profile.profile; }

    FakeLocation& Location(const std::string& id);

    TasksInfoData::TaskPtr Task(const std::string& name) const;

    // Starts the placement queues (as "AppLoaded" does) and runs what is queued.
    void StartPlacements();
    void Pump(int frames = 20);

    void Initialize(bool rollCamera = true);

    std::vector<TaskStatus> Statuses();
    void SetStatuses(std::vector<TaskStatus> statuses);
    TaskStatus Status(const std::string& task, bool completed) const;
    // The player has seen the farm's first tutorial and won levels.
    void StartedPlayer(std::int32_t lastLevel = 3);
    // The trace of the last continue step.
    std::string Trace() const;
    std::vector<std::string> Messages() const;
    bool Logged(const std::string& part) const;
    std::vector<std::string> JournalWith(const std::string& prefix) const;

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
    void AddSceneLocations();

    void Build();
};

} // namespace Corvella::Tillora::Testing
