#pragma once

// The controller component on the root object of a farm or seasonal room scene. After a load it takes the
// farm's task data and applies the player's saved object states; each time the player comes back to the farm
// it decides what comes next (the farm's opening story, new tasks, the next level) and opens task batches,
// running a new batch's story scripts first. It sells and completes tasks, runs a task's scene animation,
// takes and applies the choices of a task, keeps the scene in step with the content limit (locations beyond
// it hidden, fakes standing in for locations not loaded yet), counts task progress and keeps the farm-name
// sign. Story scripts act on the farm through its script operations.
//
// The editor fields come from the farm's template; the game hands the controller its services
// (FarmControllerServices) before Initialize. Main thread only. Operations are split by concern over
// FarmController.cpp (start-up and task flow), FarmControllerTasks.cpp (buying, completion, choices),
// FarmControllerState.cpp (saved states, fakes, progress, name sign) and FarmControllerScript.cpp (story
// script operations, the word-game switch).

#include "farm/scene/controller/FarmControllerServices.h"

#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/camera/FarmCameraSettings.h"
#include "farm/controller/IFarmController.h"
#include "farm/data/ILocationBehaviour.h"
#include "farm/loading/FarmLoadResult.h"
#include "farm/scene/location/LocationFakes.h"
#include "player/record/TaskStatus.h"
#include "story/IFarmController.h"
#include "story/tutorials/TutorialSequencer.h"
#include "tasks/rules/ITaskFlowHost.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/TextLabel.h"

