/*
 * Sets up one farm and decides, whenever the flow comes back to it, what the player gets next: the
 * farm's opening tutorial, the first level, or new tasks. Initialize takes over the loaded task
 * data, repairs and checks the state, then finishes an owed task or calls ContinueVistara. From
 * there GetNextTasks asks the task rules for tasks, and CheckTutorialAndAddTasks either adds them
 * at once or plays the batch's scripts first and adds them at their end. The steps share
 * `taskGroupsC_` and `currentTaskGroup_`, and callbacks that may run late test `alive_` before
 * they touch the controller.
 */
#include "farm/scene/controller/FarmController.h"

#include "farm/data/ContentController.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/scene/GenericICompletion.h"
#include "farm/scene/controller/BatchScriptComplete.h"
#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/InGameTutorialController.h"
#include "tasks/rules/TaskRules.h"

#include "framework/app/DelegateAction.h"
#include "framework/common/Funnel.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace Corvella::Tillora {

namespace {

// Spells flags for the trace codes, as in "CS:hasTasks=True,hasAvailableTasks=False".
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

FarmController::FarmController() : taskGroupsC_(std::make_shared<TasksInfoData>()) {}

// A copy shares the settings and services but starts with empty task data of its own and without
// the original's load result, current group or tutorial sequence. `alive_` is left out as well:
// with a shared flag, destroying one controller would silence the callbacks of the other.
FarmController::FarmController(const FarmController& other)
    : Engine::Behaviour(other), _defaultZoom(other._defaultZoom), farmType(other.farmType), _farmMap(other._farmMap),
      _farmCameraSettings(other._farmCameraSettings), farmText(other.farmText), defaultFarmName(other.defaultFarmName),
      farmNameCapitalOnly(other.farmNameCapitalOnly), _cameraObjectHolder(other._cameraObjectHolder),
      _locationsParent(other._locationsParent), _cameraMargins(other._cameraMargins),
      fakeLocationsList(other.fakeLocationsList), isSeasonal(other.isSeasonal), services_(other.services_),
      taskGroupsC_(std::make_shared<TasksInfoData>()) {}

// Late callbacks hold a weak pointer to this flag and test both the pointer and the value.
// Clearing the value first also stops a callback that fires while the members are being destroyed.
FarmController::~FarmController() {
    *alive_ = false;
}

// Undoes the registration made in OnEnable, so a farm that is off screen no longer receives the
// name label.
void FarmController::OnDisable() {
    FarmChangableText::SetActiveFarmReceiver(nullptr);
}

// The copied references still point at the original's objects until the clone map redirects them,
// the entries of `fakeLocationsList` included.
void FarmController::OnCloned(const Engine::CloneMap& map) {
    _farmMap.Reset(map.Remap(_farmMap.Get()));
    farmText.Reset(map.Remap(farmText.Get()));
    _cameraObjectHolder.Reset(map.Remap(_cameraObjectHolder.Get()));
    _locationsParent.Reset(map.Remap(_locationsParent.Get()));
    for (auto& fake : fakeLocationsList) {
        fake.Reset(map.Remap(fake.Get()));
    }
}

// --- services ---

const FarmControllerServices& FarmController::S() const {
    // Code that cannot go on without services comes through here and gets an exception. Most
    // helpers below test `services_` themselves instead and answer with null, false or no action.
    if (!services_) {
        throw InvalidOperationException("The farm controller has no services");
    }
    return *services_;
}

Player* FarmController::CurrentPlayer() const {
    return services_ && services_->PlayerProfile ? services_->PlayerProfile() : nullptr;
}

TaskRules& FarmController::Rules() const {
    if (S().Rules == nullptr) {
        throw InvalidOperationException("The farm controller has no task rules");
    }
    return *S().Rules;
}

// GameMode::None also stands for a missing manager, so comparing with a definite mode fails then,
// as it should for a farm without a running game.
GameMode FarmController::CurrentGameMode() const {
    const auto manager = services_ && services_->GameManager ? services_->GameManager() : nullptr;
    return manager ? manager->CurrentGameMode() : GameMode::None;
}

bool FarmController::PlacementsBusy() const {
    return services_ && services_->Placements && services_->Placements->IsBusy();
}

// Without placement queues the action runs inside this call, otherwise later at the lowest
// priority. Callers must cope with both, and an action that uses the controller has to check that
// it still lives.
void FarmController::QueueLowest(std::function<void()> action) {
    if (!services_ || !services_->Placements) {
        action();
        return;
    }
    services_->Placements->Invoke(
        AsyncAction::FromDelegate([action = std::move(action)](const CancellationToken&) { action(); }),
        LowestPriority);
}

// The codes collect in the rules' events helper and show which branches a decision took; without
// rules they are dropped.
void FarmController::Trace(const std::string& code) {
    if (services_ && services_->Rules) {
        services_->Rules->EventsHelper().AddData(code);
    }
}

std::shared_ptr<IVistaraSwitchController> FarmController::Switch() const {
    return services_ && services_->SwitchController ? services_->SwitchController() : nullptr;
}

Story::ITutorialController* FarmController::Tutorials() const {
    return services_ && services_->Tutorials ? services_->Tutorials() : nullptr;
}

// The first entry whose type equals `farmType` wins and null entries are passed over. Null means
// no data set or no match, so callers have to test the result.
FarmDataPtr FarmController::OwnFarmData() const {
    const IFarmDataSet* set = services_ && services_->FarmData ? services_->FarmData() : nullptr;
    if (set == nullptr) {
        return nullptr;
    }
    for (const FarmDataPtr& farm : set->CombinedData()) {
        if (farm && farm->FarmStringType() == farmType) {
            return farm;
        }
    }
    return nullptr;
}

// The farm's own locations are searched first, so its entry wins over the content controller's for
// the same id. The second lookup serves ids the farm does not list, or a farm without data.
LocationDataPtr FarmController::LocationDataOf(const std::string& locationId) const {
    if (const FarmDataPtr farm = OwnFarmData()) {
        for (const LocationDataPtr& location : farm->LocationsDataList()) {
            if (location && location->LocationId() == locationId) {
                return location;
            }
        }
    }
    return services_ && services_->Content ? services_->Content->GetLocationDataById(locationId) : nullptr;
}

const std::vector<LocationBehaviourPtr>* FarmController::SceneLocations() const {
    return services_ && services_->Content ? &services_->Content->LocationsBehavioursList() : nullptr;
}

// Null stands for a missing list, an index outside it, or an empty slot. With three locations, 0
// to 2 reach the list while -1 and 3 give null.
ILocationBehaviour* FarmController::SceneLocationAt(std::int32_t index) const {
    const auto* list = SceneLocations();
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<const Corvella::Funnel> FarmController::CreateFunnel() const {
    return Corvella::Funnel::Create(InSeasonRoom() ? "seasonal" : "lobby", "", "");
}

// Does nothing when its service is missing, like the reporting, saving and logging helpers that
// follow, so callers use them without a test.
void FarmController::LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters) const {
    if (services_ && services_->Analytics) {
        services_->Analytics->LogEvent(name, parameters);
    }
}

void FarmController::ReportError(std::int32_t code, const std::string& text) const {
    if (services_ && services_->ReportError) {
        services_->ReportError(code, text);
    }
}

void FarmController::Save(bool stampTime) const {
    if (services_ && services_->SaveLocal) {
        services_->SaveLocal(stampTime);
    }
}

void FarmController::Warn(const std::string& text) const {
    if (services_ && services_->Logger) {
        services_->Logger->LogWarning(text);
    }
}

void FarmController::Error(const std::string& text) const {
    if (services_ && services_->Logger) {
        services_->Logger->LogError(text);
    }
}

void FarmController::Info(const std::string& text) const {
    if (services_ && services_->Logger) {
        services_->Logger->LogInformation(text);
    }
}

// --- state ---

Engine::GameObject* FarmController::LocationsParent() const {
    // An assigned parent comes first, then a child named "Locations", then the farm's own object.
    // The result is null only when the controller has no object either.
    if (Engine::GameObject* parent = _locationsParent.Get()) {
        return parent;
    }
    Engine::GameObject* go = GetGameObject();
    Engine::GameObject* locations = go ? go->FindChild("Locations") : nullptr;
    return locations ? locations : go;
}

// Empty only when no group is current. The rules may name the group differently from its own
// `name`, which is used only without them.
std::optional<std::string> FarmController::CurrentTaskGroupName() const {
    if (!currentTaskGroup_) {
        return std::nullopt;
    }
    return services_ && services_->Rules ? services_->Rules->GetCurrentTaskGroupName(currentTaskGroup_.get())
                                         : currentTaskGroup_->name;
}

// Without rules the answer is 0, so that value alone does not prove that a group was looked up.
std::int32_t FarmController::CurrentTaskGroupIndex() const {
    return services_ && services_->Rules
               ? services_->Rules->GetCurrentTaskGroupIndex(currentTaskGroup_.get(), *taskGroupsC_)
               : 0;
}

// The switch controller's answer can differ from this controller's `farmType`, which is only the
// fallback when there is no switch controller.
std::string FarmController::CurrentFarmType() const {
    const auto switcher = Switch();
    return switcher ? switcher->CurrentFarmType() : farmType;
}

void FarmController::PushNewFarmStartedEvent() {
    LogEvent("new_farm", {});
}

void FarmController::Start() {
    // The declaration before the semicolon keeps `farm` in scope for the test, so missing farm
    // data gives no warning.
    if (const FarmDataPtr farm = OwnFarmData(); farm && !farm->IsFarmDeveloped()) {
        Warn("The Farm <b><color=cyan>" + farmType +
             "</color></b> is not marked as <b>\"developed\"</b>, progress value is set manualy");
    }
    UpdateTasksButtonIndicator();
    UpdateStarsText();
    InitializeFakeLocations(nullptr);
}

void FarmController::OnEnable() {
    // The farm on screen takes the scene's farm-name label.
    const std::weak_ptr<bool> alive = alive_;
    // The registered function may be called after this controller is destroyed, so it carries the
    // weak flag beside `this`. It is set before the services check below, so the label is served
    // even without services.
    FarmChangableText::SetActiveFarmReceiver([this, alive](Engine::UI::TextLabel& label) {
        if (const auto living = alive.lock(); living && *living) {
            SetFarmTextProp(&label);
        }
    });
    if (!services_) {
        return;
    }
    UpdateTasksButtonIndicator();
    UpdateStarsText();
    if (CamLocationHolder* holder = _cameraObjectHolder.Get()) {
        holder->Init();
    }
    currentTaskGroupIndex_ = CurrentTaskGroupIndex();
}

// --- start-up ---

void FarmController::Initialize(const std::shared_ptr<IFarmLoadResult>& loadResult, bool rollCamera) {
    loadResult_ = std::move(loadResult);
    // A std::exception from any step below, such as a failed task rule, ends the start-up with a
    // log entry instead of reaching the caller. Steps already done are not undone.
    try {
        InitializeFakeLocations(loadResult_ ? &loadResult_->Locations() : nullptr);
        // Replaced only by a non-null result: the other methods dereference `taskGroupsC_` without
        // a test, so it must never become null.
        if (loadResult_ && loadResult_->Tasks()) {
            taskGroupsC_ = loadResult_->Tasks();
        }
        TaskRules& rules = Rules();
        rules.InitTaskInfoData(*taskGroupsC_, farmType);
        // Repairs of older saves.
        TaskPtr secretDoor;
        GroupPtr barn;
        // The repair applies only when the loaded data contain this task; other farms skip it.
        // `secretDoor` is read only after the lookup has reported success.
        if (rules.GetTask("InsideTheBarn", "OpenSecretDoor", secretDoor, barn, *taskGroupsC_)) {
            rules.ManualHandleTaskAsComplete(secretDoor->name, "BreakLock", *taskGroupsC_, "ToxicTruck");
        }
        rules.HandleHelicopter("Helicopter");
        rules.SetCheckedIntegrity(false);
        // An unusable location list stops here, after the rules have been initialised but before
        // any farm state is loaded or any task is continued.
        if (!LocationsNullCheck()) {
            return;
        }
        LoadVistaraState();
        if (rollCamera) {
            LookUpLastTaskSpot();
        }
        rules.InitialTasksCheck(currentTaskGroup_, *taskGroupsC_);
        // A task bought before the game stopped is finished first; its completion continues the flow.
        if (PlacementsBusy()) {
            // What is already queued goes first, so the decision waits at the lowest priority. The
            // flag has to stand left of ResumeOwedTask in the condition, because that call uses
            // the controller, which may be gone by then.
            const std::weak_ptr<bool> alive = alive_;
            QueueLowest([this, alive] {
                if (const auto living = alive.lock(); living && *living && !ResumeOwedTask()) {
                    ContinueVistara();
                }
            });
        } else if (!ResumeOwedTask()) {
            ContinueVistara();
        }
        UpdateLocationsAutoFade();
    } catch (const std::exception& error) {
        if (services_ && services_->Logger) {
            services_->Logger->LogError("Farm controller initialization failed: {Error}", std::string(error.what()));
        }
    }
}

// Only the first problem found is reported. For a list of three whose second entry is null, the
// message names index 1 and the result is false.
bool FarmController::LocationsNullCheck() const {
    const auto* list = SceneLocations();
    std::string problem;
    if (list == nullptr) {
        problem = "there is no scene location list";
    } else if (list->empty()) {
        problem = "the scene location list is empty";
    } else {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i]) {
                problem = "the scene location list has no location at index " + std::to_string(i);
                break;
            }
        }
    }
    if (problem.empty()) {
        return true;
    }
    Error("<b><color=red>[LOCATION SETUP]</color></b> Farm " + farmType + ": " + problem + "; the farm is not set up");
    return false;
}

