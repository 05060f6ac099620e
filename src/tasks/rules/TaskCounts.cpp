// The progress counts of the task rules.

#include "tasks/rules/TaskRules.h"

#include <algorithm>

namespace Corvella::Tillora {

// Counts the completed statuses saved under the task's location, in the list of the task's own
// farm. The task's link to its group is weak: once the group is gone the answer is 0, even if
// completed statuses exist.
std::int32_t TaskRules::GetCompletedTasksCountInLocation(const TaskInfo* taskInfo) const {
    Player* player = CurrentPlayer();
    if (!taskInfo || !player || taskInfo->taskGroup.expired()) {
        return 0;
    }
    const TaskStatusList* list = player->GetAllTaskStatusesForFarm(taskInfo->farm);
    if (!list) {
        return 0;
    }
    return static_cast<std::int32_t>(std::count_if(list->begin(), list->end(), [&](const TaskStatus& s) {
        return s.isCompleted && s.group == taskInfo->groupName;
    }));
}

// Holds once the completed statuses are as many as the group's tasks: in a location of 6 tasks it
// is true at 6 and false at 5, so the last completion must be recorded before asking.
bool TaskRules::IsLastLocationTask(const TaskInfo* taskInfo) const {
    const auto group = taskInfo ? taskInfo->taskGroup.lock() : nullptr;
    return group && GetCompletedTasksCountInLocation(taskInfo) == static_cast<std::int32_t>(group->tasks.size());
}

// A complex location is split into sub-locations, each ending at the batch of its named last task,
// and the count covers just the sub-location the player is in. Other locations give the size of
// the whole group.
std::int32_t TaskRules::GetTasksCountInLocation(const std::string& locationName, const TasksInfoData& data,
                                                bool showNextSubtaskIfCompleted) const {
    GroupPtr group;
    if (locationName.empty() || !GetTaskGroup(locationName, group, data)) {
        return 0;
    }
    const auto all = static_cast<std::int32_t>(group->tasks.size());
    const LocationDataPtr location = services_.Content ? services_.Content->GetLocationDataById(locationName) : nullptr;
    if (!location || !location->IsComplex() || location->LastTasksIDsOfSubLocation().empty()) {
        return all;
    }
    // Holds the batch of the completed status that stands last in the list for this location,
    // which need not be the highest batch; 0 when there is none.
    std::int32_t b = 0;
    if (Player* player = CurrentPlayer()) {
        if (const TaskStatusList* list = player->InternalTaskStatusREF()) {
            for (const TaskStatus& status : *list) {
                if (status.isCompleted && status.group == location->LocationId()) {
                    b = status.batch;
                }
            }
        }
    }
    std::vector<std::int32_t> bounds;
    for (const std::string& name : location->LastTasksIDsOfSubLocation()) {
        if (name.empty()) {
            continue;
        }
        const auto found = std::find_if(group->tasks.begin(), group->tasks.end(),
                                        [&](const TaskPtr& t) { return t && t->name == name; });
        // A name without a task in the group adds no bound, so its tasks fall into the range of
        // the next bound that was found.
        if (found != group->tasks.end()) {
            bounds.push_back((*found)->batch);
        }
    }
    if (bounds.empty()) {
        return all;
    }
    // The flag decides what happens exactly on a bound. With bounds 3, 7 and 10 and b = 3, true
    // moves on to batches 4 to 7, while false stays on batches 1 to 3.
    auto passed = [&](std::size_t k) { return showNextSubtaskIfCompleted ? b >= bounds[k] : b > bounds[k]; };
    std::size_t current = 0;
    if (passed(0) && bounds.size() > 1) {
        // Starts at the last sub-location, so a player past all bounds stays there instead of
        // running off the list.
        current = bounds.size() - 1;
        for (std::size_t k = 1; k < bounds.size(); ++k) {
            if (!passed(k)) {
                current = k;
                break;
            }
        }
    }
    const std::int32_t lower = current == 0 ? 0 : bounds[current - 1];
    const std::int32_t upper = bounds[current];
    return static_cast<std::int32_t>(std::count_if(group->tasks.begin(), group->tasks.end(), [&](const TaskPtr& t) {
        return t && t->batch > lower && t->batch <= upper;
    }));
}

// Counts the completed tasks of the sub-location the player has reached. The walk follows the
// group's order and relies on ascending batches: it stops at the first task not completed and
// starts the count anew when a sub-location's boundary is crossed.
std::int32_t TaskRules::GetCompletedTasksCountInLocation(const std::string& locationName, const TasksInfoData& data,
                                                         bool clearIfSubLocWasCompleted) const {
    GroupPtr group;
    if (locationName.empty() || !GetTaskGroup(locationName, group, data)) {
        return 0;
    }
    // The completed statuses of the current farm's live list, and among them those of this location: a task
    // of the location is looked up among the latter only.
    std::vector<const TaskStatus*> completed;
    // Both lists point into the player's live list, so nothing in this method may add or remove
    // statuses while they are in use.
    std::vector<const TaskStatus*> inLocation;
    if (Player* player = CurrentPlayer()) {
        if (const TaskStatusList* list = player->InternalTaskStatusREF()) {
            completed.reserve(list->size());
            for (const TaskStatus& status : *list) {
                if (status.isCompleted) {
                    completed.push_back(&status);
                    if (status.group == locationName) {
                        inLocation.push_back(&status);
                    }
                }
            }
        }
    }
    auto isCollected = [&](const TaskInfo& task) {
        const auto& candidates = task.groupName == locationName ? inLocation : completed;
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](const TaskStatus* s) { return s->group == task.groupName && s->task == task.name; });
    };
    const LocationDataPtr location = services_.Content ? services_.Content->GetLocationDataById(locationName) : nullptr;
    if (!location || !location->IsComplex() || location->LastTasksIDsOfSubLocation().empty()) {
        return static_cast<std::int32_t>(std::count_if(group->tasks.begin(), group->tasks.end(),
                                                       [&](const TaskPtr& t) { return t && isCollected(*t); }));
    }
    const auto& names = location->LastTasksIDsOfSubLocation();
    const std::string& id = location->LocationId();
    auto findTask = [&](const std::string& name) -> TaskPtr {
        const auto found = std::find_if(group->tasks.begin(), group->tasks.end(),
                                        [&](const TaskPtr& t) { return t && t->name == name; });
        return found == group->tasks.end() ? nullptr : *found;
    };
    std::size_t entry = 0;
    TaskPtr boundary = findTask(names[entry]);
    if (!boundary) {
        Error("[TASK INFO ISSUE] in location " + id);
        return 0;
    }
    std::int32_t count = 0;
    for (const TaskPtr& task : group->tasks) {
        if (!task) {
            Error("[TASK INFO ISSUE] task is NULL in location " + id);
            continue;
        }
        if (!isCollected(*task)) {
            // With a boundary at batch 3, tasks of batches 1, 2 and 3 done and one of batch 4
            // open, the answer is 3, or 0 with the clear flag, because the open task already
            // belongs to the next sub-location.
            return clearIfSubLocWasCompleted && task->batch > boundary->batch ? 0 : count;
        }
        // This completed task lies past the boundary, so it is the first of the next sub-location
        // and the count restarts at 1, not 0.
        if (task->batch > boundary->batch) {
            if (++entry >= names.size()) {
                Warn("[SUBLOCATION COUNT MISMATCH] in location " + id + " and Vistara_Content_Availability");
                return 1;
            }
            boundary = findTask(names[entry]);
            if (!boundary) {
                Error("[TASK INFO ISSUE] in location " + id);
                return 1;
            }
            count = 1;
        } else {
            ++count;
        }
    }
    return count;
}

