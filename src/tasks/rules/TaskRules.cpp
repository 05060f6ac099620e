/*
 * Decides which farm tasks come next and keeps the player's saved statuses in step with the task
 * data. Tasks and statuses are matched by group and task name, and a task's batch number sets its
 * place in the order. InitTaskInfoData indexes the data and corrects the statuses, while
 * InitialTasksCheck finds the current group and has the saved looks repaired. Player, host and
 * farm data come from service functions and can be null, which the methods answer with an empty
 * result or no change. The jumps at the end build a new status list, hand it to the player, then
 * pass the tasks to continue with to a callback.
 */
#include "tasks/rules/TaskRules.h"

#include "farm/data/FarmExtensions.h"

#include <algorithm>
#include <climits>
#include <map>

namespace Corvella::Tillora {
namespace {

// Every task of every group, in group and task order (absent entries skipped).
template <typename Visit> void ForEachTask(const TasksInfoData& data, Visit&& visit) {
    // The loops hold iterators into the groups and their tasks, so a visitor must not add to or
    // remove from either list.
    for (const TasksInfoData::GroupPtr& group : data.groups) {
        if (!group) {
            continue;
        }
        for (const TasksInfoData::TaskPtr& task : group->tasks) {
            if (task) {
                visit(group, task);
            }
        }
    }
}

} // namespace

TaskRules::TaskRules(TaskRulesServices services) : services_(std::move(services)) {}

Player* TaskRules::CurrentPlayer() const {
    // An empty function and a null answer both become null, so callers test one thing. The player
    // is asked for anew at each call, which follows a change of profile.
    return services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
}
ITaskFlowHost* TaskRules::Host() const {
    return services_.Host ? services_.Host() : nullptr;
}
const IFarmDataSet* TaskRules::FarmData() const {
    return services_.FarmData ? services_.FarmData() : nullptr;
}

std::string TaskRules::SwitchCurrentFarm() const {
    // The scene's farm goes before the one saved with the player; without either the default farm
    // is used.
    if (ITaskFlowHost* host = Host()) {
        return host->CurrentFarmType();
    }
    const Player* player = CurrentPlayer();
    return player ? player->CurrentFarm() : std::string(Player::DEFAULT_FARM_ID);
}

Audio::GameMode TaskRules::GameMode() const {
    auto manager = services_.GameManager ? services_.GameManager() : nullptr;
    return manager ? manager->CurrentGameMode() : Audio::GameMode::None;
}

void TaskRules::Save() const {
    if (services_.SaveLocal) {
        services_.SaveLocal();
    }
}

void TaskRules::Warn(const std::string& text) const {
    if (services_.Logger) {
        // The text is passed as an argument, not as the template, so braces in a task or location
        // name are not read as placeholders.
        services_.Logger->LogWarning("{Message}", text);
    }
}

void TaskRules::Error(const std::string& text) const {
    if (services_.Logger) {
        services_.Logger->LogError("{Message}", text);
    }
}

bool TaskRules::IsSceneActionTask(const std::string& farmType, const std::string& taskName) const {
    const IFarmDataSet* dataSet = FarmData();
    if (!dataSet) {
        return false;
    }
    for (const FarmDataPtr& farm : dataSet->CombinedData()) {
        // The first farm of this type settles the answer; a later entry of the same type is not
        // looked at.
        if (farm && farm->FarmStringType() == farmType) {
            const auto& names = farm->SceneActionTasks();
            return std::find(names.begin(), names.end(), taskName) != names.end();
        }
    }
    return false;
}

// --- lookups ---

std::string TaskRules::GetCurrentTaskGroupName(const TaskGroup* currentTaskGroup) const {
    if (currentTaskGroup) {
        return currentTaskGroup->name;
    }
    const Player* player = CurrentPlayer();
    return player ? player->CurrentTaskCategory() : std::string();
}

std::int32_t TaskRules::GetCurrentTaskGroupIndex(const TaskGroup* currentTaskGroup, const TasksInfoData& data) const {
    // A 0 is returned for no group, for a group the data lacks and for a group with ordinal 0, so
    // the caller cannot tell these cases apart.
    if (!currentTaskGroup) {
        return 0;
    }
    GroupPtr group;
    return GetTaskGroup(currentTaskGroup->name, group, data) ? group->ordinal : 0;
}

bool TaskRules::GetTaskGroup(const std::string& group, GroupPtr& taskGroup, const TasksInfoData& data) const {
    for (const GroupPtr& candidate : data.groups) {
        if (candidate && candidate->name == group) {
            taskGroup = candidate;
            return true;
        }
    }
    // A miss clears the output, so a caller that reuses its variable does not go on with the
    // former group.
    taskGroup = nullptr;
    return false;
}

bool TaskRules::GetTask(const std::string& group, const std::string& task, TaskPtr& taskInfo, GroupPtr& taskGroup,
                        TasksInfoData& data) const {
    return data.GetTaskInfoAndGroup(group, task, taskGroup, taskInfo);
}

// Turns statuses into tasks of the data, keeping their order and dropping statuses of other farms.
// A farm that is not the player's current one gives an empty list even when statuses are passed.
// Not const, because an unknown status can start the integrity repair.
std::vector<TaskRules::TaskPtr> TaskRules::GetTaskInfos(const std::vector<TaskStatus>& taskStatuses,
                                                        TasksInfoData& data, const std::string& farmType) {
    std::vector<TaskPtr> result;
    Player* player = CurrentPlayer();
    if (!player || farmType != player->CurrentFarm()) {
        return result;
    }
    // The given statuses are walked in place; only without any are the first available ones fetched.
    std::vector<TaskStatus> available;
    const std::vector<TaskStatus>* statuses = &taskStatuses;
    if (taskStatuses.empty()) {
        if (ITaskFlowHost* host = Host()) {
            // The host is asked before the fetch because its check may change which statuses are
            // available.
            host->CheckForNextTasks(false, true);
        }
        available = player->GetAvailableTaskStatuses(4, farmType);
        statuses = &available;
    }
    result.reserve(statuses->size());
    for (const TaskStatus& status : *statuses) {
        if (status.farm != farmType) {
            continue;
        }
        TaskPtr task;
        GroupPtr group;
        if (GetTask(status.group, status.task, task, group, data)) {
            result.push_back(task);
        } else if (!isCheckedIntegrity_) {
            // Set before the call, since CheckForTasksIntegrity looks its statuses up through
            // GetTaskInfo and so comes back here; with the flag set later, an unknown completed
            // status would start the repair again without end.
            isCheckedIntegrity_ = true;
            Warn("Handling tasks integrity");
            CheckForTasksIntegrity(data, farmType);
        }
    }
    return result;
}

TaskRules::TaskPtr TaskRules::GetTaskInfo(const TaskStatus* taskStatus, TasksInfoData& data,
                                          const std::string& farmType) {
    if (!taskStatus) {
        return nullptr;
    }
    // The status is copied into a list of one, so the walk does not depend on the player's own
    // list, which a repair may replace. The list is not empty, so available statuses are not
    // fetched in its place.
    const auto found = GetTaskInfos({*taskStatus}, data, farmType);
    return found.empty() ? nullptr : found.front();
}

// Keeps a map from task name to group name for one farm at a time. The farm name and the number of
// groups tell whether it still fits: asked again for the same farm with 12 groups it returns at
// once, and with 13 it is filled anew.
void TaskRules::GenerateFarmTasksDict(const std::string& forFarm, const TasksInfoData& data) {
    if (forFarm.empty()) {
        return;
    }
    if (forFarm != lastFarm_) {
        // Room is reserved from the former farm's group count, at four tasks a group: 12 groups
        // reserve 48 places. A negative count becomes 0 first, as it would turn into a huge size
        // when cast.
        const std::size_t capacity = static_cast<std::size_t>(std::max(farmTasksDictForFarmLocationsCount_, 0)) * 4;
        farmTasksDict_ = std::unordered_map<std::string, std::string>();
        farmTasksDict_.reserve(capacity);
        lastFarm_ = forFarm;
        farmTasksDictForFarmLocationsCount_ = 0;
    }
    const auto count = static_cast<std::int32_t>(data.groups.size());
    if (farmTasksDictForFarmLocationsCount_ == count) {
        return;
    }
    farmTasksDictForFarmLocationsCount_ = count;
    // A refill for the same farm starts over, so the index holds each task name of the current data once.
    farmTasksDict_.clear();
    for (const GroupPtr& group : data.groups) {
        if (!group) {
            continue;
        }
        for (const TaskPtr& task : group->tasks) {
            if (task) {
                // When two groups hold a task of the same name, the later group wins.
                farmTasksDict_.insert_or_assign(task->name, group->name);
            }
        }
    }
}

bool TaskRules::TryGetLocationNameForTask(const std::string& farmType, const TasksInfoData& data,
                                          const std::string& taskName, std::string& taskGroup) {
    // The index is brought up to date first, so the answer fits this farm and data and not those
    // of an earlier call.
    GenerateFarmTasksDict(farmType, data);
    const auto found = farmTasksDict_.find(taskName);
    if (found == farmTasksDict_.end()) {
        taskGroup.clear();
        return false;
    }
    taskGroup = found->second;
    return true;
}

bool TaskRules::IsTaskNameContainedInALocation(const std::string& taskName, const std::string& location) const {
    // Reads the index as it was last filled and does not fill it, so TryGetLocationNameForTask or
    // IsVistaraStateForCurrentFarm must have run for the farm before; an empty index answers
    // false.
    const auto found = farmTasksDict_.find(taskName);
    return found != farmTasksDict_.end() && found->second == location;
}

std::int32_t TaskRules::GetLocationIndex(const std::string& locationId) const {
    if (!services_.Content) {
        return -1;
    }
    const auto& locations = services_.Content->LocationsBehavioursList();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        // The result is a position in the full list: entries that are null or no longer alive are
        // passed over but still counted.
        if (locations[i] && locations[i]->IsAlive() && locations[i]->Id() == locationId) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool TaskRules::FindLocationGroupIndexIfTasksExists(const std::string& itemName, std::int32_t& locationIndex) const {
    locationIndex = -1;
    if (!services_.Content) {
        return false;
    }
    const auto& locations = services_.Content->LocationsBehavioursList();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        if (locations[i] && locations[i]->IsAlive() && locations[i]->ContainsItem(itemName)) {
            locationIndex = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

// Tells whether a saved look belongs to the farm, and at which location. A plain task is found
// through the index; a scene action task is searched among the items of the locations, even if the
// index knows its name. For a plain task the answer can be true with index -1, when its location
// is not in the content list.
bool TaskRules::IsVistaraStateForCurrentFarm(const std::string& farmType, const std::string& taskName,
                                             std::int32_t& locationIndex, const TasksInfoData& data) {
    locationIndex = 0;
    const std::string farm = farmType.empty() ? std::string(Player::DEFAULT_FARM_ID) : farmType;
    GenerateFarmTasksDict(farm, data);
    const bool sceneAction = IsSceneActionTask(farm, taskName);
    const auto found = farmTasksDict_.find(taskName);
    if (found != farmTasksDict_.end() && !sceneAction) {
        locationIndex = GetLocationIndex(found->second);
        return true;
    }
    if (sceneAction) {
        return FindLocationGroupIndexIfTasksExists(taskName, locationIndex);
    }
    return false;
}

// Turns the saved look of a related task into an offset from the task's lowest choice ID. With
// choices 4, 5 and 6, a saved 5 gives 1, a missing record counts as 0 and gives 0, and a saved 9
// is held at 2. For a task without choices, or one the data lacks, the saved number is returned as
// it is.
std::int32_t TaskRules::GetRelatedChoiceId(const std::string& relatedTaskName, const std::string& taskGroupName,
                                           TasksInfoData& data) const {
    if (relatedTaskName.empty()) {
        return 0;
    }
    std::int32_t saved = 0;
    if (const Player* player = CurrentPlayer()) {
        const auto& states = player->VistaraState();
        const auto record = states.find(relatedTaskName);
        if (record != states.end()) {
            saved = record->second.stateId;
        }
    }
    TaskPtr task;
    GroupPtr group;
    if (!GetTask(taskGroupName, relatedTaskName, task, group, data) || task->choicesList.empty()) {
        return saved;
    }
    std::int32_t lo = INT32_MAX;
    std::int32_t hi = INT32_MIN;
    for (const auto& slot : task->choicesList) {
        for (const ChoiceInfo& option : slot) {
            lo = std::min(lo, option.choiceID);
            hi = std::max(hi, option.choiceID);
        }
    }
    // Holds when the slots contain no option at all, since the two start values are then still
    // crossed.
    if (lo > hi) {
        return saved;
    }
    // The difference is taken in 64 bits, because the saved state and the choice IDs may lie too
    // far apart for 32.
    const std::int64_t value = static_cast<std::int64_t>(saved) - lo;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, static_cast<std::int64_t>(hi) - lo));
}

// --- statuses, batches and repairs ---

void TaskRules::IndexTaskInfoData(TasksInfoData& data) const {
    data.Init(services_.Costs,
              services_.ReportDefect ? services_.ReportDefect : TasksInfoData::Report([](const std::string&) {}));
}

void TaskRules::InitTaskInfoData(TasksInfoData& data, const std::string& farmType) {
    // The order matters: lookups need the index, and completing old tasks compares the batches
    // held by the statuses, so these must be corrected first.
    IndexTaskInfoData(data);
    FixVistaraTaskStatusBatches(data);
    HandleOldTasks(data, farmType);
}

// Finds the tasks to offer next. It first takes what is still without a status in the highest
// batch known from the player and the given tasks; if nothing is left there, it asks the data for
// the batch that follows and reports a new one. With the player at batch 3 and one of its tasks
// not yet given, that task is returned and newBatch stays false.
std::vector<TaskRules::TaskPtr> TaskRules::GetNextTasks(bool& newBatch, std::int32_t& batch, std::string& newLocation,
                                                        TasksInfoData& data,
                                                        const std::vector<TaskPtr>* taskInfos) const {
    newBatch = false;
    batch = -1;
    newLocation.clear();
    if (!taskInfos) {
        return {};
    }
    const Player* player = CurrentPlayer();
    std::set<std::int32_t> batches = player ? player->GetAllTaskBatches() : std::set<std::int32_t>{};
    if (batches.empty()) {
        batches.insert(100);
        newBatch = true;
    }
    std::int32_t a = 1;
    for (const TaskPtr& task : *taskInfos) {
        // Null entries are expected: AddBatchTasks passes one when the player's last status has no
        // task in the data.
        if (task) {
            a = std::max(a, task->batch);
            batches.insert(task->batch);
        }
    }
    std::int32_t b = 0;
    auto open = GetTaskBatchesUnsafe(batches, b, data);
    if (!open.empty()) {
        newLocation = open.front()->groupName;
        batch = open.front()->batch;
        return open;
    }
    const std::int32_t next = data.GetNextBatch(std::max(a, b));
    std::int32_t ignored = 0;
    open = GetTaskBatchesUnsafe({next}, ignored, data);
    if (!open.empty()) {
        newBatch = true;
        newLocation = open.front()->groupName;
        batch = open.front()->batch;
    }
    return open;
}

std::vector<TaskRules::TaskPtr> TaskRules::GetTaskBatchesUnsafe(const std::set<std::int32_t>& batches,
                                                                std::int32_t& maxBatch, TasksInfoData& data) const {
    maxBatch = 1;
    // Just the highest number counts: for 2, 5 and 3 the tasks of batch 5 are examined, and gaps
    // in batches 2 and 3 are not noticed. The result is at least 1, even for an empty set.
    for (std::int32_t value : batches) {
        maxBatch = std::max(maxBatch, value);
    }
    std::vector<TaskPtr> result;
    Player* player = CurrentPlayer();
    for (const TaskPtr& task : data.GetBatch(maxBatch)) {
        if (!task) {
            continue;
        }
        const auto group = task->taskGroup.lock();
        // The group's own name is preferred over the one the task carries, since statuses are
        // created under the group's name.
        const std::string groupName = group ? group->name : task->groupName;
        if (player) {
            TaskStatus detached;
            if (player->FindTaskStatus(groupName, task->name, task->batch, false, player->CurrentFarm(), detached)) {
                continue;
            }
        }
        TaskPtr found;
        GroupPtr foundGroup;
        if (GetTask(groupName, task->name, found, foundGroup, data)) {
            result.push_back(found);
        }
    }
    return result;
}

std::int32_t TaskRules::GetMaxBatchIndex(const TasksInfoData& data) {
    std::int32_t result = 0;
    for (const GroupPtr& group : data.groups) {
        // Looks at the last task of each group, so it relies on a group's last task having that
        // group's highest batch.
        if (group && !group->tasks.empty() && group->tasks.back()) {
            result = std::max(result, group->tasks.back()->batch);
        }
    }
    return result;
}

void TaskRules::AddBatchTasks(bool onlyIfNoTasks, TasksInfoData& data, const AddTaskCallback& addTaskCallback,
                              const std::string& farmType) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    // The test uses the player's current farm, not the farm type passed in, which serves to look
    // up the last task.
    if (onlyIfNoTasks && player->HasAvailableTasks(player->CurrentFarm())) {
        return;
    }
    const std::vector<TaskPtr> last{GetTaskInfo(player->LastTaskStatus(), data, farmType)};
    bool newBatch = false;
    std::int32_t batch = -1;
    std::string location;
    const auto next = GetNextTasks(newBatch, batch, location, data, &last);
    if (addTaskCallback) {
        // The callback is run even when no task was found, so it must accept an empty list.
        addTaskCallback(next);
    }
}

// Puts a player whose statuses no longer match the data back on course through the host. With
// nothing completed the farm begins at the first task of the group with ordinal 0; otherwise the
// host jumps to the highest completed batch that the data still knows.
void TaskRules::CheckForTasksIntegrity(TasksInfoData& data, const std::string& farmType) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    ITaskFlowHost* host = Host();
    const auto completed = player->GetCompletedTaskStatuses();
    if (completed.empty()) {
        GroupPtr first;
        for (const GroupPtr& group : data.groups) {
            if (group && group->ordinal == 0) {
                first = group;
            }
        }
        if (host && first && !first->tasks.empty() && first->tasks.front()) {
            host->CheatTaskChanged(0);
            host->AddTask(first->name, first->tasks.front()->name, false, true);
        }
        return;
    }
    std::int32_t maxBatch = 0;
    std::int32_t index = 0;
    for (std::size_t i = 0; i < completed.size(); ++i) {
        // Statuses of other farms or of unknown tasks give null here and so do not raise the
        // batch.
        const TaskPtr task = GetTaskInfo(&completed[i], data, farmType);
        if (task && task->batch > maxBatch) {
            maxBatch = task->batch;
            index = static_cast<std::int32_t>(i);
        }
    }
    if (services_.Logger) {
        services_.Logger->LogInformation("maxBatch = {MaxBatch} index={Index}", maxBatch, index);
    }
    // With tasks up to batch 9 in the data, a highest completed batch of 7 makes the host jump and
    // continue; at 9 nothing follows, so the host is left alone.
    if (maxBatch < GetMaxBatchIndex(data) && host) {
        host->CheatTaskBatchedChanged(maxBatch, true);
        host->ContinueVistara();
    }
}