// The old spot is dropped first, so a failed lookup leaves none rather than a stale one. The
// warning is also given when a last task exists but no camera object is found for it.
void FarmController::LookUpLastTaskSpot() {
    lastTaskSpot_.reset();
    Player* player = CurrentPlayer();
    const TaskStatus* last = player ? player->LastTaskStatusForFarm(farmType) : nullptr;
    CameraLocationObjectSettings spot;
    if (last != nullptr && TryGetCameraObject(last->task, spot)) {
        lastTaskSpot_ = spot;
        return;
    }
    Warn("there are no completed tasks. Setting default CamLocation");
}

// --- the continue decision ---

void FarmController::HandleOldTasks() {
    // The flag is set only after the rules return, so if they throw, the work is tried again at
    // the next decision; once it succeeds, later passes skip it.
    if (isOldTaskStatusesHandled_) {
        return;
    }
    Trace("CS:1");
    Rules().HandleOldTasks(*taskGroupsC_, farmType);
    isOldTaskStatusesHandled_ = true;
}

bool FarmController::IsFarmStarted() const {
    if (farmType.empty()) {
        Error("Farm controller type marked as None. ");
        return false;
    }
    // Without a player the farm counts as not started. ContinueVistara then goes to StartFarm,
    // which returns at once for the same reason.
    const Player* player = CurrentPlayer();
    if (player == nullptr) {
        return false;
    }
    if (player->DidCompleteOrHasTasksForFarm(farmType)) {
        return true;
    }
    const FarmDataPtr farm = OwnFarmData();
    // A farm with no tasks yet still counts as started once its first tutorial is marked watched.
    // StartFarm relies on this to get past the start when it calls ContinueVistara again.
    return farm && player->DidUserWatchTutorial(farm->FirstTutorialOfTheFarm());
}

