/*
 * Runs a seasonal room as a loop: offer the next available task, let the player buy it, and set up
 * the following one when its completion is reported, until none is left and the room can be
 * completed and rewarded. SetupNextTask is the hub that refreshes the price, the hint button, the
 * HUD and the delayed back button. groupName_ holds the current task group and decides which
 * location is shown; a group for another location waits behind the next-location button. Setup has
 * to supply the farm before its events can be heard. Delayed steps check alive_ before they touch
 * the room.
 */
#include "farm/scene/seasonal/SeasonRoomController.h"

#include "player/profile/Player.h"
#include "player/record/TaskStatus.h"
#include "player/skus/SkuBundle.h"

#include "platform/engine/Transform.h"

#include <algorithm>

namespace Corvella::Tillora {

// Timers and popups may still hold callbacks at this point; they look at this flag through a weak
// reference and do nothing once it is false or gone.
SeasonRoomController::~SeasonRoomController() {
    *alive_ = false;
}

void SeasonRoomController::Setup(std::shared_ptr<SeasonRoomFarm> farm,
                                 std::shared_ptr<const SeasonRoomServices> services) {
    farm_ = std::move(farm);
    // Null services become an empty record, so later lookups have something to read and find the
    // single service missing instead.
    services_ = services ? std::move(services) : std::make_shared<const SeasonRoomServices>();
    Subscribe();
}

// --- lifecycle ---

void SeasonRoomController::Awake() {
    if (!services_) {
        services_ = std::make_shared<const SeasonRoomServices>();
    }
    Subscribe();
}

void SeasonRoomController::Subscribe() {
    // Both Setup and Awake come here, in either order. The work is done once, by the first call
    // that finds the farm and the services in place.
    if (subscribed_ || !farm_ || !services_) {
        return;
    }
    subscribed_ = true;
    farmSubscriptions_.push_back(
        farm_->TaskCompletedEvent().Subscribe([this](const TaskPtr& task) { OnTaskCompleted(task); }));
    farmSubscriptions_.push_back(farm_->NewTaskFoundEvent().Subscribe(
        [this](bool isNewBatch, const std::string& group, std::int32_t batch, const std::vector<TaskPtr>& tasks) {
            OnNewTaskFound(isNewBatch, group, batch, tasks);
        }));
    if (SeasonRoomHud* hud = Hud()) {
        hud->SetReturnHighlight(false);
    }
    currentSeasonalRoomItem_ = S().Rooms ? S().Rooms->GetSeasonalRoomItemByFarmId(FarmId()) : nullptr;
    if (Player* player = CurrentPlayer()) {
        // The group of the player's last task decides where the room opens; with no such task
        // groupName_ stays as it is.
        if (TaskStatus* last = player->LastTaskStatusForFarm(FarmId())) {
            groupName_ = last->group;
        }
    }
}

void SeasonRoomController::Start() {}

void SeasonRoomController::OnEnable() {
    // Counts the tasks completed since this enable; InitTaskButton adds it to the previous farm's
    // progress.
    localCompletedTasksCounter_ = 0;
    if (!services_) {
        return;
    }
    // Dropping the old subscriptions first keeps a repeated enable from handling one event twice.
    enableSubscriptions_.clear();
    if (S().ProgramStarted) {
        if (Event<>* started = S().ProgramStarted()) {
            enableSubscriptions_.push_back(started->Subscribe([this] { OnProgramStarted(); }));
        }
    }
    if (S().ProgramFinished) {
        if (Event<>* finished = S().ProgramFinished()) {
            enableSubscriptions_.push_back(finished->Subscribe([this] { OnProgramFinished(); }));
        }
    }
    SeasonRoomHud* hud = Hud();
    if (hud) {
        enableSubscriptions_.push_back(hud->TaskShovelsButtonClick().Subscribe([this] { OnHintTaskClicked(); }));
    }
    // A task is already known when the room is shown again after its set-up. Passing true redraws
    // the button without opening the tasks popup.
    if (nextTaskToProceed_) {
        InitHintButton(nextTaskToProceed_);
        InitTaskButton(nextTaskToProceed_, true);
    }
    if (hud) {
        hud->ShowHUD();
    }
    InitInfoButton();
    if (hud) {
        hud->SetPlayButtonVisible(!Shown(_nextLocationButton) && !Shown(_switchToNextLocationButton));
    }
}

void SeasonRoomController::OnDisable() {
    enableSubscriptions_.clear();
    // Queued polls hold the same flag, so it must be set to false to stop them; letting go of the
    // pointer alone would leave them running.
    if (backButtonRun_) {
        *backButtonRun_ = false;
        backButtonRun_.reset();
    }
    // Hud reads the services, so it is not asked before there are any.
    if (SeasonRoomHud* hud = services_ ? Hud() : nullptr) {
        hud->SetPlayButtonVisible(true);
    }
}

void SeasonRoomController::OnDestroy() {
    *alive_ = false;
    farmSubscriptions_.clear();
    enableSubscriptions_.clear();
}

// --- helpers ---

Player* SeasonRoomController::CurrentPlayer() const {
    return services_ && S().PlayerProfile ? S().PlayerProfile() : nullptr;
}

SeasonRoomHud* SeasonRoomController::Hud() const {
    return S().Hud ? S().Hud() : nullptr;
}

std::string SeasonRoomController::FarmId() const {
    return farm_ ? farm_->FarmType() : std::string();
}

bool SeasonRoomController::RoomFarmCompleted() const {
    Player* player = CurrentPlayer();
    return player && player->IsFarmCompleted(FarmId());
}

bool SeasonRoomController::Shown(const Engine::ObjectPtr<Engine::GameObject>& go) {
    const Engine::GameObject* object = go.Get();
    return object && object->ActiveSelf();
}

void SeasonRoomController::Show(const Engine::ObjectPtr<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* object = go.Get()) {
        object->SetActive(shown);
    }
}