bool TaskRules::IsTaskCollected(const std::string& locationName, const std::string& taskName,
                                const std::vector<TaskStatus>& collectedTasks) {
    // Being in the list is the whole test; the flags of the status are not read, so the caller
    // must pass collected tasks.
    return std::any_of(collectedTasks.begin(), collectedTasks.end(),
                       [&](const TaskStatus& s) { return s.group == locationName && s.task == taskName; });
}

std::int32_t TaskRules::GetTasksCountForFarm(const TasksInfoData& data) {
    std::int32_t count = 0;
    for (const GroupPtr& group : data.groups) {
        if (!group) {
            continue;
        }
        // Just story tasks count, the same condition VerifyTaskStatus sets, so this total and the
        // completed count with task data can be compared.
        count += static_cast<std::int32_t>(std::count_if(group->tasks.begin(), group->tasks.end(),
                                                         [](const TaskPtr& t) { return t && t->isStoryTask; }));
    }
    return count;
}

std::int32_t TaskRules::GetCompletedTasksCountForFarm(const std::string& forFarm, TasksInfoData* data) const {
    const Player* player = CurrentPlayer();
    if (!player) {
        return 0;
    }
    const auto completed = player->GetCompletedTaskStatuses(forFarm);
    // Without task data the statuses are counted unchecked. Of 10 completed ones, where 1 names a
    // task the data lacks and 2 are not story tasks, this gives 10, and the check below gives 7.
    if (!data) {
        return static_cast<std::int32_t>(completed.size());
    }
    return static_cast<std::int32_t>(std::count_if(completed.begin(), completed.end(),
                                                   [&](const TaskStatus& s) { return VerifyTaskStatus(*data, s); }));
}