// Gives the saved statuses the batch their task has in the current data: a status saved with batch
// 4 whose task now sits in batch 6 becomes 6. Statuses whose group or task is unknown keep their
// number.
void TaskRules::FixVistaraTaskStatusBatches(const TasksInfoData& data) {
    std::unordered_map<std::string, std::unordered_map<std::string, std::int32_t>> batches;
    for (const GroupPtr& group : data.groups) {
        if (!group) {
            continue;
        }
        auto& tasks = batches[group->name];
        for (const TaskPtr& task : group->tasks) {
            if (task) {
                // Within a group name the first task of a given name sets the batch; emplace
                // ignores later ones.
                tasks.emplace(task->name, task->batch);
            }
        }
    }
    Player* player = CurrentPlayer();
    TaskStatusList* list = player ? player->InternalTaskStatusREF() : nullptr;
    if (!list) {
        return;
    }
    bool changed = false;
    for (TaskStatus& status : *list) {
        const auto group = batches.find(status.group);
        if (group == batches.end()) {
            continue;
        }
        const auto task = group->second.find(status.task);
        if (task != group->second.end() && task->second != status.batch) {
            status.batch = task->second;
            changed = true;
        }
    }
    // Saving is skipped when no number differed, so a start with matching data writes nothing.
    if (changed) {
        Warn("Batches mismatch fixed.");
        Save();
    }
}