// Runs the action later, unless the room has gone by then. Without a CallAfter service the action
// is dropped, not run at once.
void SeasonRoomController::After(float seconds, std::function<void()> action) {
    if (!S().CallAfter) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    S().CallAfter(seconds, [alive, action = std::move(action)] {
        if (auto flag = alive.lock(); flag && *flag) {
            action();
        }
    });
}

bool SeasonRoomController::IsHintButtonShown() const {
    return Shown(_hintTaskButtonGO);
}

bool SeasonRoomController::IsNextLocationButtonShown() const {
    return Shown(_nextLocationButton);
}

std::int32_t SeasonRoomController::NextTaskShovels() const {
    return nextTaskToProceed_ ? nextTaskShovels_ : 0;
}

std::vector<std::string> SeasonRoomController::GetAllTasksNameList() const {
    std::vector<std::string> names;
    for (const auto& task : tasks_) {
        if (task) {
            names.push_back(task->name);
        }
    }
    return names;
}

bool SeasonRoomController::IsSeasonalView() const {
    return services_ && S().IsSeasonalView ? S().IsSeasonalView(FarmId()) : false;
}

// --- set-up ---

void SeasonRoomController::InitSeasonRoomTasks() {
    if (!farm_ || !services_) {
        return;
    }
    InitCurrentLocation();
    // Comes before SetupNextTask, which may show the previous-location button according to the
    // flag worked out here.
    InitSwitchLocationsButton();
    SetupNextTask(true);
}

void SeasonRoomController::InitCurrentLocation() {
    const std::int32_t count = farm_->LocationCount();
    // Hiding the whole list first means that at most one location is shown when this method ends.
    for (std::int32_t i = 0; i < count; ++i) {
        farm_->SetLocationShown(i, false);
    }
    if (groupName_.empty()) {
        if (count > 0) {
            locationIndex_ = 0;
            farm_->SetupCameraSettings(0);
            farm_->SetLocationShown(0, true);
        }
        return;
    }
    std::optional<std::int32_t> found;
    // The search runs to the end, so if two locations share the id, the later one is taken.
    for (std::int32_t i = 0; i < count; ++i) {
        if (farm_->LocationId(i) == groupName_) {
            found = i;
        }
    }
    // A group without a matching location uses the camera setting of index 0 and leaves the
    // locations hidden.
    locationIndex_ = found.value_or(0);
    farm_->SetupCameraSettings(locationIndex_);
    if (found) {
        farm_->SetLocationShown(*found, true);
    }
}

