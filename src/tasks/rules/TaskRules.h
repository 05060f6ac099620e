#pragma once

// The task rules: which tasks of a farm are open for the player, the repairs of saved progress against the
// current task data at farm start, adding and running a task, marking a farm completed, the progress counts
// of locations and farms, and the debug jumps. They join a farm's task data (TasksInfoData) to the player's
// task statuses and farm-object states of the current farm. One object the game owns (tests make their own);
// main thread only.

#include "tasks/rules/ITaskFlowHost.h"
#include "tasks/rules/TasksEventsHelper.h"

#include "farm/data/ContentController.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/data/TasksInfoData.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/profile/Player.h"
#include "story/INovelController.h"
#include "ui/audio/IGameManager.h"

#include "framework/core/ICompletionAware.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

// The task prices (tasks/model/TasksUtility.h): the rules only read them through a pointer.
class TasksUtility;

struct TaskRulesServices {
    std::shared_ptr<Logging::ILogger> Logger;
    // The player; null (or an empty function) without one.
    std::function<Player*()> PlayerProfile;
    // The task prices (shovel cost of a run); may be null (price 0).
    const TasksUtility* Costs = nullptr;
    // The farm scene; null (or an empty function) without a switch controller or active farm.
    std::function<ITaskFlowHost*()> Host;
    // The loaded locations and location data of the current farm; may be null.
    const ContentController* Content = nullptr;
    // The farm data set; may be null.
    std::function<const IFarmDataSet*()> FarmData;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // Writes the save file locally at once; may be empty.
    std::function<void()> SaveLocal;
    // The game manager; null (or an empty function) while there is none.
    std::function<std::shared_ptr<Audio::IGameManager>()> GameManager;
    // The switch controller's seasonal room farm; none without switch controller or room.
    std::function<std::optional<std::string>()> SeasonalRoomFarm;
    // The story runner of task scripts; may be null (a run is then refused).
    std::shared_ptr<Story::INovelController> Novel;
    // Reports a defect of the task data while it is indexed; may be empty.
    TasksInfoData::Report ReportDefect;
};

class TaskRules {
public:
    using TaskPtr = TasksInfoData::TaskPtr;
    using GroupPtr = TasksInfoData::GroupPtr;
    using AddTaskCallback = std::function<void(const std::vector<TaskPtr>&)>;
    using LoadStateCallback = std::function<void()>;

    explicit TaskRules(TaskRulesServices services);

    // --- lookups ---
    std::string GetCurrentTaskGroupName(const TaskGroup* currentTaskGroup) const;
    std::int32_t GetCurrentTaskGroupIndex(const TaskGroup* currentTaskGroup, const TasksInfoData& data) const;
    bool GetTaskGroup(const std::string& group, GroupPtr& taskGroup, const TasksInfoData& data) const;
    bool GetTask(const std::string& group, const std::string& task, TaskPtr& taskInfo, GroupPtr& taskGroup,
                 TasksInfoData& data) const;
    std::vector<TaskPtr> GetTaskInfos(const std::vector<TaskStatus>& taskStatuses, TasksInfoData& data,
                                      const std::string& farmType);
    TaskPtr GetTaskInfo(const TaskStatus* taskStatus, TasksInfoData& data, const std::string& farmType);
    void GenerateFarmTasksDict(const std::string& forFarm, const TasksInfoData& data);
    bool TryGetLocationNameForTask(const std::string& farmType, const TasksInfoData& data, const std::string& taskName,
                                   std::string& taskGroup);
    bool IsTaskNameContainedInALocation(const std::string& taskName, const std::string& location) const;
    std::int32_t GetLocationIndex(const std::string& locationId) const;
    bool FindLocationGroupIndexIfTasksExists(const std::string& itemName, std::int32_t& locationIndex) const;
    bool IsVistaraStateForCurrentFarm(const std::string& farmType, const std::string& taskName,
                                      std::int32_t& locationIndex, const TasksInfoData& data);
    std::int32_t GetRelatedChoiceId(const std::string& relatedTaskName, const std::string& taskGroupName,
                                    TasksInfoData& data) const;