void TaskRules::HandleOldTasks(const TasksInfoData& data, const std::string& farmType) {
    const Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    // A farm marked completed gets the highest possible limit, which completes its tasks;
    // otherwise the limit is the player's highest completed batch. The comparison that follows is
    // strict: with a limit of 5, batches 1 to 4 are completed and batch 5 stays as the player left
    // it.
    std::int32_t limit = INT32_MAX;
    if (!player->DidFarmMarkedCompleted(farmType)) {
        limit = player->CalcMaxCompletedBatch(farmType, INT32_MAX);
        if (limit < 1) {
            return;
        }
    }
    SetAsCompletedUpToBatch(data, farmType, limit);
}

// Walks the data's tasks against the player's list. Below the batch, unfinished statuses of the
// farm are completed and missing ones are added as completed. Above it, a missing task that lies
// before the player's highest batch is added as available, and the list is cut back to that task's
// batch. The answer tells whether something changed.
bool TaskRules::SetAsCompletedUpToBatch(const TasksInfoData& data, const std::string& farm, std::int32_t batch) {
    Player* player = CurrentPlayer();
    if (!player) {
        return false;
    }
    // The live list: the profile's replacement below takes each status's flags from it.
    TaskStatusList& result = player->GetAllTaskStatuses();
    // A task's status is found as the profile finds it: by its location's name and its own (the location's
    // name, not the tasks file's spelling of it, which may differ in letter case).
    auto key = [](const std::string& group, const std::string& task) { return group + '\n' + task; };
    // Maps a task to its position in the list. The line break between the two names keeps pairs
    // such as "ab" with "c" and "a" with "bc" apart. Each status added to the list must be entered
    // here too, or a second task of the same name would be added again.
    std::unordered_map<std::string, std::size_t> byName;
    std::int32_t maxB = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (byName.emplace(key(result[i].group, result[i].task), i).second) {
            maxB = std::max(maxB, result[i].batch);
        }
    }
    auto done = [](TaskStatus& status) {
        status.isAvailable = true;
        status.isCompleted = true;
        status.isCollected = true;
    };
    bool changed = false;
    ForEachTask(data, [&](const GroupPtr& group, const TaskPtr& task) {
        const std::string& groupName = group->name;
        const auto found = byName.find(key(groupName, task->name));
        if (found != byName.end()) {
            TaskStatus& status = result[found->second];
            if (!status.isCompleted && status.farm == farm && status.batch < batch) {
                done(status);
                changed = true;
            }
        } else if (task->batch < batch) {
            // Constructed with the task's batch from the data and then marked, so the added status
            // looks like one the player earned.
            TaskStatus status(groupName, task->name, task->batch, farm);
            done(status);
            byName.emplace(key(groupName, task->name), result.size());
            result.push_back(std::move(status));
            changed = true;
        } else if (task->batch > batch && task->batch < maxB) {
            TaskStatus status(groupName, task->name, task->batch, farm);
            status.isAvailable = true;
            byName.emplace(key(groupName, task->name), result.size());
            result.push_back(std::move(status));
            // The limit drops along with the list. With batch 5 and a highest batch of 9, a
            // missing task of batch 7 is added and statuses above 7 go; after that just a missing
            // task of batch 6 can cut further.
            maxB = task->batch;
            TaskStatusList kept;
            kept.reserve(result.size());
            for (TaskStatus& candidate : result) {
                const auto indexed = byName.find(key(candidate.group, candidate.task));
                if (indexed != byName.end() && candidate.batch > maxB) {
                    continue;
                }
                kept.push_back(std::move(candidate));
            }
            result.swap(kept);
            // Removing statuses shifted the positions, so the map is built again; the old numbers
            // would point at other statuses or past the end.
            byName.clear();
            for (std::size_t i = 0; i < result.size(); ++i) {
                byName.emplace(key(result[i].group, result[i].task), i);
            }
            changed = true;
        }
    });
    if (changed) {
        // A copy is handed over because the list is the profile's own, which the call replaces
        // while reading from it. The scene is reloaded after the replacement, so it shows the new
        // progress, and the save comes last.
        const TaskStatusList statuses = result;
        player->CheatTasksChangeTo(statuses, false);
        if (ITaskFlowHost* host = Host()) {
            host->LoadVistaraState();
        }
        Save();
    }
    return changed;
}