void SeasonRoomController::InitSwitchLocationsButton() {
    if (groupName_.empty()) {
        return;
    }
    isSwitchLocationsAvailable_ = false;
    // Walking from the end finds the same location as InitCurrentLocation when an id occurs twice.
    for (std::int32_t i = farm_->LocationCount() - 1; i >= 0; --i) {
        if (farm_->LocationId(i) == groupName_) {
            const std::optional<std::int32_t> order = farm_->LocationOrderNumber(i);
            // An order number of 1 allows switching back; 0 or no order number does not, as there
            // is no earlier location.
            isSwitchLocationsAvailable_ = order && *order > 0;
            break;
        }
    }
    Show(_switchToPreviousLocationButton, isSwitchLocationsAvailable_);
}

std::vector<TaskStatus> SeasonRoomController::AvailableStatuses() const {
    Player* player = CurrentPlayer();
    return player ? player->GetAvailableTaskStatuses(FarmId(), 1) : std::vector<TaskStatus>{};
}

void SeasonRoomController::SetupNextTask(bool isInitialSetup) {
    if (Player* player = CurrentPlayer()) {
        // Completed tasks are marked collected first, so that the player's record is settled
        // before the available tasks are read from it.
        for (const TaskStatus& status : player->GetNotCollectedTaskStatuses(FarmId())) {
            if (status.isCompleted && !status.isCollected) {
                player->SetTaskCollected(status.group, status.task);
            }
        }
    }
    isNextTaskSetuped_ = true;
    const std::vector<TaskStatus> statuses = AvailableStatuses();
    // This must run before the next two calls: it marks the farm completed, which the highlight
    // tests, and sets roomJustGotCompleted_, which TryShowReward tests.
    UpdateIsRoomCompletedState(statuses);
    HighlightExitButtonIfCompleted(statuses);
    TryShowReward();
    nextTaskToProceed_ = statuses.empty() ? nullptr : farm_->TaskInfoOf(statuses.front());
    // Counted before InitTaskButton, which adds the counter to the progress it shows. An initial
    // set-up completes no task and so adds nothing.
    if (!isInitialSetup) {
        ++localCompletedTasksCounter_;
    }
    // The price comes before the hint button, whose shovel icons are counted from it.
    RecalculateTaskCostForNextTask(nextTaskToProceed_);
    InitHintButton(nextTaskToProceed_);
    InitTaskButton(nextTaskToProceed_, isInitialSetup);
    // An inactive room starts no polling, in keeping with OnDisable, which stops it.
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) {
        StartEnableBackButton();
    }
    // Raised last, so listeners find the new task's price and buttons already in place.
    nextTaskChanged_.Raise(nextTaskToProceed_);
}

void SeasonRoomController::RecalculateTaskCostForNextTask(const TaskPtr& task) {
    if (!task) {
        nextTaskShovels_ = 0;
        return;
    }
    // The half is worked out from the task's price as it was before this room changed it, so that a task set up
    // again (each completed task, each visit) is still halved once and not again.
    const std::int32_t original =
        originalShovels_.try_emplace(task->groupName + "/" + task->name, task->shovels).first->second;
    // Reset before the segment is looked at, so a task halved earlier returns to its full price
    // when the half price no longer applies.
    task->shovels = original;
    if (S().InSeasonRoom && S().InSeasonRoom()) {
        std::int32_t segment = 0;
        if (S().Segments) {
            for (std::int32_t id : S().Segments()) {
                // The largest id from 71 to 73 wins and others are ignored: ids 71 and 73 give 73.
                // The half price needs that largest id to equal HalfPriceSegment, so a higher id
                // in the range overrides it.
                if (id >= 71 && id <= 73) {
                    segment = std::max(segment, id);
                }
            }
        }
        if (segment == HalfPriceSegment) {
            // An odd price is rounded up: 5 becomes 3, and 1 stays 1, so halving a positive price
            // cannot make the task free.
            task->shovels = (original + 1) / 2;
        }
    }
    // The purchase price: the remote cost table's entry when it has one, else the task's shovels.
    nextTaskShovels_ = S().ShovelCost ? S().ShovelCost(*task) : task->shovels;
}

