/*
 * Decides whether the popup may offer a farm task, fills the scroller's cards and routes their
 * presses to the popup's exits. Show checks the conditions, loads the cards, stores the exits and
 * then lets the view show either the tasks or the seasonal entry; ShowPuzzleTask takes a shorter
 * path with only the next-level exit. Card presses come back through subscriptions and end in a
 * task delegate or the out-of-shovels offer. Callbacks handed to outside hooks check a shared
 * alive flag, since they may run after this object is gone. The services must hold a lobby, which
 * is used without a null check.
 */
#include "wordgame/endlevel/EndLevelTasksScrollerController.h"

#include "player/profile/Player.h"

#include <algorithm>

namespace Corvella::Tillora {

EndLevelTasksScrollerController::EndLevelTasksScrollerController(std::shared_ptr<const EndLevelTaskServices> services,
                                                                 std::shared_ptr<TasksTablesScrollerView> view)
    : services_(std::move(services)), view_(std::move(view)) {
    seasonalSubscription_ = view_->SeasonalButtonClicked.Subscribe([this] { EnterVistaraActiveSeasonalRoom(); });
}

// Callbacks still held elsewhere read this flag before they touch the controller.
EndLevelTasksScrollerController::~EndLevelTasksScrollerController() {
    *alive_ = false;
}

void EndLevelTasksScrollerController::Show(TaskAction completeTaskForShovelDelegate,
                                           TaskAction completeTaskForRewardedVideoDelegate,
                                           std::function<void()> nextLevelCallback) {
    const LobbyServices& lobby = *services_->Lobby;
    const std::vector<TaskStatus> statuses = lobby.AvailableStatuses(1);
    const bool allowed =
        !services_->IsAbleToShowTasksInLevelCompletePopup || services_->IsAbleToShowTasksInLevelCompletePopup();
    // Any of these leaves the view and the stored exits as they were, so the caller should have
    // reset the view beforehand.
    if (IsNeedDownloading() || statuses.empty() || !allowed) {
        return;
    }
    LoadTasks(lobby.TaskInfos(statuses, true));
    taskDelegate_ = std::move(completeTaskForShovelDelegate);
    taskVideoRewardDelegate_ = std::move(completeTaskForRewardedVideoDelegate);
    nextLevelPressedCallback_ = std::move(nextLevelCallback);
    // The seasonal entry takes the place of the tasks: a player with an active seasonal id gets
    // ShowTask(false).
    view_->ShowTask(!TryActivateSeasonalRoomView());
}

// Both the adventure and its card must agree, and an empty card hook means no.
bool EndLevelTasksScrollerController::IsAbleToShowPuzzleTasks(const EndLevelTaskServices& services) {
    return services.PuzzleAdventure && services.PuzzleAdventure->IsAbleToShowPuzzleTasks() &&
           services.IsAbleToShowPuzzleTaskItem && services.IsAbleToShowPuzzleTaskItem();
}

void EndLevelTasksScrollerController::ShowPuzzleTask(std::function<void()> nextLevelCallback) {
    nextLevelPressedCallback_ = std::move(nextLevelCallback);
    if (services_->SetPuzzleNextLevelCallback) {
        // The card may outlive this controller: the popup's exit then goes nowhere.
        services_->SetPuzzleNextLevelCallback([this, alive = std::weak_ptr<bool>(alive_)] {
            if (const auto living = alive.lock(); living && *living && nextLevelPressedCallback_) {
                nextLevelPressedCallback_();
            }
        });
    }
    puzzleTaskShown_ = true;
    view_->ShowTask(true);
}

void EndLevelTasksScrollerController::ResetState() {
    puzzleTaskShown_ = false;
    view_->ResetState();
}

// True means the tasks cannot be offered yet. The group comes from the player's last task status,
// or from the first location if there is no status; an empty group or DecorationsGroup needs no
// location. With "barn" and "mill" loaded, group "mill" gives false and "lake" gives true.
bool EndLevelTasksScrollerController::IsNeedDownloading() const {
    const std::optional<std::vector<std::string>> loaded =
        services_->LoadedLocationIds ? services_->LoadedLocationIds() : std::nullopt;
    if (!loaded || loaded->empty()) {
        return true;
    }
    std::string group;
    Player* player = services_->Lobby->PlayerOrNull();
    if (player != nullptr && player->LastTaskStatus() != nullptr) {
        group = player->LastTaskStatus()->group;
    } else if (services_->FirstLocationId) {
        group = services_->FirstLocationId();
    }
    if (group.empty() || group == DecorationsGroup) {
        return false;
    }
    return std::find(loaded->begin(), loaded->end(), group) == loaded->end();
}

void EndLevelTasksScrollerController::LoadTasks(const std::vector<TaskPtr>& tasks) {
    // Drops the subscriptions to the previous cards before the view hands out the new set.
    cardSubscriptions_.clear();
    taskItems_ = view_->SetupPagesData(static_cast<std::int32_t>(tasks.size()));
    const bool videoPossible = services_->CanShowRewardedVideo && services_->CanShowRewardedVideo(VideoPlacement);
    for (const std::shared_ptr<TaskScrollerTable>& card : taskItems_) {
        cardSubscriptions_.push_back(
            card->MainButtonClick.Subscribe([this](const TaskPtr& t) { OnRunTaskClicked(t); }));
        cardSubscriptions_.push_back(
            card->WatchButtonClick.Subscribe([this](const TaskPtr& t) { OnRunTaskRewardedVideoClicked(t); }));
        // Every card starts hidden and inactive, and the loop below turns on just those that
        // receive a task, so a spare card stays out of sight.
        card->TodoItem().SetVisible(false);
        card->SetActive(false);
        if (videoPossible) {
            card->TodoItem().SetWatchButtonIsOn(true);
        }
    }
    // Counts filled cards separately from tasks, so a null task leaves no gap: for A, null, B,
    // task A goes to card 0 and B to card 1.
    std::size_t next = 0;
    for (const TaskPtr& task : tasks) {
        if (task == nullptr) {
            continue;
        }
        if (next >= taskItems_.size()) {
            break;
        }
        TaskScrollerTable& card = *taskItems_[next++];
        card.SetActive(true);
        card.TodoItem().LoadTask(task, "");
        card.TodoItem().SetVisible(true);
    }
}

bool EndLevelTasksScrollerController::TryActivateSeasonalRoomView() {
    const Player* player = services_->Lobby->PlayerOrNull();
    const std::string farmId = player != nullptr ? player->ActiveSeasonalInVistaraId() : std::string();
    bool found = false;
    if (!farmId.empty()) {
        const std::optional<std::string> icon =
            services_->SeasonalRoomSmallIconUrl ? services_->SeasonalRoomSmallIconUrl(farmId) : std::nullopt;
        found = icon.has_value();
        if (found) {
            view_->PreloadSeasonRoomImage(*icon);
        } else if (services_->Lobby->Logger) {
            services_->Lobby->Logger->LogError("Seasonal not found: {FarmId}", farmId);
        }
    }
    view_->SetEnterSeasonalButtonActive(found);
    return !farmId.empty();
}

// A balance equal to the cost is enough: at cost 3, 3 shovels run the delegate and 2 open the
// offer. No player counts as 0 shovels. The shovels are not deducted here; that is left to the
// delegate.
void EndLevelTasksScrollerController::OnRunTaskClicked(const TaskPtr& task) {
    const LobbyServices& lobby = *services_->Lobby;
    const Player* player = lobby.PlayerOrNull();
    const std::int64_t shovels = player != nullptr ? player->Shovels() : 0;
    if (shovels >= lobby.ShovelCost(task.get())) {
        if (taskDelegate_) {
            taskDelegate_(task);
        }
        if (lobby.HideSequence) {
            lobby.HideSequence();
        }
        return;
    }
    if (!services_->ShowOutOfShovels) {
        return;
    }
    // Captures the flag itself, not just this, so it can still be read if the offer closes after
    // the controller is destroyed. Closing without choosing the next level does nothing.
    services_->ShowOutOfShovels([this, alive = alive_](bool playNextLevelSelected) {
        if (*alive && playNextLevelSelected && nextLevelPressedCallback_) {
            nextLevelPressedCallback_();
        }
    });
}

// No shovel check here, since this path pays with a video.
void EndLevelTasksScrollerController::OnRunTaskRewardedVideoClicked(const TaskPtr& task) {
    if (taskVideoRewardDelegate_) {
        taskVideoRewardDelegate_(task);
    }
    if (services_->Lobby->HideSequence) {
        services_->Lobby->HideSequence();
    }
}

void EndLevelTasksScrollerController::EnterVistaraActiveSeasonalRoom() {
    Player* player = services_->Lobby->PlayerOrNull();
    if (player == nullptr) {
        return;
    }
    const std::string farmId = player->ActiveSeasonalInVistaraId();
    if (farmId.empty()) {
        return;
    }
    // An empty hook counts as no statuses, so the tutorial is then marked as watched on the first
    // entry. The mark is set before the move to the room.
    const bool hasStatuses = services_->HasFarmTaskStatuses && services_->HasFarmTaskStatuses(farmId);
    if (!player->DidUserWatchTutorial(farmId) && !hasStatuses) {
        player->SetUserWatchedTutorial(farmId);
    }
    if (services_->Lobby->MoveToSeasonalRoom) {
        services_->Lobby->MoveToSeasonalRoom(farmId);
    }
}

// Null when the page lies outside the loaded cards, as before the first load, or when it is on an
// inactive card such as the spare.
EndLevelTasksScrollerController::TaskPtr EndLevelTasksScrollerController::SelectedTask() const {
    const std::int32_t page = view_->CurrentPageID();
    if (page < 0 || page >= static_cast<std::int32_t>(taskItems_.size())) {
        return nullptr;
    }
    const TaskScrollerTable& card = *taskItems_[static_cast<std::size_t>(page)];
    return card.Active() ? card.TodoItem().CurrentTask() : nullptr;
}

} // namespace Corvella::Tillora