void FarmController::ContinueVistara() {
    // Returns quietly here, because Rules() below would throw.
    if (!services_ || !services_->Rules) {
        return;
    }
    // Drops the codes of earlier decisions, so the trace tells of this pass. StartFarm can call
    // back into this method, and that inner pass clears it again.
    Rules().EventsHelper().Clear();
    HandleOldTasks();
    Player* player = CurrentPlayer();
    if (!IsFarmStarted()) {
        Trace("CS:StartFarm");
        StartFarm();
    } else {
        Trace("CS:0");
        // Outside the seasonal room a running puzzle adventure holds everything back: this return
        // also skips the story check and the refreshes at the end.
        if (!InSeasonRoom() && services_->IsPuzzleAdventureRunning && services_->IsPuzzleAdventureRunning()) {
            return;
        }
        // Four outcomes follow. No tasks and no level won starts the first level; no tasks but a
        // level won asks for new ones; tasks of which none is available for this farm asks as
        // well; and with an available task nothing is added.
        const bool hasTasks = player != nullptr && player->HasAnyTasks();
        const bool hasAvailableTasks = player != nullptr && player->HasAvailableTasks(farmType);
        Trace("CS:hasTasks=" + BoolText(hasTasks) + ",hasAvailableTasks=" + BoolText(hasAvailableTasks));
        if (!hasTasks) {
            if (player != nullptr && player->LastLevelWon() < 1) {
                Trace("CS:PlayGame");
                // False means the level could not start and its error was already handled, so the
                // pass ends without the story check and the refreshes.
                if (!StartFirstLevel()) {
                    return;
                }
            } else {
                Trace("CS:GetNextTasks2");
                GetNextTasks();
            }
        } else if (!hasAvailableTasks) {
            Trace("CS:GetNextTasks1");
            GetNextTasks();
        }
    }
    if (!InSeasonRoom()) {
        Trace("CS:IsFarmCompleteStory");
        if (const auto switcher = Switch()) {
            switcher->IsFarmCompleteStory(farmType);
        }
    }
    UpdateTasksButtonIndicator();
    UpdateLocationsAutoFade();
}

