/*
 * Drives the lobby's task button: it works out a state from the player's tasks and the active
 * farm, shows it through the view and turns a click into the action for that state. Start connects
 * the inventory, the messages and the click. Three of the messages and a countdown in Update run
 * UpdateState, which has UpdateNextTask set the state, the current task and the seasonal flag. The
 * frame update and OnClick choose by those stored fields, so they follow the last refresh.
 */
#include "tasks/lobby/LobbyTaskButtonController.h"

#include "farm/data/IFarmDataSet.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "tasks/lobby/EndOfContentPopup.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/Funnel.h"

namespace Corvella::Tillora {

namespace {

FunnelPtr ButtonFunnel() {
    return Funnel::Create(std::string(LobbyTaskButtonController::FunnelSource), std::string("button_click"),
                          std::nullopt);
}

} // namespace

LobbyTaskButtonController::LobbyTaskButtonController(std::shared_ptr<const LobbyServices> services,
                                                     LobbyTaskButtonView* view)
    : services_(std::move(services)), view_(view) {}

LobbyTaskButtonController::~LobbyTaskButtonController() {
    // The player may be gone before the button: its inventory is looked up again, never kept.
    if (Player* player = shovelsChanged_ ? services_->PlayerOrNull() : nullptr) {
        // The handle exists only if Start found a player, and it is the same pointer that was
        // given to AddChangeListener.
        player->UserInventory().RemoveChangeListener(SkuId::Shovel, shovelsChanged_);
    }
    if (started_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
    // The click handler captures this, so it must not outlive the controller. Testing started_
    // keeps an unstarted controller from clearing a handler it never set.
    if (started_ && view_ != nullptr) {
        view_->TaskShovelsButtonClick = nullptr;
    }
}

// Takes effect once and only with a view, which is why the message handlers can use view_
// unchecked. It sets the indicator but doesn't work out the state; that is left to UpdateState.
void LobbyTaskButtonController::Start() {
    if (view_ == nullptr || started_) {
        return;
    }
    started_ = true;
    if (Player* player = services_->PlayerOrNull()) {
        shovelsChanged_ = std::make_shared<PlayerInventory::ItemChangedHandler>(
            [this](PlayerInventory&, const SkuItemChangedEventArgs&) { RedrawCost(); });
        player->UserInventory().AddChangeListener(SkuId::Shovel, shovelsChanged_);
    }
    if (services_->Messenger) {
        IMessenger& messenger = *services_->Messenger;
        MessengerExtensions::Register<VistaraTaskCompletedMessage>(messenger, *this);
        MessengerExtensions::Register<BackToLobbyMessage>(messenger, *this);
        MessengerExtensions::Register<LoginMessage>(messenger, *this);
        MessengerExtensions::Register<VistaraLocationCompletedMessage>(messenger, *this);
    }
    view_->SetHaveReadyToCompleteTaskIndicatorVisible(CanCompleteTaskForStars());
    view_->TaskShovelsButtonClick = [this] { OnClick(); };
}

void LobbyTaskButtonController::Receive(VistaraTaskCompletedMessage&) {
    UpdateState();
    view_->SetHaveReadyToCompleteTaskIndicatorVisible(CanCompleteTaskForStars());
}

void LobbyTaskButtonController::Receive(BackToLobbyMessage&) {
    UpdateState();
    view_->SetHaveReadyToCompleteTaskIndicatorVisible(CanCompleteTaskForStars());
}

void LobbyTaskButtonController::Receive(LoginMessage&) {
    UpdateState();
    view_->SetHaveReadyToCompleteTaskIndicatorVisible(CanCompleteTaskForStars());
}

// A completed location refreshes the indicator alone; the state and the pending countdown stay as
// they are.
void LobbyTaskButtonController::Receive(VistaraLocationCompletedMessage&) {
    view_->SetHaveReadyToCompleteTaskIndicatorVisible(CanCompleteTaskForStars());
}

std::int32_t LobbyTaskButtonController::LastLevelWon() const {
    const Player* player = services_->PlayerOrNull();
    return player != nullptr ? player->LastLevelWon() : 0;
}

// Arms or stops the countdown that Update runs down. Arming again restores the full RefreshDelay,
// so an undecided refresh is repeated at that interval.
void LobbyTaskButtonController::SetPendingRefresh(bool pending) {
    refreshTasks_ = pending;
    updateTimer_ = pending ? RefreshDelay : 0;
}

void LobbyTaskButtonController::UpdateState() {
    const Player* player = services_->PlayerOrNull();
    if (view_ == nullptr || player == nullptr || player->LastLevelWon() < 1) {
        return;
    }
    // The stored state is kept here and the look at the tasks is put off until the countdown ends.
    if (!player->HasAnyTasks() || !services_->ActiveFarm()) {
        SetPendingRefresh(true);
        return;
    }
    // UpdateNextTask must run first, because the condition below reads the currentState_ it sets.
    // Polling ends on a decided result or when content has run out; a completed farm or a location
    // still to be loaded keeps it going.
    const bool decided = UpdateNextTask();
    SetPendingRefresh(!(decided || currentState_ == TaskStates::OutOfFarmTasks ||
                        currentState_ == TaskStates::OutOfFarmAndSeasonalTasks));
    // No seasonal room asks for its own pictures, so the defaults and the configured ones show.
    const std::string background = services_->Config(BackgroundUrlKey);
    view_->SetDefaultIconsState(!background.empty());
    if (!background.empty()) {
        view_->AssignMainBGImage(background);
    }
    if (const std::string overlay = services_->Config(OverlayUrlKey); !overlay.empty()) {
        view_->AssignTaskOverlayImage(overlay);
    }
    if (const std::string frame = services_->Config(FrameUrlKey); !frame.empty()) {
        view_->AssignTaskFrameImage(frame);
    }
    if (services_->TutorialCheckRun) {
        services_->TutorialCheckRun();
    }
}

// Returns true when there is something to offer: an available task or an active seasonal room. The
// player is used unchecked, so callers must make sure there is one, as UpdateState does.
bool LobbyTaskButtonController::UpdateNextTask() {
    const Player* player = services_->PlayerOrNull();
    const std::string& farm = player->CurrentFarm();
    std::vector<TaskStatus> statuses = services_->AvailableStatuses(1);
    if (statuses.empty() && services_->GetNextTasks) {
        services_->GetNextTasks();
        // GetNextTasks may have opened tasks, so the statuses are read again; the old empty list
        // would make the farm look finished.
        statuses = services_->AvailableStatuses(1);
    }
    const bool farmCompleted = player->DidFarmMarkedCompleted(farm);
    FarmDataPtr farmData;
    if (const IFarmDataSet* data = services_->FarmData ? services_->FarmData() : nullptr) {
        for (const FarmDataPtr& entry : data->Farms()) {
            if (entry && entry->FarmStringType() == farm) {
                farmData = entry;
            }
        }
    }
    // A farm not found in the data set counts as undeveloped, which rules out FarmComplete below.
    const bool developed = farmData && farmData->IsFarmDeveloped();
    const bool nextFarmReleased =
        services_->IsNextFarmAvailableInConfig && services_->IsNextFarmAvailableInConfig(farm);
    // A missing hook counts as not loaded here. Dropping the task is what lets
    // InvokeShovelsButtonClicked choose the download.
    if (!services_->IsCurrentLocationLoaded || !services_->IsCurrentLocationLoaded()) {
        currentTaskInfo_ = nullptr;
        currentState_ =
            farmCompleted && developed && nextFarmReleased ? TaskStates::FarmComplete : TaskStates::NeedToLoadLocation;
        return false;
    }
    bool result = false;
    // Example without open statuses or a seasonal room: if the next farm is released and this one
    // is completed but not developed, the state is Normal and the result false, so polling goes
    // on. Once it is developed the state becomes FarmComplete.
    if (!statuses.empty()) {
        currentState_ = TaskStates::Normal;
        result = true;
    } else if (nextFarmReleased) {
        currentState_ = farmCompleted && developed ? TaskStates::FarmComplete : TaskStates::Normal;
    } else {
        currentState_ = services_->HasTasksInSeasonalRooms && services_->HasTasksInSeasonalRooms()
                            ? TaskStates::OutOfFarmTasks
                            : TaskStates::OutOfFarmAndSeasonalTasks;
    }
    const std::string seasonal = player->ActiveSeasonalInVistaraId();
    // An uncompleted seasonal room goes before an open farm task, but only in the Normal state.
    if (!seasonal.empty() && currentState_ == TaskStates::Normal && !player->DidFarmMarkedCompleted(seasonal)) {
        if (services_->HasSeasonalRoomFor && services_->HasSeasonalRoomFor(seasonal)) {
            isSeasonalViewActive_ = true;
        }
        return true;
    }
    const auto tasks = statuses.empty() ? std::vector<LobbyServices::TaskPtr>{} : services_->TaskInfos(statuses, false);
    if (!tasks.empty() && tasks.front()) {
        currentTaskInfo_ = tasks.front();
        SetFarmTaskAvailableState();
    }
    return result;
}

// Needs currentTaskInfo_ to be set, since its texts are read unchecked. Below the required level
// the button is hidden and its name and price stay untouched.
void LobbyTaskButtonController::SetFarmTaskAvailableState() {
    isSeasonalViewActive_ = false;
    if (LastLevelWon() < AVAILABLE_AFTER_LEVEL) {
        SetViewActive(false);
        return;
    }
    SetViewActive(services_->Mode() == GameMode::Vistara);
    // Kept in a field so that a shovel change can redraw without a new price lookup. It must be
    // set before RedrawCost, which would otherwise show the previous price.
    currentTaskShovelsCost_ = services_->ShovelCost(currentTaskInfo_.get());
    view_->SetTaskName(currentTaskInfo_->description.empty() ? currentTaskInfo_->name : currentTaskInfo_->description);
    RedrawCost();
}

void LobbyTaskButtonController::RedrawCost() {
    if (view_ == nullptr) {
        return;
    }
    const Player* player = services_->PlayerOrNull();
    view_->SetShovelsCost(currentTaskShovelsCost_, player != nullptr ? player->Shovels() : 0);
}

// The level button is centred exactly while the task button is hidden. Calling the view's
// SetActive directly would leave that layout behind.
void LobbyTaskButtonController::SetViewActive(bool active) {
    view_->SetActive(active);
    if (services_->EnableCenteredLevelButtonLayout) {
        services_->EnableCenteredLevelButtonLayout(!active);
    }
}

void LobbyTaskButtonController::UpdateTaskButtonView() {
    if (LastLevelWon() < AVAILABLE_AFTER_LEVEL) {
        if (view_->Active()) {
            SetViewActive(false);
        }
    } else {
        const bool shown = services_->Mode() == GameMode::Vistara;
        // This runs on every Update, so comparing first limits the layout hook to real changes.
        if (view_->Active() != shown) {
            SetViewActive(shown);
        }
    }
    const bool endOfContent =
        currentState_ == TaskStates::OutOfFarmTasks || currentState_ == TaskStates::OutOfFarmAndSeasonalTasks;
    const bool farmComplete = currentState_ == TaskStates::FarmComplete;
    // Progress is whatever the other two leave over, so exactly one of the three panels is on.
    const bool progress = !endOfContent && !farmComplete;
    view_->SetLocationProgressActive(progress);
    view_->SetNewLocationViewActive(farmComplete);
    view_->SetEndOfContentViewActive(endOfContent);
    view_->SetLocationNumberVisibility(progress);
    if (progress) {
        view_->SetLocationNumber(GetFarmNumber());
    }
}

void LobbyTaskButtonController::Update(float deltaTime) {
    if (view_ == nullptr) {
        return;
    }
    UpdateTaskButtonView();
    // The test above zero gives one refresh per countdown: with 0.5 left and steps of 0.2 it goes
    // to 0.3, 0.1 and then below zero, where UpdateState runs and may arm it again.
    if (refreshTasks_ && updateTimer_ > 0) {
        updateTimer_ -= deltaTime;
        if (updateTimer_ <= 0) {
            UpdateState();
        }
    }
}

// Counts from 1, so a match at index 2 gives 3. Null entries are passed over but still take a
// number. No player, no data or no match gives 1, the same as the first farm.
std::int32_t LobbyTaskButtonController::GetFarmNumber() const {
    const Player* player = services_->PlayerOrNull();
    const IFarmDataSet* data = services_->FarmData ? services_->FarmData() : nullptr;
    if (player == nullptr || data == nullptr) {
        return 1;
    }
    const std::vector<FarmDataPtr>& farms = data->Farms();
    for (std::size_t i = 0; i < farms.size(); ++i) {
        // The player's farm is kept by its id, never by the name shown for it.
        if (farms[i] && farms[i]->FarmStringType() == player->CurrentFarm()) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 1;
}

// Compares prices with shovels, and an equal balance is enough: with tasks at 4 and 3 and a
// balance of 3, the second gives true. Up to 100 statuses are examined, not just the first one the
// button shows.
bool LobbyTaskButtonController::CanCompleteTaskForStars() const {
    const Player* player = services_->PlayerOrNull();
    if (player == nullptr || !services_->ActiveFarm()) {
        return false;
    }
    const std::vector<TaskStatus> statuses = services_->AvailableStatuses(100);
    if (statuses.empty()) {
        return false;
    }
    for (const auto& task : services_->TaskInfos(statuses, false)) {
        if (task && services_->ShovelCost(task.get()) <= player->Shovels()) {
            return true;
        }
    }
    return false;
}

// The order of the branches is the priority: end of content, completed farm, seasonal room, then
// the farm's task.
void LobbyTaskButtonController::OnClick() {
    if (currentState_ == TaskStates::OutOfFarmTasks || currentState_ == TaskStates::OutOfFarmAndSeasonalTasks) {
        if (services_->Placements != nullptr) {
            services_->Placements->Invoke(std::make_shared<EndOfContentPopupAction>(nullptr, ButtonFunnel()));
        }
        return;
    }
    const Player* player = services_->PlayerOrNull();
    const IFarmDataSet* data = services_->FarmData ? services_->FarmData() : nullptr;
    // The completed mark is read afresh because the state dates from the last refresh; if it
    // doesn't hold, the click goes on to the branches below.
    if (currentState_ == TaskStates::FarmComplete && player != nullptr &&
        player->DidFarmMarkedCompleted(player->CurrentFarm()) && data != nullptr && !data->Farms().empty()) {
        std::string target;
        // Takes the first uncompleted farm in list order, which may lie before the current one.
        // With the first two of four completed the target is the third; with all completed, the
        // last entry is used.
        for (const FarmDataPtr& farm : data->Farms()) {
            if (farm && !player->DidFarmMarkedCompleted(farm->FarmStringType())) {
                target = farm->FarmStringType();
                break;
            }
        }
        if (target.empty() && data->Farms().back()) {
            target = data->Farms().back()->FarmStringType();
        }
        if (services_->SwitchFarms) {
            services_->SwitchFarms(target);
        }
        return;
    }
    if (isSeasonalViewActive_) {
        EnterVistaraActiveSeasonalRoom();
        return;
    }
    InvokeShovelsButtonClicked();
}

void LobbyTaskButtonController::InvokeShovelsButtonClicked() {
    if (!currentTaskInfo_ && services_->IsCurrentLocationLoaded) {
        if (services_->DownloadMissingContent) {
            services_->DownloadMissingContent();
        }
        return;
    }
    if (!services_->ActiveFarm()) {
        return;
    }
    // A busy queue drops the click instead of saving it for later, except while the "Tasks"
    // tutorial runs.
    if (services_->Busy() && !(services_->IsTutorialRunning && services_->IsTutorialRunning("Tasks"))) {
        return;
    }
    if (services_->Placements != nullptr) {
        services_->Placements->InvokeImmediate(
            std::make_shared<TasksButtonsPopupAction>(services_, nullptr, ButtonFunnel()));
    }
}

void LobbyTaskButtonController::EnterVistaraActiveSeasonalRoom() {
    // The room is looked up at click time, so an id that has become empty since the refresh makes
    // the click do nothing.
    const Player* player = services_->PlayerOrNull();
    const std::string farm = player != nullptr ? player->ActiveSeasonalInVistaraId() : std::string();
    if (!farm.empty() && services_->MoveToSeasonalRoom) {
        services_->MoveToSeasonalRoom(farm);
    }
}

} // namespace Corvella::Tillora