#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class FarmController final : public Engine::Behaviour,
                             public IFarmController,
                             public Story::IFarmController,
                             public ITaskFlowHost {
public:
    using TaskPtr = TasksInfoData::TaskPtr;
    using GroupPtr = TasksInfoData::GroupPtr;
    using Completion = Story::IFarmController::Completion;

    static constexpr std::int32_t LowestPriority = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t TasksTutorialLevel = 5;
    static constexpr std::int32_t OutOfShovelsPopupId = 32;

    FarmController();
    FarmController(const FarmController& other);
    ~FarmController() override;

    // --- editor values of the farm's template ---
    float _defaultZoom = 8.0f;
    std::string farmType;
    Engine::ObjectPtr<Engine::GameObject> _farmMap;
    Tillora::FarmCameraSettings _farmCameraSettings;
    Engine::ObjectPtr<Engine::UI::TextLabel> farmText;
    std::string defaultFarmName;
    bool farmNameCapitalOnly = false;
    Engine::ObjectPtr<CamLocationHolder> _cameraObjectHolder;
    Engine::ObjectPtr<Engine::GameObject> _locationsParent;
    Engine::Vector2 _cameraMargins{1.0f, 1.0f};
    std::vector<Engine::ObjectPtr<LocationFakeComponent>> fakeLocationsList;
    bool isSeasonal = false;

    // The services; set by the game before Initialize.
    void SetServices(std::shared_ptr<const FarmControllerServices> services) { services_ = std::move(services); }
    const std::shared_ptr<const FarmControllerServices>& ControllerServices() const noexcept { return services_; }

    // --- state ---
    const std::string& FarmType() const noexcept { return farmType; }
    Engine::GameObject* FarmMap() const { return _farmMap.Get(); }
    // A copy of the farm's camera limits, handed to the farm camera when the farm becomes active.
    std::shared_ptr<Tillora::FarmCameraSettings> FarmCameraSettings() const override {
        return std::make_shared<Tillora::FarmCameraSettings>(_farmCameraSettings);
    }
    Engine::UI::TextLabel* FarmTextProp() const { return farmText.Get(); }
    // Takes the sign and refreshes it without animation.
    void SetFarmTextProp(Engine::UI::TextLabel* label);
    TasksInfoData* TaskGroupsC() override { return taskGroupsC_.get(); }
    const std::shared_ptr<TasksInfoData>& TaskData() const noexcept { return taskGroupsC_; }
    Engine::GameObject* LocationsParent() const override;
    Engine::Vector2 CamMargins() const noexcept { return _cameraMargins; }
    Engine::GameObject* FakeTransform() const { return fakesFolder_.Get(); }
    std::shared_ptr<IFarmLoadResult> LoadResult() const override { return loadResult_; }
    std::int64_t ShovelsNeed() const override { return shovelsNeed_; }
    const IntProgress& TasksCompletedProgress() const noexcept { return tasksCompletedProgress_; }
    ChoiceSelectionMode CurrentChoiceSelectionMode = ChoiceSelectionMode::None;
    bool IsScriptRunning() const noexcept { return isScriptRunning_; }
    const TaskPtr& RunningTask() const noexcept { return runningTask_; }
    std::int32_t BatchInRun() const noexcept { return batchInRun_; }
    const std::shared_ptr<Story::TutorialSequencer>& TutorialSequencer() const noexcept { return tutorialSequencer_; }
    bool IsOldTaskStatusesHandled() const noexcept { return isOldTaskStatusesHandled_; }
    std::optional<std::string> CurrentTaskGroupName() const override;
    std::int32_t CurrentTaskGroupIndex() const;
    const GroupPtr& CurrentTaskGroup() const noexcept { return currentTaskGroup_; }
    const std::unordered_map<std::string, Engine::ObjectPtr<LocationFakeComponent>>& FakeLocationsDictionary() const {
        return fakeLocationsDictionary_;
    }

    Event<const TaskPtr&> TaskCompletedEvent;
    Event<bool, const std::string&, std::int32_t, const std::vector<TaskPtr>&> NewTaskFoundEvent;
    Event<> TaskSelectedEvent;

    // --- start-up and task flow ---
    void Initialize(const std::shared_ptr<IFarmLoadResult>& loadResult, bool rollCamera) override;
    void ContinueVistara() override;
    void ReturnToPlayVistara();
    void CheckForNextTasks(bool onInit, bool showNoMoreTasks) override;
    void StartFarm();
    void GetNextTasks();
    void CheckTutorialAndAddTasks(bool isNewBatch, const std::string& newGroupName, std::int32_t newBatch,
                                  const std::vector<TaskPtr>& tasks);
    void CheckTutorialAndAddTasksForSeasonalRoom(bool isNewBatch, const std::string& newGroupName,
                                                 std::int32_t newBatch, const std::vector<TaskPtr>& tasks);
    bool RunTutorialSeq(bool force);
    void RunTutorialSeqAppStart() { RunTutorialSeq(true); }
    void AddTasksInternal(const std::vector<TaskPtr>& tasks);
    void AddTaskInternalForSeasonalRoom(const std::vector<TaskPtr>& tasks);
    void AddTask(const std::string& group, const std::string& task, bool showAnimation, bool save) override;
    void AddBatchTasks(bool onlyIfNoTasks) override;
    void TutorialCheckRun();
    std::vector<TaskPtr> GetTaskInfos(const std::vector<TaskStatus>& statuses, bool showNoMoreTasks);
    void UpdateTasksButtonIndicator();
    void UpdateStarsText();
    void DisableOpeningScreen();
    void NoMoreTasksShowPopup();
    void CheatTaskGroupChanged(std::int32_t id) override;
    void CheatTaskChanged(std::int32_t id) override;
    void CheatTaskBatchedChanged(std::int32_t maxBatchId, bool isCheat) override;
    bool IsFarmStarted() const;
    // The camera spot of the farm's last task, looked up when Initialize rolls the camera; none without one.
    const std::optional<CameraLocationObjectSettings>& LastTaskCameraSpot() const noexcept { return lastTaskSpot_; }

    // --- the rules' host (the switch controller's half reads the switch controller) ---
    std::string CurrentFarmType() const override;
    TasksInfoData* ActiveFarmTaskData() override { return taskGroupsC_.get(); }
    void PushNewFarmStartedEvent() override;

    // --- buying, completing, choices ---
    void UserSelectedCompleteTaskInExchangeForShovels(const TaskPtr& task, const std::string& sender);
    void UserSelectedCompleteTaskForWatchingVideo(const TaskPtr& task, const std::string& sender);
    void RunTask(const TaskPtr& task, const std::string& sender);
    // The end of the running task's scripts.
    void SetCompleted();
    void RunPreparedTask(const std::string& taskId, Completion completion, bool waitForAnimation) override;
    void RunPreparedTaskInternal(const TaskPtr& task, Completion completion, std::int32_t stateId,
                                 bool waitForAnimation);
    void ShowChoices(const TaskPtr& task, ChoiceSelectionMode mode);
    void ShowChoicePreview(const ChoiceInfo& choice);
    void ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId);
    std::int32_t GetCoinCost(const ChoiceInfo& choice) const;
    bool IsEnoughCoinsForChoice(const ChoiceInfo& choice, bool rewardedVideoMode) const;
    bool CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous, bool rewardedVideoMode);
    void CancelChoiceSelection(const ChoiceInfo* choice);
    // Completion notice handed to the task runner: SetCompleted while this controller exists.
    Completion AsCompletion();

    // --- saved states, fakes, late locations, progress, name sign ---
    void LoadVistaraState() override;
    void UpdateVistaraStateExternal() override { LoadVistaraState(); }
    void InitializeFakeLocations(const std::vector<LocationBehaviourPtr>* locations);
    void UpdateAllFakeLocations() override;
    void UpdateFake(const std::string& locationId) override;
    bool IsUserCanContinueVistara(const std::string& locationId, bool considerComplexLocations) const;
    void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& result) override;
    IntProgress GetLocationProgress(const std::string& group, bool clearIfSubLocationCompleted,
                                    bool showNextSubTaskIfCompleted);
    float TrackProgress(bool& startTutorial) override;
    void UpdateFarmNameText(bool animate);
    void UpdateFarmNameText() { UpdateFarmNameText(true); }
    void UpdateAllFarminfo() override { UpdateFarmNameText(true); }
    bool InitializeFakeFolder();
    void TransferFromOldFakeSystem();
    void UpdateLocationsAutoFade();

    // --- story script operations ---
    void ChangeObjectState(const std::string& objectId, std::int32_t state, float seconds, Completion completion,
                           bool animated) override;
    void ChangeObjectState(const std::string& objectId, const std::string& stateName, float seconds,
                           Completion completion) override;
    void PlaceObject(const std::string& tag, float x, float y, std::int32_t order) override;
    void EnableLocationFade(const std::string& locationId, bool faded, bool autoFade) override;
    void EnableLocationAutofade(const std::string& locationId, bool enabled);
    void UpdateLocationAutofadeDueToProgression(const std::string& locationId);
    void RunFixAnimation(const Completion& completion) override;
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    void SetFadeText(const std::string& text) override;
    using Story::IFarmController::RunTutorial;
    bool RunTutorial(const Story::TutorialExecProps& props);
    bool RunTutorial(const std::string& name, Story::StoryScriptRef script, bool force, Completion completion,
                     bool noWarning) override;
    bool RunInGameTutorial(const std::string& name, Completion completion) override;
    void MarkFarmCompleted(const std::string& farmId) override;
    bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) override;
    // The same spot as the story's camera commands take it (where it is now, and its zoom bounds).
    bool TryGetCameraObject(const std::string& id, Story::CameraSpot& spot) override;
    LocationBehaviourPtr GetLocationByID(const std::string& locationId) const;
    void DebugOnlySetFakeLocation(bool fake, const std::string& locationId);
    void LoadScene(const std::string&) {}
    Task<> SwitchToWordGame(std::shared_ptr<Audio::IGameManager> gameManager);
    void ButtonPlayClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Starts the farm stories that waited for the lobby, once it is free.
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override { *alive_ = false; }