// Sets the current group from the farm's last status. Without a player or a status the caller's
// group is left untouched; when the named group is not in the data it is cleared. True means the
// group was found, whether or not a look had to be repaired.
bool TaskRules::InitialTasksCheck(GroupPtr& currentTaskGroup, TasksInfoData& data) {
    Player* player = CurrentPlayer();
    if (!player) {
        return false;
    }
    const TaskStatus* last = player->LastTaskStatusForFarm(SwitchCurrentFarm());
    if (!last) {
        return false;
    }
    std::string group = last->group;
    // A status without a group name cannot be looked up, so the last status from the save supplies
    // the name.
    if (group.empty()) {
        const auto fromSave = player->LastTaskStatusFromSave();
        if (!fromSave) {
            return false;
        }
        group = fromSave->group;
    }
    if (!GetTaskGroup(group, currentTaskGroup, data)) {
        return false;
    }
    CheckLastTaskItem(data);
    return true;
}

// Checks that each completed task of the farm has a saved look that fits it, and writes one where
// it does not. Statuses whose task belongs to another farm or is missing from the data are
// skipped.
bool TaskRules::CheckLastTaskItem(TasksInfoData& data) {
    Player* player = CurrentPlayer();
    if (!player) {
        return true;
    }
    const std::string firstFarm =
        !data.groups.empty() && data.groups.front() ? data.groups.front()->farm : std::string();
    bool repaired = false;
    for (const TaskStatus& status : player->GetCompletedTaskStatuses()) {
        std::int32_t locationIndex = 0;
        if (!IsVistaraStateForCurrentFarm(firstFarm, status.task, locationIndex, data)) {
            continue;
        }
        const auto& states = player->VistaraState();
        const auto record = states.find(status.task);
        const bool hasRecord = record != states.end();
        const std::int32_t stateId = hasRecord ? record->second.stateId : 0;
        TaskPtr task;
        GroupPtr group;
        if (!GetTask(status.group, status.task, task, group, data)) {
            continue;
        }
        // A saved look is kept if it is one of the task's options or, for a task without choices,
        // above 0. With options 4, 5 and 6, a saved 5 stays and a saved 2 becomes 4; without
        // choices a saved 0 becomes 1.
        if (hasRecord) {
            if (!task->choicesList.empty()) {
                bool carried = false;
                for (const auto& slot : task->choicesList) {
                    for (const ChoiceInfo& option : slot) {
                        carried = carried || option.choiceID == stateId;
                    }
                }
                if (carried) {
                    continue;
                }
            } else if (stateId > 0) {
                continue;
            }
        }
        // A task with choices takes its first option's look, one that the next start finds carried.
        const std::int32_t repairedState = !task->choicesList.empty() && !task->choicesList.front().empty()
                                               ? task->choicesList.front().front().choiceID
                                               : 1;
        FixTaskStatusAndItem(status, hasRecord, false, repairedState);
        repaired = true;
    }
    // The scene is reloaded once after the loop, not for each repaired task.
    if (repaired) {
        if (ITaskFlowHost* host = Host()) {
            host->LoadVistaraState();
        }
    }
    player->SetChanged();
    return true;
}