void SeasonRoomController::InitHintButton(const TaskPtr& task) {
    if (!task) {
        Show(_hintTaskButtonGO, false);
        return;
    }
    // The button is placed before it is shown.
    GetTaskLocation();
    Show(_hintTaskButtonGO, !Shown(_nextLocationButton));
    for (const auto& icon : _showels) {
        Show(icon, false);
    }
    // Limited at both ends: a negative price lights no icon instead of becoming a huge unsigned
    // number, and a price of 8 with 5 icons lights 5.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(nextTaskShovels_, 0)), _showels.size());
    for (std::size_t i = 0; i < count; ++i) {
        Show(_showels[i], true);
    }
}

void SeasonRoomController::GetTaskLocation() {
    // Outside the seasonal room no camera move is started; a running pan is stopped and the button
    // stays where it was.
    if (!S().InSeasonRoom || !S().InSeasonRoom()) {
        if (S().StopCameraPan) {
            S().StopCameraPan();
        }
        return;
    }
    Player* player = CurrentPlayer();
    TaskStatus* last = player ? player->LastTaskStatusForFarm(FarmId()) : nullptr;
    if (!last) {
        return;
    }
    Engine::GameObject* button = _hintTaskButtonGO.Get();
    // When HintSpot is given, a spot it cannot find ends the method with the button unmoved. The
    // origin further down serves rooms without that service.
    if (S().HintSpot) {
        Engine::Vector2 position;
        bool moveCamera = false;
        if (!S().HintSpot(last->task, position, moveCamera)) {
            if (S().Logger) {
                S().Logger->LogError("No Hint Task Object Found on " + last->task);
            }
            return;
        }
        if (button) {
            button->GetTransform()->SetPosition({position.x, position.y, 0.0f});
        }
        if (moveCamera) {
            // The position is captured by value because the local variable is gone when the delay
            // ends.
            After(MOVE_CAMERA_TO_TASK_DELAY, [this, position] {
                if (S().MoveCameraTo) {
                    S().MoveCameraTo(position, CAMERA_SPEED_TO_TASK_DELAY);
                }
            });
        }
        return;
    }
    if (button) {
        button->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    }
    if (S().SetCameraPosition) {
        S().SetCameraPosition({0.0f, 0.0f});
    }
    After(MOVE_CAMERA_TO_TASK_DELAY, [this] {
        if (S().MoveCameraTo) {
            S().MoveCameraTo({0.0f, 0.0f}, CAMERA_SPEED_TO_TASK_DELAY);
        }
    });
}

void SeasonRoomController::InitTaskButton(const TaskPtr& task, bool isInitialSetup) {
    IntProgress progress = farm_->GetLocationProgress(groupName_);
    Player* player = CurrentPlayer();
    // While this room is the player's active seasonal, the HUD continues the previous farm's
    // progress instead of showing the location's own.
    if (player && !player->ActiveSeasonalInVistaraId().empty() && player->ActiveSeasonalInVistaraId() == FarmId() &&
        S().PreviousFarmProgress) {
        if (const std::optional<IntProgress> previous = S().PreviousFarmProgress()) {
            // A previous progress of 12 out of 40 with 2 tasks completed since the enable shows as
            // 14 out of 40.
            progress = IntProgress(previous->Value() + localCompletedTasksCounter_, previous->MaxValue());
        }
    }
    progress_ = progress;
    SeasonRoomHud* hud = Hud();
    if (hud) {
        hud->UpdateTaskProgress(progress);
    }
    if (!task) {
        if (hud) {
            hud->SetTaskButtonParentShown(false);
        }
        return;
    }
    if (hud) {
        hud->SetTaskButtonParentShown(!Shown(_nextLocationButton));
    }
    // The popup follows a completed task, not the first set-up, and its action buys through the
    // same method as the hint button. It may stay open longer than the room lives, hence the weak
    // reference.
    if (!isInitialSetup && !Shown(_nextLocationButton) && S().OpenTasksPopup) {
        std::weak_ptr<bool> alive = alive_;
        S().OpenTasksPopup(SeasonalRoomTaskPopupRequest{[this, alive] {
                                                            if (auto flag = alive.lock(); flag && *flag) {
                                                                OnHintTaskClicked();
                                                            }
                                                        },
                                                        progress});
    }
}