bool TaskRules::VerifyTaskStatus(TasksInfoData& data, const TaskStatus& task) {
    GroupPtr group;
    TaskPtr found;
    // The names are compared again after the lookup, so a task whose spelling differs from the
    // status in a single character is not counted.
    return data.GetTaskInfoAndGroup(task.group, task.task, group, found) && found && found->name == task.task &&
           found->groupName == task.group && found->isStoryTask;
}

bool TaskRules::IsLocationLastInFarm(const std::string& locationId) const {
    const IFarmDataSet* dataSet = FarmData();
    if (!dataSet) {
        return false;
    }
    // The data set's own list is asked first; otherwise a location counts as last when it closes
    // the location list of at least one farm.
    const auto& always = dataSet->LastLocations();
    if (std::find(always.begin(), always.end(), locationId) != always.end()) {
        return true;
    }
    return std::any_of(dataSet->CombinedData().begin(), dataSet->CombinedData().end(), [&](const FarmDataPtr& farm) {
        return farm && !farm->LocationsDataList().empty() && farm->LocationsDataList().back() &&
               farm->LocationsDataList().back()->LocationId() == locationId;
    });
}

bool TaskRules::IsAbleToShowTasksInLevelCompletePopup() const {
    ITaskFlowHost* host = Host();
    const Player* player = CurrentPlayer();
    if (!host || !host->ActiveFarmTaskData() || !player) {
        return false;
    }
    // One status is enough to know that a task is available, so no more are requested.
    if (player->GetAvailableTaskStatuses(1, player->CurrentFarm()).empty()) {
        return false;
    }
    if (GameMode() == Audio::GameMode::SeasonRoom) {
        return false;
    }
    // The next level must be above 5: the last level won must be at least 5, since 4 gives 5 and
    // fails. The sum is made in 64 bits so that adding 1 cannot overflow.
    const std::int64_t next = static_cast<std::int64_t>(player->LastLevelWon()) + 1;
    return static_cast<std::int32_t>(next) > 5;
}

std::string TaskRules::GetUserFarmName(const std::string& farmType) const {
    const Player* player = CurrentPlayer();
    if (!player) {
        return {};
    }
    const IFarmDataSet* dataSet = FarmData();
    const std::string mall = dataSet ? dataSet->MallFarm() : std::string();
    // The mall's name needs a data set that names a mall farm other than the default one. Another
    // farm type gets the player's farm name, even if it is not a farm the player has.
    if (!mall.empty() && farmType == mall && farmType != Player::DEFAULT_FARM_ID) {
        return player->MallName();
    }
    return player->FarmName();
}

} // namespace Corvella::Tillora