private:
    const FarmControllerServices& S() const;
    Player* CurrentPlayer() const;
    TaskRules& Rules() const;
    GameMode CurrentGameMode() const;
    bool InSeasonRoom() const { return CurrentGameMode() == GameMode::SeasonRoom; }
    // The farm is on the screen with no popup over it: a farm story may start.
    bool IsLobbyFreeForAStory() const;
    bool PlacementsBusy() const;
    void QueueLowest(std::function<void()> action);
    void Trace(const std::string& code);
    FarmDataPtr OwnFarmData() const;
    LocationDataPtr LocationDataOf(const std::string& locationId) const;
    const std::vector<LocationBehaviourPtr>* SceneLocations() const;
    ILocationBehaviour* SceneLocationAt(std::int32_t index) const;
    std::shared_ptr<IVistaraSwitchController> Switch() const;
    Story::ITutorialController* Tutorials() const;
    std::shared_ptr<const Corvella::Funnel> CreateFunnel() const;
    void LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters) const;
    void ReportError(std::int32_t code, const std::string& text) const;
    void Save(bool stampTime) const;
    bool LocationsNullCheck() const;
    void LookUpLastTaskSpot();
    void HandleOldTasks();
    // False when the level is not downloaded (the continue step stops).
    bool StartFirstLevel();
    void UserSelectedTask(const TaskPtr& task, const std::string& sender, bool videoWatched);
    // The owed task of this farm when the game stopped before its completion ended: its story is played again
    // (the choice committed before kept, no second payment or count), or only its completion sequence runs
    // when the story had ended. False when nothing is owed here.
    bool ResumeOwedTask();
    // The owed completion names this task of this farm.
    bool IsOwed(const TaskInfo& task) const;
    void AfterTaskCompletedPlacement(const TaskPtr& task, std::shared_ptr<const Corvella::Funnel> funnel);
    void EndOfCompletion(const TaskPtr& task);
    void SendTaskCompletedMessage(const TaskPtr& task, const std::shared_ptr<const Corvella::Funnel>& funnel);
    // Queues the choices popup of the task (at priority 0), or hands it to the services' ShowChoicesPopup.
    void QueueChoicePopup(const TaskPtr& task, ChoiceSelectionMode mode);
    void ApplyFirstChoice(const ChoiceInfo& choice, std::int32_t cost, bool video);
    void ApplyChange(const ChoiceInfo& choice, const ChoiceInfo* previous, std::int32_t cost, bool video);
    void ReapplyLocationStates(const std::string& location, std::int32_t index);
    void SendChoiceMessage(bool rechoiceMessage, const ChoiceInfo& choice, bool isReChoice, std::int32_t previousCost,
                           std::int32_t newCost, const std::shared_ptr<const Corvella::Funnel>& funnel) const;
    void SendChoiceAnalytics(const ChoiceInfo& choice, const ChoiceInfo* previous, std::int32_t cost, bool video) const;
    TaskPtr FindTask(const std::string& group, const std::string& task) const;
    std::optional<std::int32_t> ObjectLocationIndex(const std::string& objectId) const;
    void ChangeTextNow();
    void Warn(const std::string& text) const;
    void Error(const std::string& text) const;
    void Info(const std::string& text) const;

    std::shared_ptr<const FarmControllerServices> services_;
    std::shared_ptr<TasksInfoData> taskGroupsC_;
    std::shared_ptr<IFarmLoadResult> loadResult_;
    bool isOldTaskStatusesHandled_ = false;
    // Farm stories asked for while a level or a popup was on the screen: they start, in order, on the free lobby.
    std::vector<Story::TutorialExecProps> storiesForTheLobby_;
    std::unordered_map<std::string, Engine::ObjectPtr<LocationFakeComponent>> fakeLocationsDictionary_;
    Engine::ObjectPtr<Engine::GameObject> fakesFolder_;
    Completion postChoiceICompletionAwareAnim_;
    bool isScriptRunning_ = false;
    GroupPtr currentTaskGroup_;
    std::string finalFarmNameToSet_;
    std::int32_t currentTaskGroupIndex_ = 0;
    bool waitForAnimComplete_ = true;
    TaskPtr runningTask_;
    bool didWatchRVForLastTask_ = false;
    std::int64_t shovelsNeed_ = 0;
    IntProgress tasksCompletedProgress_;
    std::int32_t batchInRun_ = -1;
    std::shared_ptr<Story::TutorialSequencer> tutorialSequencer_;
    std::optional<CameraLocationObjectSettings> lastTaskSpot_;
    // Lets callbacks that outlive a call see whether this controller still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Corvella::Tillora