// --- buying ---

void SeasonRoomController::OnHintTaskClicked() {
    // A pending run would otherwise make the return button usable again in the middle of the
    // purchase.
    if (backButtonRun_) {
        *backButtonRun_ = false;
        backButtonRun_.reset();
    }
    // Decided before the purchase, so the comparison uses the shovels the player holds before
    // paying.
    SetTaskButtonVisibility();
    if (nextTaskToProceed_ && farm_) {
        farm_->UserSelectedCompleteTaskInExchangeForShovels(nextTaskToProceed_, Sender);
    }
    UpdateIsRoomCompletedState(AvailableStatuses());
}

void SeasonRoomController::SetTaskButtonVisibility() {
    Player* player = CurrentPlayer();
    SeasonRoomHud* hud = Hud();
    // With 5 shovels and a price of 3 the purchase can go ahead, so the ways out are closed until
    // StartEnableBackButton opens them for the next task. With 2 shovels the hint button stays and
    // the player may leave.
    if (player && nextTaskToProceed_ && player->Shovels() >= nextTaskShovels_) {
        Show(_hintTaskButtonGO, false);
        if (hud) {
            hud->SetReturnInteractable(false);
        }
        Show(_switchToPreviousLocationButton, false);
        return;
    }
    Show(_hintTaskButtonGO, nextTaskToProceed_ != nullptr);
    if (hud) {
        hud->SetReturnInteractable(true);
    }
}

void SeasonRoomController::OnTaskCompleted(const TaskPtr& task) {
    // A task completes once: a repeated notice (the farm controller's completion can run again when the task
    // object's animation reports its end twice, then without a task) would count it again and set the next
    // task up twice.
    if (lastCompletedTask_ && (!task || task == lastCompletedTask_)) {
        return;
    }
    lastCompletedTask_ = task;
    if (task && S().LogEvent) {
        S().LogEvent(TaskEndedEvent, "seasonal_name", FarmId());
    }
    if (S().TriggerPlacement) {
        S().TriggerPlacement(TaskCompletedPlacement);
    }
    SetupNextTask(false);
}

void SeasonRoomController::OnNewTaskFound(bool isNewBatch, const std::string& group, std::int32_t batch,
                                          const std::vector<TaskPtr>& tasks) {
    // Tasks of the current group, or of the first group to arrive, go to the farm at once. Those
    // of another group, once the room is set up, wait for the player to press the next-location
    // button.
    if (groupName_.empty() || groupName_ == group) {
        farm_->AddTaskInternalForSeasonalRoom(tasks);
        if (isNextTaskSetuped_ && !nextTaskToProceed_) {
            // Tasks that come after the room was set up (its first batch after the opening story) are offered
            // at once.
            groupName_ = group;
            // The group has to be set before this call, since the location progress is looked up
            // by it.
            SetupNextTask(true);
        }
    } else if (isNextTaskSetuped_) {
        Show(_nextLocationButton, true);
        if (SeasonRoomHud* hud = Hud()) {
            hud->SetPlayButtonVisible(false);
            hud->SetTaskButtonParentShown(false);
        }
    }
    // Stored after the comparison above, which needs the old group. OnNextLocationClicked passes
    // these values back to the farm.
    groupName_ = group;
    isNewBatch_ = isNewBatch;
    batch_ = batch;
    tasks_ = tasks;
}

void SeasonRoomController::OnNextLocationClicked() {
    // Hidden first, because the hint and task buttons set up below stay hidden as long as this
    // button shows.
    Show(_nextLocationButton, false);
    if (SeasonRoomHud* hud = Hud()) {
        hud->SetPlayButtonVisible(true);
        hud->SetTaskButtonParentShown(true);
    }
    // The waiting tasks are handed over before the set-up, which then looks for the next task to
    // offer.
    farm_->CheckTutorialAndAddTasksForSeasonalRoom(isNewBatch_, groupName_, batch_, tasks_);
    InitSeasonRoomTasks();
    Show(_hintTaskButtonGO, true);
}

