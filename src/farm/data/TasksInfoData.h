#pragma once

// A farm's converted task data: its task groups (one per location, ascending by ordinal) with their tasks and
// choice options, and the scripts run when a batch opens; once indexed (Init), the groups by name, the tasks
// by group and name, and the tasks of each batch. Whoever loaded the farm owns it. Main thread only.

#include "tasks/model/TaskInfo.h"

#include "story/tutorials/TutorialDataHolder.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

// The task prices (tasks/model/TasksUtility.h): Init only reads them through a pointer, and the header they
// come from brings the remote configuration's schemas into every file that reads a farm's tasks.
class TasksUtility;

class TasksInfoData {
public:
    using TaskPtr = std::shared_ptr<TaskInfo>;
    using GroupPtr = std::shared_ptr<TaskGroup>;
    // Indexes data looked up before Init ran (the task rules set it); may be empty.
    using LateIndexing = std::function<void(TasksInfoData&)>;
    // Reports a defect of the data ("tasks_error" and the log).
    using Report = std::function<void(const std::string&)>;

    std::string version;
    std::string createdAt;
    std::vector<GroupPtr> groups;
    std::optional<std::map<std::int32_t, std::vector<TaskPtr>>> batches;
    std::optional<Story::TutorialDataHolder::BatchScripts> batchScriptDictionary;
    std::optional<std::unordered_map<std::string, GroupPtr>> taskGroupMap;
    std::optional<std::unordered_map<std::string, std::unordered_map<std::string, TaskPtr>>> taskInfoMapper;
    std::vector<std::int32_t> batchIndices;

    bool WasInitialized() const { return wasInitialized_; }
    void SetWasInitialized(bool value) { wasInitialized_ = value; }

    // Where lookups made too early log, and how they index the data.
    void SetLogger(std::shared_ptr<Logging::ILogger> logger) { logger_ = std::move(logger); }
    void SetLateIndexing(LateIndexing lateIndexing) { lateIndexing_ = std::move(lateIndexing); }

    // Builds the indexes; with a cost table (`costs` has one) the options take their prices, payment modes
    // and positions from it. A group name or a task name within a group given again is reported and left out
    // of the data as well as the indexes (the first stays), so that the counts over `groups` see it once.
    void Init(const TasksUtility* costs, const Report& report);

    GroupPtr GetTaskGroup(const std::string& groupName) const;
    bool GetTaskInfoAndGroup(const std::string& groupName, const std::string& taskName, GroupPtr& taskGroup,
                             TaskPtr& taskInfo);
    bool TryGetBatchScript(std::int32_t id, Story::StoryScriptRef& textAsset) const;
    // A new empty list for a batch without tasks.
    std::vector<TaskPtr> GetBatch(std::int32_t batch) const;
    // None before Init; else the batch ids ascending (also kept in batchIndices).
    std::optional<std::vector<std::int32_t>> GetAllBatchIdsSorted();
    // The smallest batch id above the given one; 0 when there is none.
    std::int32_t GetNextBatch(std::int32_t afterThisOne) const;

private:
    bool wasInitialized_ = false;
    std::shared_ptr<Logging::ILogger> logger_;
    LateIndexing lateIndexing_;
};

} // namespace Corvella::Tillora