void TaskRules::FixTaskStatusAndItem(const TaskStatus& ts, bool hasSavedItem, bool hasProperSavedId,
                                     std::int32_t stateId) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    // The two flags act apart: a missing record also marks the task done and then collected, while
    // a record with an unfitting look just has the look written.
    if (!hasSavedItem) {
        player->SetTaskDone(ts.group, ts.task, std::string());
        player->SetTaskCollected(ts.group, ts.task);
    }
    if (!hasProperSavedId) {
        player->AddVistaraSafe(StateData(ts.task, stateId));
    }
}

// Gives the player a task and makes it the current one. If the player or the task is missing, null
// is returned and neither the player nor the caller's current task and group change.
TaskRules::TaskPtr TaskRules::AddTask(const std::string& group, const std::string& task, TasksInfoData& data,
                                      TaskPtr& currentTaskInfo, GroupPtr& currentTaskGroup) {
    TaskPtr found;
    GroupPtr foundGroup;
    Player* player = CurrentPlayer();
    if (!player || !GetTask(group, task, found, foundGroup, data)) {
        return nullptr;
    }
    // The names come from the data and not from the arguments, so the status carries the spelling
    // later lookups compare with.
    player->AddTaskStatus(foundGroup->name, found->name, found->batch, found->farm);
    currentTaskInfo = found;
    currentTaskGroup = foundGroup;
    player->SetCurrentTaskCategory(foundGroup->name);
    // The player is moved to the farm of the task's group, so adding a task of another farm also
    // switches the saved farm.
    player->SetCurrentFarm(foundGroup->farm);
    player->SetChanged();
    return found;
}