bool FarmController::StartFirstLevel() {
    const FarmControllerServices& s = S();
    // An unset hook counts as downloaded. This is the only path that returns false; it reports the
    // error, shows the popup and restarts the download, as far as those hooks are set.
    if (s.IsNextLevelDownloaded && !s.IsNextLevelDownloaded()) {
        ReportError(14, "Level not loaded yet");
        if (s.Popups.ShowLevelLoadingError) {
            s.Popups.ShowLevelLoadingError();
        }
        if (s.RestartLevelDownload) {
            s.RestartLevelDownload();
        }
        return false;
    }
    // The word game is already on screen, so there is nothing to switch to, and the caller carries
    // on as after a start.
    if (CurrentGameMode() == GameMode::Word) {
        return true;
    }
    const auto manager = s.GameManager ? s.GameManager() : nullptr;
    if (manager && s.InSegmentsOf && s.InSegmentsOf("ftue_start_from_level_segments")) {
        // Nobody waits for the switch, so a failure shows up only in this handler. It captures the
        // logger and not `this`, and so does not need the controller to live that long.
        Forget(SwitchToWordGame(manager), [logger = s.Logger](std::exception_ptr) {
            if (logger) {
                logger->LogError("The switch to the word game failed");
            }
        });
    } else if (const auto switcher = Switch()) {
        switcher->PlayGame(false);
    }
    return true;
}