    // --- statuses, batches and repairs ---
    // Indexes the data (with the prices and defect reports of these rules), nothing more: the player's
    // progress is left as it is.
    void IndexTaskInfoData(TasksInfoData& data) const;
    // Indexes the data, then the batch repair and the completion up to the highest completed batch: the
    // repairs of the current farm's saved progress, for the farm being started only.
    void InitTaskInfoData(TasksInfoData& data, const std::string& farmType);
    bool InitialTasksCheck(GroupPtr& currentTaskGroup, TasksInfoData& data);
    bool CheckLastTaskItem(TasksInfoData& data);
    // Without a saved record the task is marked done and collected; unless `hasProperSavedId` its object takes
    // `stateId`.
    void FixTaskStatusAndItem(const TaskStatus& ts, bool hasSavedItem, bool hasProperSavedId, std::int32_t stateId = 1);
    std::vector<TaskPtr> GetNextTasks(bool& newBatch, std::int32_t& batch, std::string& newLocation,
                                      TasksInfoData& data, const std::vector<TaskPtr>* taskInfos) const;
    std::vector<TaskPtr> GetTaskBatchesUnsafe(const std::set<std::int32_t>& batches, std::int32_t& maxBatch,
                                              TasksInfoData& data) const;
    static std::int32_t GetMaxBatchIndex(const TasksInfoData& data);
    void AddBatchTasks(bool onlyIfNoTasks, TasksInfoData& data, const AddTaskCallback& addTaskCallback,
                       const std::string& farmType);
    void FixVistaraTaskStatusBatches(const TasksInfoData& data);
    void HandleOldTasks(const TasksInfoData& data, const std::string& farmType);
    bool SetAsCompletedUpToBatch(const TasksInfoData& data, const std::string& farm, std::int32_t batch);
    void CheckForTasksIntegrity(TasksInfoData& data, const std::string& farmType);
    TaskPtr AddTask(const std::string& group, const std::string& task, TasksInfoData& data, TaskPtr& currentTaskInfo,
                    GroupPtr& currentTaskGroup);
    bool MarkFarmAsCompleted(const TasksInfoData& data, const std::string& farmToCheck);
    bool CheckIfUserHaveFarmTasksStatuses(const std::string& forFarm) const;
    void ManualHandleTaskAsComplete(const std::string& markAsComplete, const std::string& condition,
                                    const TasksInfoData& data, const std::string& vistaraItemConditionName);
    void HandleHelicopter(const std::string& helicopterId);

    // Cleared by the farm controller each time it initializes a farm.
    bool IsCheckedIntegrity() const { return isCheckedIntegrity_; }
    void SetCheckedIntegrity(bool value) { isCheckedIntegrity_ = value; }

    // --- debug jumps ---
    void CheatTaskGroupChanged(std::int32_t id, const TasksInfoData& data, const AddTaskCallback& addTaskCallback);
    bool SearchForChapter(std::int32_t id, std::int32_t& batchId, std::string& taskName,
                          const TasksInfoData& data) const;
    void CheatTaskChanged(std::int32_t id, const TasksInfoData& data, const AddTaskCallback& addTaskCallback,
                          const LoadStateCallback& loadVistaraStateCallback);
    bool SearchForTask(std::int32_t id, const TasksInfoData& data, TaskPtr& taskInfo, GroupPtr& taskGroup) const;
    void CheatTaskBatchedChanged(std::int32_t maxBatchId, const TasksInfoData& data,
                                 const AddTaskCallback& addTaskCallback,
                                 const LoadStateCallback& loadVistaraStateCallback, bool isCheat);
    static std::vector<TaskPtr> SearchForTasksBatched(std::int32_t maxBatchId, const TasksInfoData& data);
    static bool ContainsTaskStatus(const std::vector<TaskStatus>& statuses, const std::string& taskName);
    static std::vector<TaskStatus> RearrangeTaskStatusesByFarm(const std::vector<TaskStatus>& statuses,
                                                               const std::string& currentFarm);

    // --- progress counts ---
    std::int32_t GetCompletedTasksCountInLocation(const TaskInfo* taskInfo) const;
    bool IsLastLocationTask(const TaskInfo* taskInfo) const;
    std::int32_t GetTasksCountInLocation(const std::string& locationName, const TasksInfoData& data,
                                         bool showNextSubtaskIfCompleted) const;
    std::int32_t GetCompletedTasksCountInLocation(const std::string& locationName, const TasksInfoData& data,
                                                  bool clearIfSubLocWasCompleted) const;
    static bool IsTaskCollected(const std::string& locationName, const std::string& taskName,
                                const std::vector<TaskStatus>& collectedTasks);
    static std::int32_t GetTasksCountForFarm(const TasksInfoData& data);
    std::int32_t GetCompletedTasksCountForFarm(const std::string& forFarm, TasksInfoData* data) const;
    static bool VerifyTaskStatus(TasksInfoData& data, const TaskStatus& task);
    bool IsLocationLastInFarm(const std::string& locationId) const;
    bool IsAbleToShowTasksInLevelCompletePopup() const;
    std::string GetUserFarmName(const std::string& farmType) const;

    // --- running a task ---
    // Records the task done, reports its start (and batch and location changes) and runs its scripts as one
    // story run; `ica` is told when the run ends. False when nothing was started.
    bool RunTask(const TaskPtr& taskInfo, std::shared_ptr<ICompletionAware> ica, const std::string& sender);

    TasksEventsHelper& EventsHelper() { return eventsHelper_; }
    const std::unordered_map<std::string, std::string>& FarmTasksDict() const { return farmTasksDict_; }

private:
    Player* CurrentPlayer() const;
    ITaskFlowHost* Host() const;
    const IFarmDataSet* FarmData() const;
    std::string SwitchCurrentFarm() const;
    Audio::GameMode GameMode() const;
    bool IsSceneActionTask(const std::string& farmType, const std::string& taskName) const;
    void Save() const;
    void Warn(const std::string& text) const;
    void Error(const std::string& text) const;

    TaskRulesServices services_;
    bool isCheckedIntegrity_ = false;
    std::string lastFarm_;
    std::unordered_map<std::string, std::string> farmTasksDict_;
    std::int32_t farmTasksDictForFarmLocationsCount_ = 0;
    TasksEventsHelper eventsHelper_;
};

} // namespace Corvella::Tillora