bool TaskRules::MarkFarmAsCompleted(const TasksInfoData&, const std::string& farmToCheck) {
    Player* player = CurrentPlayer();
    // A farm already marked answers false, so the event that a new farm started is not pushed a
    // second time for it.
    if (!player || player->DidFarmMarkedCompleted(farmToCheck)) {
        return false;
    }
    player->SetFarmCompleted(farmToCheck);
    if (ITaskFlowHost* host = Host()) {
        host->PushNewFarmStartedEvent();
    }
    const auto notCollected = player->GetNotCollectedTaskStatuses();
    // Just the first uncollected status is settled; further ones stay uncollected.
    if (!notCollected.empty()) {
        player->SetTaskCollected(notCollected.front().group, notCollected.front().task);
    }
    return true;
}

bool TaskRules::CheckIfUserHaveFarmTasksStatuses(const std::string& forFarm) const {
    Player* player = CurrentPlayer();
    const TaskStatusList* list = player ? player->GetAllTaskStatusesForFarm(forFarm) : nullptr;
    return list && !list->empty();
}

// Adds a task by hand once another one is completed. It does nothing while the condition task is
// open or when the task is already completed, so it can be called again without harm to finished
// progress.
void TaskRules::ManualHandleTaskAsComplete(const std::string& markAsComplete, const std::string& condition,
                                           const TasksInfoData&, const std::string& vistaraItemConditionName) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    const auto completed = player->GetCompletedTaskStatuses();
    auto has = [&](const std::string& name) {
        return std::any_of(completed.begin(), completed.end(), [&](const TaskStatus& s) { return s.task == name; });
    };
    if (!has(condition) || has(markAsComplete)) {
        return;
    }
    // The location is passed empty, so the calls below take the group from the returned status,
    // which is the one the player keeps.
    const TaskStatus added = player->AddTaskStatus(std::string(), markAsComplete, -1, player->CurrentFarm());
    const auto& states = player->VistaraState();
    const auto record = states.find(vistaraItemConditionName);
    // The new task is finished at once just when the condition item has a saved look other than 0;
    // otherwise it is merely added and remains to be done.
    if (record != states.end() && record->second.stateId != 0) {
        player->SetTaskDone(added.group, markAsComplete, std::string());
        player->SetTaskCollected(added.group, markAsComplete);
    }
}