void FarmController::ReturnToPlayVistara() {
    // The tutorial check comes before the decision, so it sees the state before new tasks are
    // added.
    TutorialCheckRun();
    ContinueVistara();
}

// Both flags are ignored; the decision rests on the current state alone.
void FarmController::CheckForNextTasks(bool, bool) {
    ContinueVistara();
}

void FarmController::StartFarm() {
    const FarmDataPtr farm = OwnFarmData();
    Player* player = CurrentPlayer();
    if (!farm || player == nullptr) {
        return;
    }
    const std::string first = farm->FirstTutorialOfTheFarm();
    // This keeps the new-farm event from being logged again for a watched tutorial, and it ends
    // the recursion between this method and ContinueVistara.
    if (player->DidUserWatchTutorial(first)) {
        return;
    }
    Info("New farm started event");
    LogEvent("new_farm", {});
    Story::ITutorialController* tutorials = Tutorials();
    // Looks up the tutorial controller again when called, because it may run much later, as a
    // tutorial's completion. Without a controller the mark goes straight to the player's profile.
    const auto markSeen = [this, first] {
        if (Story::ITutorialController* controller = Tutorials()) {
            controller->MarkTutorialCompleted(first, true);
        } else if (Player* profile = CurrentPlayer()) {
            profile->SetTutorialWatched(first, true);
        }
    };
    if (player->LastLevelWon() != 0) {
        if (player->ShouldSkipStory() || tutorials == nullptr) {
            // The mark has to come before ContinueVistara. Otherwise the farm would still count as
            // not started, and the two methods would call each other without end.
            markSeen();
            ContinueVistara();
        } else {
            const std::weak_ptr<bool> alive = alive_;
            Story::TutorialExecProps props;
            props.tutorial = first;
            // Here the tutorial is marked only when it ends, and the flow goes on from that point.
            // If the controller is gone by then, neither happens.
            props.completion = std::make_shared<GenericICompletion>([this, alive, markSeen] {
                if (const auto living = alive.lock(); living && *living) {
                    markSeen();
                    ContinueVistara();
                }
            });
            RunTutorial(props);
        }
    } else if (services_->InSegmentsOf && services_->InSegmentsOf("ftue_start_from_level_segments")) {
        markSeen();
        if (services_->SetPreferenceFloat && services_->Clock) {
            const auto now =
                std::chrono::duration_cast<std::chrono::seconds>(services_->Clock->UtcNow().time_since_epoch()).count();
            // Rounds down to a whole day of 86400 seconds: 200000 % 86400 is 27200, so 200000
            // becomes 172800, the start of the third day.
            const std::int64_t midnight = now - now % 86400;
            services_->SetPreferenceFloat("start_from_word_game_daily", static_cast<float>(midnight));
        }
        if (const auto switcher = Switch()) {
            Forget(switcher->SwitchToWordGame());
        }
        return;
    } else {
        // With no level won, the tutorial counts as seen as soon as it has been started, without
        // waiting for its end. ContinueVistara is not called from here; when it was the caller, it
        // carries on after the return.
        if (tutorials != nullptr) {
            Story::TutorialExecProps props;
            props.tutorial = first;
            RunTutorial(props);
        }
        markSeen();
    }
    player->SetChanged();
}

