/*
 * Lets tests drive the switch controller step by step and read back what it did. The controller
 * reaches its surroundings through the services in SwitchTest, which lead to the fakes here; those
 * write their calls into one shared list, so the order across loader, screen, popups and game
 * manager can be compared as plain lines. The loader decides when a load ends, its results carry a
 * farm controller that counts its calls, and RunUntil runs frames until a task has completed. A
 * test sets fields and services, calls Make or StartOn, acts, and then compares.
 */
#pragma once

// The farm switch controller over the built-in farm data set (resources/farms) and fakes of everything around
// it (the farm loading tests' location component, the level tests' segment query): a farm loader whose loads the test
// ends by hand (or at once), farm objects carrying a small farm controller, a loading screen and popups that write what
// they are asked to do into one journal, a game manager with a settable mode, and a segment query with settable
// members. What is not a one-line body is compiled once, in SwitchTestSupport.cpp
// (test_farm_scene_switching_support).

#include "farm/scene/switching/VistaraSwitchController.h"

#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/camera/FarmCameraSettings.h"
#include "farm/data/FarmDataReader.h"
#include "features/framework/product/FlowMessages.h"
#include "player/tools/ProductMessages.h"

#include "farm/loading/FarmLoadingTestSupport.h"
#include "platform/engine/EngineTestSupport.h"
#include "wordgame/level/LevelTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

// A farm controller that does no work of its own: it keeps what it was given and counts calls, so
// tests can tell how often, and with which arguments, the switch controller used it.
class SwitchedFarmController final : public Engine::Behaviour, public IFarmController {
public:
    ~SwitchedFarmController() override;
    Engine::GameObject* LocationsParent() const override { return GetGameObject(); }
    std::shared_ptr<IFarmLoadResult> LoadResult() const override { return result; }
    // Swaps the result without raising initializations, so an update is not mistaken for a new
    // start.
    void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& r) override { result = r; }
    // Counts every call, so a farm that is started twice shows up as 2.
    void Initialize(const std::shared_ptr<IFarmLoadResult>& r, bool rollCamera) override {
        result = r;
        ++initializations;
        rolled = rollCamera;
    }
    std::shared_ptr<Tillora::FarmCameraSettings> FarmCameraSettings() const override { return camera; }
    // Never finds a spot and leaves the settings untouched; the ids asked for stay in spotLookups
    // in call order.
    bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings&) override {
        spotLookups.push_back(id);
        return false;
    }
    // Null until a test sets tasks. The pointer is only borrowed and lives as long as that member.
    TasksInfoData* TaskGroupsC() override { return tasks.get(); }
    // Writes false to startTutorial every time, so progress alone never starts a tutorial here.
    float TrackProgress(bool& startTutorial) override {
        ++progressTracked;
        startTutorial = false;
        return progress;
    }

    std::shared_ptr<IFarmLoadResult> result;
    std::shared_ptr<Tillora::FarmCameraSettings> camera = std::make_shared<Tillora::FarmCameraSettings>();
    std::shared_ptr<TasksInfoData> tasks;
    std::vector<std::string> spotLookups;
    int initializations = 0;
    // Holds the rollCamera value of the latest Initialize call, and false before the first.
    bool rolled = false;
    int progressTracked = 0;
    float progress = 0.0f;
};

// A farm object (with its controller) and the load result that made it.
class FakeLoadResult final : public IFarmLoadResult {
public:
    ~FakeLoadResult() override;
    FakeLoadResult(FarmDataPtr data, Engine::GameObject* parent, bool incomplete);
    const std::string& FarmId() const override { return id_; }
    IFarmController* Farm() const override { return controller_.Get(); }
    Engine::GameObject* FarmGo() const override { return go_.Get(); }
    const FarmDataPtr& FarmData() const override { return data_; }
    const std::shared_ptr<const TaskCollection_SO>& TaskData() const override { return taskData_; }
    const std::vector<LocationBehaviourPtr>& Locations() const override { return locations_; }
    const std::shared_ptr<TasksInfoData>& Tasks() const override { return tasks_; }
    const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const override { return tutorials_; }
    // Fixed when the result is made, from Complete's argument or the loader's incompleteNext.
    bool IsIncomplete() const override { return incomplete_; }

    // The same component as Farm(), but with its own type, so tests reach the counters without a
    // cast.
    SwitchedFarmController* Controller() const { return controller_.Get(); }
    FakeLocationComponent& FirstLocation() const { return *location_; }

private:
    // Must stay declared before data_: members are initialised in this order, and the constructor
    // reads the id from data before moving it into data_.
    std::string id_;
    FarmDataPtr data_;
    bool incomplete_;
    Engine::ObjectPtr<Engine::GameObject> go_;
    Engine::ObjectPtr<SwitchedFarmController> controller_;
    Engine::ObjectPtr<FakeLocationComponent> location_;
    // Never assigned, so TaskData returns a null pointer; the same holds for tasks_ and Tasks.
    std::shared_ptr<const TaskCollection_SO> taskData_;
    std::vector<LocationBehaviourPtr> locations_;
    std::shared_ptr<TasksInfoData> tasks_;
    std::shared_ptr<Story::TutorialDataHolder> tutorials_;
};