void TaskRules::HandleHelicopter(const std::string& helicopterId) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    const auto& states = player->VistaraState();
    const auto record = states.find(helicopterId);
    // Moves the saved state from 1 to 2 and leaves other states alone, so a second call finds 2
    // and does nothing.
    if (record == states.end() || record->second.stateId != 1) {
        return;
    }
    player->AddVistaraSafe(StateData(helicopterId, 2));
    if (ITaskFlowHost* host = Host()) {
        host->LoadVistaraState();
    }
    player->SetChanged();
}

// --- debug jumps ---

void TaskRules::CheatTaskGroupChanged(std::int32_t id, const TasksInfoData& data,
                                      const AddTaskCallback& addTaskCallback) {
    if (id < 0 || static_cast<std::size_t>(id) >= data.groups.size()) {
        Error("Chapter does not exists: " + std::to_string(id));
        return;
    }
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < id; ++i) {
        names.push_back(data.groups[static_cast<std::size_t>(i)]->name);
    }
    names.push_back(data.groups.back()->name);
    player->CheatTasksChangeTo(player->CheatForwardTasksGroupTo(names), false);
    const GroupPtr& group = data.groups[static_cast<std::size_t>(id)];
    for (const TaskPtr& task : group->tasks) {
        if (task) {
            // The tasks' weak link is set to this group again, so that whoever receives them from
            // the callback can reach the group.
            task->taskGroup = group;
        }
    }
    if (addTaskCallback) {
        addTaskCallback(group->tasks);
    }
}

bool TaskRules::SearchForChapter(std::int32_t id, std::int32_t& batchId, std::string& taskName,
                                 const TasksInfoData& data) const {
    batchId = 0;
    taskName.clear();
    if (id < 0 || static_cast<std::size_t>(id) >= data.groups.size()) {
        Error("Chapter does not exists: " + std::to_string(id));
        return false;
    }
    const GroupPtr& first = data.groups.front();
    if (!first || first->tasks.empty() || !first->tasks.front()) {
        return false;
    }
    batchId = first->tasks.front()->batch;
    taskName = first->tasks.front()->name;
    return true;
}

bool TaskRules::SearchForTask(std::int32_t id, const TasksInfoData& data, TaskPtr& taskInfo,
                              GroupPtr& taskGroup) const {
    std::int32_t position = 0;
    for (const GroupPtr& group : data.groups) {
        if (!group) {
            continue;
        }
        for (const TaskPtr& task : group->tasks) {
            // The id counts tasks across groups from 0, null entries included. With groups of 3
            // and 4 tasks, id 4 is the second task of the second group. A null entry at that place
            // is found but answers false.
            if (position++ == id) {
                taskInfo = task;
                taskGroup = group;
                return task != nullptr;
            }
        }
    }
    return false;
}