void FarmController::GetNextTasks() {
    Trace("CS:2");
    Player* player = CurrentPlayer();
    TaskRules& rules = Rules();
    const TaskStatus* last = player ? player->LastTaskStatusForFarm(farmType) : nullptr;
    TaskPtr lastTask;
    if (last != nullptr) {
        Trace("CS:3");
        lastTask = rules.GetTaskInfo(last, *taskGroupsC_, farmType);
    }
    Trace("CS:4");
    bool newBatch = false;
    std::int32_t batch = -1;
    std::string group;
    // Holds exactly one entry, which is null when the farm has no last task or the rules do not
    // find it.
    const std::vector<TaskPtr> lastList{lastTask};
    const auto next = rules.GetNextTasks(newBatch, batch, group, *taskGroupsC_, &lastList);
    if (!next.empty()) {
        Trace("CS:5");
        // The seasonal room adds nothing here. The event carries the same four values that
        // CheckTutorialAndAddTasksForSeasonalRoom takes, so a receiver can pass them back to have
        // the tasks added.
        if (InSeasonRoom()) {
            NewTaskFoundEvent.Raise(newBatch, group, batch, next);
            return;
        }
        // When the player may not go on to this group, the tasks are dropped for now; the next
        // decision asks the rules for them again.
        if (IsUserCanContinueVistara(group, true)) {
            Trace("CS:5.1");
            CheckTutorialAndAddTasks(newBatch, group, batch, next);
        } else {
            Trace("CS:5.2");
        }
        return;
    }
    if (!lastTask || last == nullptr) {
        return;
    }
    Trace("CS:!5");
    const auto group0 = lastTask->taskGroup.lock();
    // Two reasons to stop when the rules offer nothing: the last task is completed, or it lies in
    // the final batch of a group whose ordinal is not 0. With a highest batch of 7, an open task
    // of batch 7 stops at ordinal 2 but not at ordinal 0.
    const bool completedSame = last->isCompleted && last->task == lastTask->name;
    const bool pastLast =
        lastTask->batch >= TaskRules::GetMaxBatchIndex(*taskGroupsC_) && group0 && group0->ordinal != 0;
    if (completedSame || pastLast) {
        Trace("CS:!6");
        return;
    }
    Trace("CS:6");
    // An open last task that met neither condition is added again, so the player is not left
    // without one.
    AddTasksInternal({lastTask});
}

// --- adding tasks ---

void FarmController::CheckTutorialAndAddTasks(bool isNewBatch, const std::string& newGroupName, std::int32_t newBatch,
                                              const std::vector<TaskPtr>& tasks) {
    Trace("CTAT:isNewBatch=" + BoolText(isNewBatch) + ",newGroupName=" + newGroupName +
          ",newBatch=" + std::to_string(newBatch));
    // For a new batch, scripts are collected in playing order: the group's first, then the
    // batch's. If there are any, `tasks` is not used, because the tasks are added by AddBatchTasks
    // when the scripts end.
    Story::ITutorialController* tutorials = Tutorials();
    if (isNewBatch && tutorials != nullptr) {
        std::vector<Story::TutorialExecProps> list;
        GroupPtr group;
        const bool groupExists = Rules().GetTaskGroup(newGroupName, group, *taskGroupsC_);
        if (tutorials->IsTutorialRequired(newGroupName) && groupExists) {
            Trace("CTAT:1");
            Story::StoryScriptRef pre;
            // The location's own script takes precedence; the group's `preScript` is used only
            // when the location has none.
            if (const LocationDataPtr data = LocationDataOf(newGroupName)) {
                pre = data->LocationPreScript();
            }
            if (!pre && group) {
                pre = group->preScript;
            }
            if (pre) {
                Trace("CTAT:2");
                list.push_back(
                    {.tutorial = newGroupName, .path = pre, .force = false, .completion = nullptr, .noWarn = false});
            } else {
                Trace("CTAT:!2");
                // There is no script to play for this group, so its tutorial is marked completed
                // straight away.
                tutorials->MarkTutorialCompleted(newGroupName, false);
            }
        } else {
            Trace("CTAT:!1");
        }
        Story::StoryScriptRef batchScript;
        if (taskGroupsC_->batchScriptDictionary) {
            const auto it = taskGroupsC_->batchScriptDictionary->find(newBatch);
            if (it != taskGroupsC_->batchScriptDictionary->end()) {
                batchScript = it->second;
            }
        }
        if (batchScript) {
            Trace("CTAT:3");
            if (tutorials->IsTutorialRequired(batchScript->name)) {
                Trace("CTAT:4");
                list.push_back({.tutorial = batchScript->name,
                                .path = batchScript,
                                .force = false,
                                .completion = nullptr,
                                .noWarn = true});
            } else {
                Trace("CTAT:!4");
            }
        } else {
            Trace("CTAT:!3");
        }
        if (!list.empty()) {
            // The decision can be reached again while this batch's scripts are running. Starting
            // over would replace the sequencer, so this pass ends without adding tasks.
            if (newBatch == batchInRun_) {
                Trace("CTAT:7");
                return;
            }
            Trace("CTAT:6");
            const std::weak_ptr<bool> alive = alive_;
            // The end notice asks for tasks only if none are open, which avoids a second set when
            // some were added while the scripts played.
            auto end = std::make_shared<BatchScriptComplete>(
                newBatch, BatchScriptComplete::Hooks{[this, alive] {
                                                         if (const auto living = alive.lock(); living && *living) {
                                                             AddBatchTasks(true);
                                                         }
                                                     },
                                                     services_->Placements, services_->ExitStory});
            tutorialSequencer_ = std::make_shared<Story::TutorialSequencer>(
                std::move(list), std::move(end), [this, alive](const Story::TutorialExecProps& props) {
                    // False tells the sequencer that the script was not started, here because the
                    // controller is gone.
                    const auto living = alive.lock();
                    if (!living || !*living) {
                        return false;
                    }
                    // The flow that runs a batch's scripts records each one as watched when it ends.
                    Story::TutorialExecProps run = props;
                    run.completion = std::make_shared<GenericICompletion>(
                        [this, alive, name = props.tutorial, next = props.completion] {
                            // Marking needs the controller, but `next` is notified in either case,
                            // so whoever waits for this script still hears of its end.
                            if (const auto still = alive.lock(); still && *still) {
                                if (Story::ITutorialController* controller = Tutorials()) {
                                    controller->MarkTutorialCompleted(name, true);
                                }
                            }
                            if (next) {
                                next->SetCompleted();
                            }
                        });
                    return RunTutorial(run);
                });
            // Recorded only when the scripts were really started. With busy queues RunTutorialSeq
            // gives the end notice and returns false, and the batch must not then count as
            // running.
            if (RunTutorialSeq(false)) {
                batchInRun_ = newBatch;
            }
            return;
        }
    }
    Trace("CTAT:5");
    // Reached when the batch is not new, there is no tutorial controller, or no script needs to be
    // played.
    AddTasksInternal(tasks);
}