// Loads end when the test says (Complete/Fail), or at once with `immediate`.
class FakeFarmLoader final : public IFarmLoader {
public:
    ~FakeFarmLoader() override;
    // One unfinished load. The source completes the task the caller already holds, and the token
    // is kept so that a test can see whether the load was cancelled.
    struct Pending {
        std::string farmId;
        Engine::GameObject* parent;
        TaskCompletionSource<std::shared_ptr<IFarmLoadResult>> source;
        CancellationToken token;
    };

    explicit FakeFarmLoader(std::shared_ptr<IFarmDataSet> farms, Journal journal)
        : farms_(std::move(farms)), journal_(std::move(journal)) {}

    // Busy either because loads are really waiting or because a test says so through the flag.
    bool IsBusy() const override { return !pending.empty() || busy; }
    std::shared_ptr<IFarmLoadResult> LastLoadResult() const override { return last; }
    // Without a parent the farm goes under defaultParent, which the fixture sets to farmsRoot.
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                       std::shared_ptr<FloatProgress> progress,
                                                                       CancellationToken token) override {
        return LoadAndInstantiateFarmAsync(farmId, std::move(progress), defaultParent, std::move(token));
    }
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                       std::shared_ptr<FloatProgress>,
                                                                       Engine::GameObject* parent,
                                                                       CancellationToken token) override;
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult>,
                                                                                 std::shared_ptr<FloatProgress>,
                                                                                 CancellationToken) override;
    // Finishes at once and leaves no journal line, so tests cannot see from the journal that it
    // was called.
    Task<> LoadContentAsync(const std::string&, std::shared_ptr<FloatProgress>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    // Only noted, never queued: a preload neither makes the loader busy nor adds a result.
    void PreloadFarm(const std::string& farmId, CancellationToken) override {
        journal_->push_back("preload " + farmId);
    }

    // Ends the oldest pending load with a farm object of its farm.
    std::shared_ptr<FakeLoadResult> Complete(bool incomplete = false);
    void Fail(std::exception_ptr error);

    // Oldest first. Complete and Fail take from the front, so two waiting loads end in the order
    // they were requested.
    std::deque<Pending> pending;
    // Every completed load in order of completion. The list shares ownership, so a result can
    // still be examined after the controller has let it go.
    std::vector<std::shared_ptr<FakeLoadResult>> results;
    std::shared_ptr<IFarmLoadResult> last;
    Engine::GameObject* defaultParent = nullptr;
    // On by default, so a load ends within the call that requests it; tests that need a load in
    // progress turn it off.
    bool immediate = true;
    // Refuses each load with a failed task until it is turned off again, unlike failWith and
    // incompleteNext, which are used up by one load.
    bool busy = false;
    bool incompleteNext = false;
    std::exception_ptr failWith;

private:
    std::shared_ptr<IFarmDataSet> farms_;
    Journal journal_;
};

// Writes "screen on" for every show but "screen off" only if it was shown. Show, show, hide, hide
// therefore gives on, on, off, so a repeated show is visible while a needless hide is not.
class FakeLoadingScreen final : public ISwitchLoadingScreen {
public:
    ~FakeLoadingScreen() override;
    explicit FakeLoadingScreen(Journal journal) : journal_(std::move(journal)) {}
    void ShowLoadingScreen() override {
        shown = true;
        journal_->push_back("screen on");
    }
    void HideLoadingScreen() override {
        if (shown) {
            journal_->push_back("screen off");
        }
        shown = false;
    }
    // Gives no progress object, so callers have to manage with null.
    std::shared_ptr<FloatProgress> Progress() override { return nullptr; }
    bool shown = false;

private:
    Journal journal_;
};

// Turns each popup request into one journal line and opens nothing. The show methods do not look
// at registered; whether a popup may be opened is for the caller to ask through IsPopupRegistered.
class FakePopups final : public ISwitchPopups {
public:
    ~FakePopups() override;
    explicit FakePopups(Journal journal) : journal_(std::move(journal)) {}
    void ForceCloseAllPopups() override { journal_->push_back("close popups"); }
    void ShowDownloadContentPopup() override { journal_->push_back("popup download_content_popup"); }
    void ShowMessagePopup(const std::string& header, const std::string& text, const std::string& button) override {
        journal_->push_back("message " + header + " / " + text + " / " + button);
    }
    bool IsPopupRegistered(Popups::PopupID id) const override { return registered.contains(id); }
    // For the event start_game the line is "popup start_game closable" when AllowClosure is set
    // and "popup start_game fixed" when it is not.
    void ShowLevelStartPopup(const LevelStartPopupRequest& request) override {
        journal_->push_back("popup " + request.EventName + (request.AllowClosure ? " closable" : " fixed"));
    }
    void ShowNextLevelLoadingErrorPopup() override { journal_->push_back("message levels downloading"); }
    // Empty at first, so no popup counts as registered until a test or a derived fixture fills it.
    std::set<Popups::PopupID> registered;

private:
    Journal journal_;
};