void SeasonRoomController::OnSwitchLocationClicked() {
    if (!isSwitchLocationsAvailable_ || !farm_) {
        return;
    }
    if (S().IsChoicesPopupActive && S().IsChoicesPopupActive() && S().CancelChoicesPopup) {
        S().CancelChoicesPopup();
    }
    if (S().IsTasksPopupActive && S().IsTasksPopupActive() && S().HideTasksPopup) {
        S().HideTasksPopup();
    }
    if (farm_->LocationCount() >= 2) {
        // Both locations are flipped, so they swap places when one of them is shown. Locations
        // after the second are not touched.
        farm_->SetLocationShown(0, !farm_->IsLocationShown(0));
        farm_->SetLocationShown(1, !farm_->IsLocationShown(1));
    }
    // Read back from what is shown: location 0 visible gives index 0, and hidden gives 1.
    locationIndex_ = farm_->LocationCount() >= 1 && !farm_->IsLocationShown(0) ? 1 : 0;
    farm_->SetupCameraSettings(locationIndex_);
    // The two switch buttons start in opposite states and trade places here, while the hint items
    // follow the location.
    for (const auto* go : {&_hintItemsParent, &_switchToPreviousLocationButton, &_switchToNextLocationButton}) {
        if (go->Get()) {
            Show(*go, !Shown(*go));
        }
    }
    if (SeasonRoomHud* hud = Hud()) {
        hud->SetPlayButtonVisible(locationIndex_ == 1);
        // Tasks are offered at index 1, the later location. In a completed room the task button is
        // left as it is.
        if (!RoomFarmCompleted()) {
            hud->SetTaskButtonParentShown(locationIndex_ == 1);
        }
    }
}

// --- the back button ---

void SeasonRoomController::StartEnableBackButton() {
    // Each run has its own flag, so ending the old one here leaves the newest run as the one that
    // can open the back button.
    if (backButtonRun_) {
        *backButtonRun_ = false;
    }
    backButtonRun_ = std::make_shared<bool>(true);
    PollEnableBackButton(backButtonRun_);
}

void SeasonRoomController::PollEnableBackButton(std::shared_ptr<bool> run) {
    if (!*run) {
        return;
    }
    // The return waits until the player has something to press: a visible hint button, or the
    // next-location button.
    const bool ready = (Shown(_hintItemsParent) && Shown(_hintTaskButtonGO)) || Shown(_nextLocationButton);
    if (!ready) {
        // The same flag goes along with the next poll, so a purchase or a disable in between ends
        // the chain.
        After(0.0f, [this, run] { PollEnableBackButton(run); });
        return;
    }
    After(BACK_BUTTON_DELAY, [this, run] {
        // Tested again because the run may have been stopped during the delay.
        if (!*run) {
            return;
        }
        if (SeasonRoomHud* hud = Hud()) {
            hud->SetReturnInteractable(true);
        }
        Show(_switchToPreviousLocationButton, isSwitchLocationsAvailable_ && !Shown(_switchToNextLocationButton));
    });
}

// --- the room's end ---

void SeasonRoomController::UpdateIsRoomCompletedState(const std::vector<TaskStatus>& statuses) {
    Player* player = CurrentPlayer();
    // A farm that is already completed stops here, so repeated calls do not give the award or
    // raise the event a second time.
    if (!statuses.empty() || !farm_ || !player || player->IsFarmCompleted(FarmId())) {
        return;
    }
    // A farm still in development is measured against the count in its asset. With 8 tasks
    // completed and 12 in the asset, running out of available tasks does not end the room.
    const std::int32_t total = farm_->IsFarmDeveloped() ? farm_->LoadedTasksCount() : farm_->AssetTasksCount();
    if (farm_->CompletedTasksCount() < total) {
        return;
    }
    roomJustGotCompleted_ = true;
    // Marked before the award and the event, so a handler that leads back here finds the farm
    // completed and stops.
    player->SetFarmCompleted(FarmId());
    if (player->ActiveSeasonalInVistaraId() == FarmId()) {
        player->SetActiveSeasonalInVistara(std::string());
    }
    const std::shared_ptr<const SkuBundle> award = ChosenAward();
    if (!SkuBundle::IsNullOrEmpty(award.get()) && S().AwardBundle) {
        S().AwardBundle(award);
    }
    roomCompleted_.Raise();
}