void TaskRules::CheatTaskChanged(std::int32_t id, const TasksInfoData& data, const AddTaskCallback& addTaskCallback,
                                 const LoadStateCallback& loadVistaraStateCallback) {
    std::int32_t total = 0;
    for (const GroupPtr& group : data.groups) {
        // Null entries are counted here as in SearchForTask, so both agree on which ids exist.
        total += group ? static_cast<std::int32_t>(group->tasks.size()) : 0;
    }
    if (id < 0 || id >= total) {
        Warn("Task does not exists: " + std::to_string(id));
        return;
    }
    TaskPtr found;
    GroupPtr foundGroup;
    if (!SearchForTask(id, data, found, foundGroup) || !foundGroup) {
        Warn("Task or task group does not exists: " + std::to_string(id));
        return;
    }
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    std::vector<TaskStatus> statuses;
    for (const GroupPtr& group : data.groups) {
        if (!group || group->ordinal >= foundGroup->ordinal) {
            continue;
        }
        for (const TaskPtr& task : group->tasks) {
            // A task is marked finished when its group's ordinal is below the target's and its
            // batch is not above the target's, so tasks of earlier groups that open later stay
            // out.
            if (task && task != found && task->batch <= found->batch) {
                TaskStatus status(group->name, task->name, task->batch, group->farm);
                status.isAvailable = status.isCompleted = status.isCollected = true;
                statuses.push_back(std::move(status));
            }
        }
    }
    // The new list must be in place before the callbacks: the first adds the target task on top of
    // it, and the second reloads the scene from it.
    player->CheatTasksChangeTo(statuses, true);
    if (addTaskCallback) {
        addTaskCallback({found});
    }
    if (loadVistaraStateCallback) {
        loadVistaraStateCallback();
    }
}

// Takes the tasks up to the batch plus the first one above it in data order, the task to continue
// with. For batches 1, 2, 3, 3 and 4 and a limit of 2 it returns those of 1, 2 and the first 3.
std::vector<TaskRules::TaskPtr> TaskRules::SearchForTasksBatched(std::int32_t maxBatchId, const TasksInfoData& data) {
    std::vector<TaskPtr> result;
    bool aboveTaken = false;
    ForEachTask(data, [&](const GroupPtr&, const TaskPtr& task) {
        if (task->batch <= maxBatchId) {
            result.push_back(task);
        } else if (!aboveTaken) {
            aboveTaken = true;
            result.push_back(task);
        }
    });
    return result;
}

bool TaskRules::ContainsTaskStatus(const std::vector<TaskStatus>& statuses, const std::string& taskName) {
    // Compares the task name alone, so a status of the same name in another group or farm counts
    // as present.
    return std::any_of(statuses.begin(), statuses.end(), [&](const TaskStatus& s) { return s.task == taskName; });
}

std::vector<TaskStatus> TaskRules::RearrangeTaskStatusesByFarm(const std::vector<TaskStatus>& statuses,
                                                               const std::string& currentFarm) {
    std::vector<TaskStatus> result;
    result.reserve(statuses.size());
    // Two passes keep the order within each part and put the current farm's statuses last, where
    // CheatTaskBatchedChanged adds to and removes from the end.
    std::copy_if(statuses.begin(), statuses.end(), std::back_inserter(result),
                 [&](const TaskStatus& s) { return s.farm != currentFarm; });
    std::copy_if(statuses.begin(), statuses.end(), std::back_inserter(result),
                 [&](const TaskStatus& s) { return s.farm == currentFarm; });
    return result;
}

void TaskRules::CheatTaskBatchedChanged(std::int32_t maxBatchId, const TasksInfoData& data,
                                        const AddTaskCallback& addTaskCallback,
                                        const LoadStateCallback& loadVistaraStateCallback, bool isCheat) {
    Player* player = CurrentPlayer();
    if (!player) {
        return;
    }
    std::vector<TaskStatus> statuses = RearrangeTaskStatusesByFarm(player->GetAllTaskStatuses(), player->CurrentFarm());
    auto collected = SearchForTasksBatched(maxBatchId, data);
    if (collected.empty()) {
        return;
    }
    for (const TaskPtr& task : collected) {
        if (!ContainsTaskStatus(statuses, task->name)) {
            const auto group = task->taskGroup.lock();
            TaskStatus status(group ? group->name : task->groupName, task->name, task->batch, task->farm);
            // The added statuses are completed but not collected, unlike those CheatTaskChanged
            // builds.
            status.isAvailable = status.isCompleted = true;
            statuses.push_back(std::move(status));
        }
    }
    if (!statuses.empty()) {
        // The last status is taken off so the task to continue with is not already completed. With
        // tasks of batches 1, 2 and 3, a limit of 2 and no earlier statuses, three are added, the
        // third is removed, and the task of batch 3 goes to the callback.
        statuses.pop_back();
    }
    // Groups need not follow batch order, so the tasks are sorted to bring the highest batch to
    // the end. The sort is stable: among equal batches the last in data order is passed on.
    std::stable_sort(collected.begin(), collected.end(),
                     [](const TaskPtr& a, const TaskPtr& b) { return a->batch < b->batch; });
    player->CheatTasksChangeTo(statuses, isCheat);
    if (addTaskCallback) {
        addTaskCallback({collected.back()});
    }
    if (loadVistaraStateCallback) {
        loadVistaraStateCallback();
    }
}

} // namespace Corvella::Tillora