void FarmController::CheckTutorialAndAddTasksForSeasonalRoom(bool isNewBatch, const std::string& newGroupName,
                                                             std::int32_t newBatch, const std::vector<TaskPtr>& tasks) {
    if (InSeasonRoom()) {
        CheckTutorialAndAddTasks(isNewBatch, newGroupName, newBatch, tasks);
    }
}

bool FarmController::RunTutorialSeq(bool force) {
    if (!tutorialSequencer_) {
        Trace("RTS:1");
        return false;
    }
    // Read once for both decisions, since giving the end notice can itself put something into the
    // queues. Idle: the scripts run and the notice follows. Busy: the notice comes first, and the
    // scripts run only when forced.
    const bool busy = PlacementsBusy();
    if (busy) {
        Trace("RTS:2");
        // The batch's tasks come now, without the tutorials.
        tutorialSequencer_->CompleteAll();
    }
    if (force || !busy) {
        // A forced run after the end notice was given does not give it again.
        tutorialSequencer_->Run(!busy);
        return true;
    }
    return false;
}

void FarmController::AddTasksInternal(const std::vector<TaskPtr>& tasks) {
    TaskRules& rules = Rules();
    for (const TaskPtr& task : tasks) {
        // Null tasks and tasks whose group no longer exists are skipped. GetNextTasks can hand
        // over such a last task, as it does not stop for a lost group.
        if (!task || task->taskGroup.expired()) {
            continue;
        }
        TaskPtr added;
        // The rules also receive `currentTaskGroup_`, the group that the name and index queries
        // above report.
        rules.AddTask(task->groupName, task->name, *taskGroupsC_, added, currentTaskGroup_);
        UpdateLocationsAutoFade();
    }
    // One save covers the whole list, and it happens even when every entry was skipped.
    Save(true);
}

void FarmController::AddTaskInternalForSeasonalRoom(const std::vector<TaskPtr>& tasks) {
    AddTasksInternal(tasks);
}

void FarmController::AddTask(const std::string& group, const std::string& task, bool, bool save) {
    TaskPtr added;
    const TaskPtr result = Rules().AddTask(group, task, *taskGroupsC_, added, currentTaskGroup_);
    // The player is marked as changed only if the rules returned a task and the caller wants it
    // kept. Unlike AddTasksInternal, nothing is saved here directly.
    if (result && save) {
        if (Player* player = CurrentPlayer()) {
            player->SetChanged();
        }
    }
    UpdateLocationsAutoFade();
}