std::shared_ptr<const SkuBundle> SeasonRoomController::ChosenAward() const {
    if (!currentSeasonalRoomItem_) {
        return nullptr;
    }
    // An active room gives its regular reward, an inactive one its post reward, judged at the
    // moment of the call.
    return currentSeasonalRoomItem_->IsActive() ? currentSeasonalRoomItem_->Reward()
                                                : currentSeasonalRoomItem_->PostReward();
}

void SeasonRoomController::HighlightExitButtonIfCompleted(const std::vector<TaskStatus>& statuses) {
    SeasonRoomHud* hud = Hud();
    if (!statuses.empty() || !RoomFarmCompleted() || !hud || !_switchToPreviousLocationButton.Get()) {
        return;
    }
    hud->SetReturnHighlight(true);
    hud->SetReturnInteractable(true);
    Show(_switchToPreviousLocationButton, isSwitchLocationsAvailable_);
}

bool SeasonRoomController::TryShowReward() {
    if (!currentSeasonalRoomItem_ || !roomJustGotCompleted_) {
        return false;
    }
    const std::shared_ptr<const SkuBundle> award = ChosenAward();
    // With nothing to show, the move back is scheduled directly; otherwise it waits for the
    // reward's callback.
    if (SkuBundle::IsNullOrEmpty(award.get()) || !S().ShowReward) {
        After(MOVE_BACK_DELAY, [this] { MoveBackToFarm(); });
        return false;
    }
    std::weak_ptr<bool> alive = alive_;
    S().ShowReward(award, [this, alive] {
        // Checked before After is called, because After itself uses members of the room.
        if (auto flag = alive.lock(); flag && *flag) {
            After(MOVE_BACK_DELAY, [this] { MoveBackToFarm(); });
        }
    });
    // Cleared so that a later set-up does not show the same reward again.
    roomJustGotCompleted_ = false;
    return true;
}

void SeasonRoomController::MoveBackToFarm() {
    if (IsSeasonalView()) {
        return;
    }
    if (S().SwitchToVistara) {
        S().SwitchToVistara(false);
    }
    if (S().QueueChooseTask) {
        S().QueueChooseTask();
    }
}

// --- the room's UI ---

void SeasonRoomController::ActivateSeasonalUI(bool state) {
    Show(_switchToNextLocationCanvas, state);
    // The hint canvas has stricter terms than the switch canvas: it stays hidden in a completed
    // room and while the next location waits to be entered.
    Show(_hintTasksCanvas, state && !RoomFarmCompleted() && !Shown(_nextLocationButton));
}

void SeasonRoomController::ForceEnableTaskIcons() {
    Show(_hintItemsParent, true);
    Show(_switchButtonsParent, true);
    if (SeasonRoomHud* hud = services_ ? Hud() : nullptr) {
        hud->SetReturnInteractable(true);
    }
}

void SeasonRoomController::InitInfoButton() {
    if (!currentSeasonalRoomItem_) {
        return;
    }
    if (SeasonRoomHud* hud = Hud()) {
        hud->EnableInfoContent(currentSeasonalRoomItem_->IsActive());
    }
}

void SeasonRoomController::OnProgramStarted() {
    // Hides and locks what OnProgramFinished gives back; a change to one of the two handlers needs
    // the matching change in the other.
    if (SeasonRoomHud* hud = Hud()) {
        hud->SetReturnInteractable(false);
    }
    Show(_hintItemsParent, false);
    Show(_switchButtonsParent, false);
}

void SeasonRoomController::OnProgramFinished() {
    if (SeasonRoomHud* hud = Hud()) {
        hud->SetReturnInteractable(true);
    }
    Show(_hintItemsParent, true);
    Show(_switchButtonsParent, true);
}

} // namespace Corvella::Tillora
