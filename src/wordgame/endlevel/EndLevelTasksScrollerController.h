#pragma once

// The task area of the level-completed popup. Show fills it with the current farm's next open task as a card
// (nothing while the task's location still downloads, without an open task, or when the task rules forbid it)
// or, with an active seasonal room, with the entry into that room; ShowPuzzleTask shows the puzzle adventure's
// entry card instead, which leads to the popup's next level. A card's shovel press runs the popup's task
// callback when the player has the shovels (else `out_of_shovels` opens, whose play-next-level choice runs the
// next-level callback); its completed videos run the video callback. Main thread only.

#include "wordgame/endlevel/EndLevelTaskServices.h"
#include "wordgame/endlevel/TasksTablesScrollerView.h"

#include "framework/core/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class EndLevelTasksScrollerController {
public:
    using TaskPtr = EndLevelTaskServices::TaskPtr;
    using TaskAction = std::function<void(const TaskPtr&)>;
    static constexpr const char* RowSender = "EndLevelTodoItemController";
    static constexpr const char* DecorationsGroup = "Decorations";
    static constexpr const char* VideoPlacement = "Task";
    static constexpr const char* OutOfShovelsPlace = "UserSelectedTask::UserSelectedTask";

    EndLevelTasksScrollerController(std::shared_ptr<const EndLevelTaskServices> services,
                                    std::shared_ptr<TasksTablesScrollerView> view);
    ~EndLevelTasksScrollerController();

    // Fills and shows the farm task (or the seasonal-room entry); keeps the three callbacks.
    void Show(TaskAction completeTaskForShovelDelegate, TaskAction completeTaskForRewardedVideoDelegate,
              std::function<void()> nextLevelCallback);
    // The puzzle adventure runs and its entry card can be offered.
    static bool IsAbleToShowPuzzleTasks(const EndLevelTaskServices& services);
    bool IsAbleToShowPuzzleTasks() const { return IsAbleToShowPuzzleTasks(*services_); }
    // Shows the area with the puzzle adventure's entry card, which gets the next-level callback.
    void ShowPuzzleTask(std::function<void()> nextLevelCallback);
    bool PuzzleTaskShown() const noexcept { return puzzleTaskShown_; }
    // Hides the area (the popup resets it at every showing).
    void ResetState();

    void OnRunTaskClicked(const TaskPtr& task);
    void OnRunTaskRewardedVideoClicked(const TaskPtr& task);
    void EnterVistaraActiveSeasonalRoom();

    // The content of the current farm's next task must still be downloaded.
    bool IsNeedDownloading() const;

    // The cards of the last fill (one more than tasks: the spare stays hidden).
    const std::vector<std::shared_ptr<TaskScrollerTable>>& TaskItems() const noexcept { return taskItems_; }
    // The task on the focused card; null when no card shows one.
    TaskPtr SelectedTask() const;
    TasksTablesScrollerView& View() noexcept { return *view_; }
    const TasksTablesScrollerView& View() const noexcept { return *view_; }

private:
    void LoadTasks(const std::vector<TaskPtr>& tasks);
    bool TryActivateSeasonalRoomView();

    std::shared_ptr<const EndLevelTaskServices> services_;
    std::shared_ptr<TasksTablesScrollerView> view_;
    TaskAction taskDelegate_;
    TaskAction taskVideoRewardDelegate_;
    std::function<void()> nextLevelPressedCallback_;
    std::vector<std::shared_ptr<TaskScrollerTable>> taskItems_;
    bool puzzleTaskShown_ = false;
    std::vector<EventSubscription> cardSubscriptions_;
    EventSubscription seasonalSubscription_;
    // Set while the controller lives; an out-of-shovels answer that arrives later finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Corvella::Tillora