void FarmController::AddBatchTasks(bool onlyIfNoTasks) {
    // The rules choose the tasks and hand them to the callback, which adds and saves them. The
    // callback holds plain `this` without the alive test, so it is meant for use during this call
    // only; the same goes for the cheat methods below.
    Rules().AddBatchTasks(
        onlyIfNoTasks, *taskGroupsC_, [this](const std::vector<TaskPtr>& tasks) { AddTasksInternal(tasks); }, farmType);
}

void FarmController::TutorialCheckRun() {
    Story::ITutorialController* tutorials = Tutorials();
    if (tutorials == nullptr) {
        Warn("AM.TutorialController is null");
        return;
    }
    const Player* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const std::int32_t level = player->LastLevelWon();
    const bool onFarm = CurrentGameMode() == GameMode::Vistara;
    // A tutorial controller can only have come from `services_`, so the code from here on reads it
    // without testing it again.
    const auto openingEvent = [this] {
        const std::string funnel = services_->LoadingFunnelId ? services_->LoadingFunnelId() : std::string();
        LogEvent("opening_tutorial", {{"loading_funnel_id", funnel}, {"deep_link", std::string()}});
    };
    if (level == TasksTutorialLevel && onFarm) {
        // "Tasks" is started only while "PostLevel1" is still required. It is marked completed as
        // soon as it starts, so leaving it halfway does not bring it back.
        if (tutorials->IsTutorialRequired("PostLevel1")) {
            if (tutorials->IsTutorialRequired("Tasks")) {
                Story::InGameTutorialController* inGame =
                    services_->InGameTutorials ? services_->InGameTutorials() : nullptr;
                if (inGame != nullptr && inGame->CheckForTutorialName("Tasks")) {
                    inGame->TutorialStartCommand("Tasks", nullptr, nullptr);
                    tutorials->MarkTutorialCompleted("Tasks", true);
                } else {
                    Error("Couldn't find 'Tasks' tutorial!");
                }
            }
            openingEvent();
            Save(false);
        }
    } else if (level == 2 && onFarm) {
        if (tutorials->IsTutorialRequired("PostLevel2")) {
            openingEvent();
        }
        // The tutorial is requested whether or not it is still required; only the opening event
        // depends on that.
        RunTutorial("PostLevel2", nullptr, false, nullptr, false);
    }
}

std::vector<FarmController::TaskPtr> FarmController::GetTaskInfos(const std::vector<TaskStatus>& statuses, bool) {
    return Rules().GetTaskInfos(statuses, *taskGroupsC_, farmType);
}

void FarmController::UpdateTasksButtonIndicator() {
    // Without services or a UI controller nothing happens, which lets Start and OnEnable call this
    // before the UI exists.
    if (IVistaraUIController* ui = services_ && services_->UIController ? services_->UIController() : nullptr) {
        ui->UpdateTasksButtonIndicator();
    }
}

void FarmController::UpdateStarsText() {
    if (IVistaraUIController* ui = services_ && services_->UIController ? services_->UIController() : nullptr) {
        ui->UpdateStarsText();
    }
}

void FarmController::DisableOpeningScreen() {
    if (IVistaraUIController* ui = services_ && services_->UIController ? services_->UIController() : nullptr) {
        ui->DisableOpeningScreen();
    }
}

void FarmController::NoMoreTasksShowPopup() {
    if (services_ && services_->Popups.ShowMessage) {
        services_->Popups.ShowMessage("Tasks", "More tasks are coming soon...", "Ok");
    }
}

void FarmController::CheatTaskGroupChanged(std::int32_t id) {
    // Tasks picked by the rules take the normal route through AddTasksInternal, so a cheat also
    // updates the fading of locations and saves.
    Rules().CheatTaskGroupChanged(id, *taskGroupsC_,
                                  [this](const std::vector<TaskPtr>& tasks) { AddTasksInternal(tasks); });
}

void FarmController::CheatTaskChanged(std::int32_t id) {
    // The second callback reloads the farm's state, so the scene can follow the tasks the rules
    // have changed; CheatTaskGroupChanged passes no such callback.
    Rules().CheatTaskChanged(
        id, *taskGroupsC_, [this](const std::vector<TaskPtr>& tasks) { AddTasksInternal(tasks); },
        [this] { LoadVistaraState(); });
}

void FarmController::CheatTaskBatchedChanged(std::int32_t maxBatchId, bool isCheat) {
    Rules().CheatTaskBatchedChanged(
        maxBatchId, *taskGroupsC_, [this](const std::vector<TaskPtr>& tasks) { AddTasksInternal(tasks); },
        [this] { LoadVistaraState(); }, isCheat);
}

} // namespace Corvella::Tillora