// A game manager whose modes change only when a test sets them. A requested switch is written down
// but not carried out, so CurrentGameMode still returns the old mode afterwards.
class JournalGameManager final : public IGameManager {
public:
    ~JournalGameManager() override;
    explicit JournalGameManager(Journal journal) : journal_(std::move(journal)) {}
    GameMode CurrentGameMode() const override { return mode; }
    bool IsDailyChaseActive() const override { return false; }
    GameMode PreviousGameMode() const override { return previous; }
    // Mode value 2 with only runInApps gives "mode 2 inapps"; with force as well it is "mode 2
    // forced inapps". Tests compare these strings whole, so the spacing and order matter.
    void SwitchGameMode(GameMode newMode, const GameModeSwitch& flags) override {
        journal_->push_back("mode " + std::to_string(static_cast<int>(newMode)) + (flags.force ? " forced" : "") +
                            (flags.runInApps ? " inapps" : ""));
    }
    GameMode mode = GameMode::Vistara;
    GameMode previous = GameMode::None;

private:
    Journal journal_;
};

// The switch controller over the built-in farms ("Venice", then "Villa") with every fake wired in.
class SwitchTest : public Engine::Testing::EngineTest {
protected:
    SwitchTest();
    ~SwitchTest() override;

    std::shared_ptr<VistaraSwitchController> Make(Engine::GameObject* effect = nullptr);
    // The controller started on a farm loaded at start-up.
    std::shared_ptr<FakeLoadResult> StartOn(const std::string& farmId);
    bool Logged(Logging::LogLevel level, const std::string& part) const;
    // Returns a copy, which later calls do not change. Inside the class this name hides the alias
    // Journal, so the field below has to be declared as Testing::Journal.
    std::vector<std::string> Journal() const { return *journal; }
    // Counts lines that are equal as a whole, not lines that merely contain the text.
    std::int64_t Count(const std::string& line) const { return std::count(journal->begin(), journal->end(), line); }
    // Stops without a failure after limit frames, so a test has to check the task's state
    // afterwards. A task that is already complete runs no frame at all.
    template <typename T> void RunUntil(const Task<T>& task, int limit = 20) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i) {
            Frame();
        }
    }

    // Has to stay above screen, popups and manager, whose initialisers copy this pointer and would
    // otherwise read it before it exists.
    Testing::Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<FarmDataCollection_SO> farms;
    Engine::ObjectPtr<Engine::GameObject> farmsRoot;
    Engine::ObjectPtr<Engine::GameObject> nextRoot;
    std::shared_ptr<FakeFarmLoader> loader;
    std::shared_ptr<FakeLoadingScreen> screen = std::make_shared<FakeLoadingScreen>(journal);
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>(journal);
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    // Segment 0 holds every player.
    std::shared_ptr<FakeSegmentQuery> segments = [] {
        auto query = std::make_shared<FakeSegmentQuery>();
        query->ids = {0};
        return query;
    }();
    // A plain member whose address goes to the controller, so it has to stay alive for as long as
    // the controller does.
    JournalGameManager manager{journal};
    bool hasManager = true;
    VistaraSwitchServices services;
    // Null until Make or StartOn is called; the constructor leaves it unset so that derived
    // fixtures can add services first.
    std::shared_ptr<VistaraSwitchController> controller;
    // The time the controller reads through EngineTime; it stands still until a test changes it.
    float engineTime = 0.0f;
    // Written by the controller through SetCurrentFarm and by StartOn, which sets it before
    // Initialize.
    std::string currentFarm;
    // One entry per call, in order, so a farm marked twice appears twice.
    std::vector<std::string> visited;
    std::set<std::string> completedFarms;
    std::set<std::string> watched;
    std::map<std::string, std::int32_t> completedTasks;
    // An optional, so a test can also play the case of no limit farm by clearing it.
    std::optional<std::string> contentLimit = std::string("Villa");
    bool contentLeft = true;
    std::int32_t lastLevelWon = 5;
    std::map<std::string, std::string> config;
    // The settings passed last to SetCameraSettings, and null before the first call.
    std::shared_ptr<FarmCameraSettings> camera;
};

} // namespace Corvella::Tillora::Testing
