/*
 * Fills the task tab's rows and wires their events to the caller's two actions. Both Show
 * overloads store the actions and the shovel flag, build the rows, and let the seasonal check
 * decide whether the rows are visible. The row subscriptions are kept here and replaced together
 * with the rows, so a row of an earlier showing no longer triggers anything.
 */
#include "tasks/lobby/LobbyTaskScrollerController.h"

#include "player/profile/Player.h"
#include "tasks/model/TasksRvCostFeature.h"

namespace Corvella::Tillora {

void LobbyTaskScrollerController::Keep(TaskAction taskDelegate, TaskAction videoDelegate, bool isShovelVisible) {
    taskDelegate_ = std::move(taskDelegate);
    taskVideoRewardDelegate_ = std::move(videoDelegate);
    isShovelVisible_ = isShovelVisible;
}

void LobbyTaskScrollerController::Show(TaskAction taskDelegate, TaskAction videoDelegate, bool isShovelVisible) {
    const std::vector<TaskStatus> statuses = services_->AvailableStatuses(1);
    if (services_->NeedsDownloading() || statuses.empty()) {
        // A kept tab must not offer the row of an earlier showing, whose task may be done by now.
        rowSubscriptions_.clear();
        taskItems_ = view_.SetupPagesData(0);
        view_.ShowTask(false);
        return;
    }
    // Keep must run before LoadTasks, which reads the stored shovel flag while setting up the
    // rows.
    Keep(std::move(taskDelegate), std::move(videoDelegate), isShovelVisible);
    LoadTasks(services_->TaskInfos(statuses, false));
    view_.ShowTask(!SetupSeasonalView());
}

void LobbyTaskScrollerController::Show(LobbyServices::TaskPtr task, TaskAction taskDelegate, TaskAction videoDelegate,
                                       bool isShovelVisible) {
    Keep(std::move(taskDelegate), std::move(videoDelegate), isShovelVisible);
    LoadTasks({std::move(task)});
    view_.ShowTask(!SetupSeasonalView());
}

bool LobbyTaskScrollerController::SetupSeasonalView() {
    const Player* player = services_->PlayerOrNull();
    const std::string farm = player != nullptr ? player->ActiveSeasonalInVistaraId() : std::string();
    bool found = false;
    if (!farm.empty()) {
        found = services_->HasSeasonalRoomFor && services_->HasSeasonalRoomFor(farm);
        if (!found && services_->Logger) {
            services_->Logger->LogError("Seasonal not found: {FarmId}", farm);
        }
    }
    view_.SetEnterSeasonalButtonActive(found);
    // The result depends on the farm id alone: with an id but no room found, the rows are hidden
    // and the enter button is off too.
    return !farm.empty();
}

void LobbyTaskScrollerController::LoadTasks(const std::vector<LobbyServices::TaskPtr>& tasks) {
    rowSubscriptions_.clear();
    taskItems_ = view_.SetupPagesData(tasks.size());
    const bool videoReady = services_->Ads && services_->Ads->CanShowRewardedVideo(TasksRvCostFeature::AdPlacement);
    const bool hideVideo = services_->InSegmentsOf && services_->InSegmentsOf(HideRvSegmentsKey);
    // With a video ready and the player in the segment, the watch button is off while shovels are
    // visible and on while they are hidden. Without a ready video it is always off.
    const bool watchOn = videoReady && (!hideVideo || !isShovelVisible_);
    std::size_t row = 0;
    for (const auto& task : tasks) {
        // A null task is skipped without using up a row, so later tasks move up and the spare rows
        // stay unloaded at the end.
        if (!task || row >= taskItems_.size()) {
            continue;
        }
        TodoItemController& item = *taskItems_[row++];
        item.SetWatchButtonIsOn(watchOn);
        item.SetShovelVisible(isShovelVisible_);
        item.LoadTask(task, RowSender);
        // The action is looked up when the event fires, and it runs before the HUD is hidden. A
        // shovel press hides the HUD only while shovels are visible; a completed video does so
        // regardless.
        rowSubscriptions_.push_back(item.ShovelsButtonClicked.Subscribe([this](const LobbyServices::TaskPtr& t) {
            if (taskDelegate_) {
                taskDelegate_(t);
            }
            if (isShovelVisible_ && services_->HideSequence) {
                services_->HideSequence();
            }
        }));
        rowSubscriptions_.push_back(item.RvGoalAchieved.Subscribe([this](const LobbyServices::TaskPtr& t) {
            if (taskVideoRewardDelegate_) {
                taskVideoRewardDelegate_(t);
            }
            if (services_->HideSequence) {
                services_->HideSequence();
            }
        }));
    }
}

} // namespace Corvella::Tillora
