#pragma once

// Fills the lobby task tab: one row for the given task, or for the current farm's next open task (none while
// its location must still be downloaded, and then no row of an earlier showing stays); the rows stay hidden while a
// seasonal room is active on the farm screen, whose enter button shows instead ("Seasonal not found: <id>" is logged
// when the seasonal rooms know no room for it). A row's shovel press runs the shovel action, its completed videos the
// video action; the lobby HUD then makes way for the task. Main thread only.

#include "tasks/lobby/LobbyTaskTabPanelsView.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class LobbyTaskScrollerController {
public:
    using TaskAction = std::function<void(const LobbyServices::TaskPtr&)>;
    static constexpr const char* RowSender = "LobbyTodoItemController";
    static constexpr const char* HideRvSegmentsKey = "hide_rv_if_stars_enough";

    LobbyTaskScrollerController(std::shared_ptr<const LobbyServices> services, LobbyTaskTabPanelsView& view)
        : services_(std::move(services)), view_(view) {}

    void Show(TaskAction taskDelegate, TaskAction videoDelegate, bool isShovelVisible);
    void Show(LobbyServices::TaskPtr task, TaskAction taskDelegate, TaskAction videoDelegate, bool isShovelVisible);
    void ShowPuzzleTask() { view_.ShowTask(true); }

    const std::vector<std::shared_ptr<TodoItemController>>& TaskItems() const noexcept { return taskItems_; }

private:
    void LoadTasks(const std::vector<LobbyServices::TaskPtr>& tasks);
    // True when the seasonal view takes the tab (an active seasonal farm id on the farm screen).
    bool SetupSeasonalView();
    void Keep(TaskAction taskDelegate, TaskAction videoDelegate, bool isShovelVisible);

    std::shared_ptr<const LobbyServices> services_;
    LobbyTaskTabPanelsView& view_;
    TaskAction taskDelegate_;
    TaskAction taskVideoRewardDelegate_;
    std::vector<std::shared_ptr<TodoItemController>> taskItems_;
    std::vector<EventSubscription> rowSubscriptions_;
    bool isShovelVisible_ = false;
};

} // namespace Corvella::Tillora
