/*
 * Answers questions about a farm's tasks by walking its list in playerInfo_->taskStatusesByFarm,
 * so list order decides what counts as first or last. The marking methods share the writable
 * FindTaskStatus, which finds or creates the entry they then set. A call that rewrites statuses or
 * hands out a writable one takes a new version through TaskStatusesChanged, so a reader can tell
 * that data from an earlier version may be stale. Pointers into a list hold only until it grows or
 * is replaced.
 */
#include "player/profile/Player.h"

// The profile's task statuses, farm by farm: finding, adding and marking them, the views the game reads, and
// the cheats that rewrite them.

#include "player/profile/PlayerInfo.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// --- task statuses ---

namespace {

// Available and not yet done.
bool IsAvailable(const TaskStatus& status) noexcept {
    return status.isAvailable && !status.isCompleted;
}

// The next value of every profile's task-status version.
std::atomic<std::uint64_t> nextTaskStatusesVersion{0};

} // namespace

void Player::TaskStatusesChanged() noexcept {
    // The counter is shared by all profiles, so two Player objects do not arrive at the same
    // version. Relaxed order is enough because only the uniqueness of the number matters; it
    // publishes no other data.
    taskStatusesVersion_ = nextTaskStatusesVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::vector<TaskStatus>* Player::ListOf(const std::string& farm) {
    auto found = playerInfo_->taskStatusesByFarm.find(farm);
    return found == playerInfo_->taskStatusesByFarm.end() ? nullptr : &found->second;
}

const std::vector<TaskStatus>* Player::ListOf(const std::string& farm) const {
    auto found = playerInfo_->taskStatusesByFarm.find(farm);
    return found == playerInfo_->taskStatusesByFarm.end() ? nullptr : &found->second;
}

// Matches by task, and by group too unless the group is empty. On a miss with add set, a given
// farm gets the new entry stored in its list; without a farm the entry is written to detached,
// which the caller must keep alive while using the pointer. The batch is used only for a new
// entry.
TaskStatus* Player::FindTaskStatus(const std::string& group, const std::string& task, std::int32_t batch, bool add,
                                   const std::string& farm, TaskStatus& detached) {
    // Counts as a change even on a plain find, because the caller can write through the returned
    // pointer.
    TaskStatusesChanged();
    // Without a farm the current farm's list is searched (none while no farm is current); a farm other than
    // the current one is searched and stored in its own list.
    const std::string& listFarm = farm.empty() ? playerInfo_->currentFarm : farm;
    std::vector<TaskStatus>* list = ListOf(listFarm);
    if (list != nullptr) {
        for (TaskStatus& status : *list) {
            if (status.task == task && (group.empty() || status.group == group)) {
                return &status;
            }
        }
    }
    if (!add) {
        return nullptr;
    }
    if (farm.empty()) {
        detached = TaskStatus(group, task, batch, std::string(DEFAULT_FARM_ID));
        detached.isAvailable = true;
        return &detached;
    }
    TaskStatus created(group, task, batch, farm);
    created.isAvailable = true;
    if (list != nullptr) {
        // The first search may also have compared the group. This one goes by task alone, so the
        // list gains no second entry for a task: with group "a", task "t" stored, asking for group
        // "b", task "t" returns the "a" entry.
        for (TaskStatus& status : *list) {
            if (status.task == task) {
                return &status;
            }
        }
        list->push_back(std::move(created));
        return &list->back();
    }
    auto& added = playerInfo_->taskStatusesByFarm[farm];
    added.push_back(std::move(created));
    return &added.back();
}

const TaskStatus* Player::FindTaskStatus(const std::string& group, const std::string& task) const {
    if (const std::vector<TaskStatus>* list = ListOf(playerInfo_->currentFarm)) {
        for (const TaskStatus& status : *list) {
            if (status.task == task && (group.empty() || status.group == group)) {
                return &status;
            }
        }
    }
    return nullptr;
}

TaskStatus Player::AddTaskStatus(const std::string& group, const std::string& task, std::int32_t batch,
                                 const std::string& farm) {
    TaskStatus detached;
    TaskStatus* status = FindTaskStatus(group, task, batch, true, farm, detached);
    status->isAvailable = true;
    status->isCompleted = false;
    return *status;
}

TaskStatus Player::SetTaskDone(const std::string& group, const std::string& task, const std::string& farm) {
    TaskStatus detached;
    // The -1 becomes the batch only if the task has to be created; a stored entry keeps its own.
    TaskStatus* status = FindTaskStatus(group, task, -1, true, farm, detached);
    status->isAvailable = true;
    status->isCompleted = true;
    SetVarIntSafe("tasks", CompletedTasks() + 1);
    playerInfo_->lastTask = task;
    SetChanged();
    return *status;
}

// The empty farm passed below means the current one. If the task is not in that list, the flags
// are set on detached and show only in the returned copy.
TaskStatus Player::SetTaskCollected(const std::string& group, const std::string& task) {
    TaskStatus detached;
    TaskStatus* status = FindTaskStatus(group, task, -1, true, std::string(), detached);
    status->isCollected = true;
    status->isAvailable = true;
    status->isCompleted = true;
    SetChanged();
    return *status;
}

// Takes the last max available entries: it walks from the back, stops when it has enough, then
// reverses to restore list order. With a, b, c available and max 2 it returns b, c.
std::vector<TaskStatus> Player::GetAvailableTaskStatuses(const std::string& farm, std::int32_t max) const {
    std::vector<TaskStatus> result;
    const std::vector<TaskStatus>* list = ListOf(farm);
    if (list == nullptr)
        return result;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (IsAvailable(*it)) {
            result.push_back(*it);
            if (static_cast<std::int32_t>(result.size()) >= max)
                break;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

// This overload keeps the first max entries instead: a, b in the same case. An empty farm gives an
// empty result without a lookup.
std::vector<TaskStatus> Player::GetAvailableTaskStatuses(std::int32_t max, const std::string& farm) const {
    std::vector<TaskStatus> result;
    const std::vector<TaskStatus>* list = farm.empty() ? nullptr : ListOf(farm);
    if (list == nullptr)
        return result;
    for (const TaskStatus& status : *list) {
        if (IsAvailable(status)) {
            result.push_back(status);
            if (static_cast<std::int32_t>(result.size()) >= max)
                break;
        }
    }
    return result;
}

// Selects on isCompleted alone, so entries that are completed but not yet collected are included.
std::vector<TaskStatus> Player::GetCollectedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const std::vector<TaskStatus>* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted)
                result.push_back(status);
        }
    }
    return result;
}

// Finds the highest completed batch, starting from 0, but an entry that names the next farm in
// order sets the result to valueIfCompleted. Completed batches 2 and 5 give 5; if an entry of the
// next farm follows and valueIfCompleted is 99, the answer is 99.
std::int32_t Player::CalcMaxCompletedBatch(const std::string& farm, std::int32_t valueIfCompleted) const {
    std::vector<std::string> all = deps_.RegularFarms;
    all.insert(all.end(), deps_.SeasonalRooms.begin(), deps_.SeasonalRooms.end());
    std::optional<std::string> next;
    auto at = std::find(all.begin(), all.end(), farm);
    // A farm missing from the order is treated as coming before the first one. The last farm has
    // no next, so valueIfCompleted cannot apply to it.
    if (at == all.end()) {
        if (!all.empty())
            next = all.front();
    } else if (at + 1 != all.end()) {
        next = *(at + 1);
    }
    const std::vector<TaskStatus>* list = ListOf(farm);
    if (list == nullptr)
        return 0;
    std::int32_t result = 0;
    for (const TaskStatus& status : *list) {
        if (status.isCompleted && status.batch > result)
            result = status.batch;
        if (next && status.farm == *next)
            result = valueIfCompleted;
    }
    return result;
}

void Player::SetLastCompletedBatchIndex(std::int32_t batch) {
    playerInfo_->lastCompletedBatchIndex = batch;
    SetChanged();
}

// Takes the new version at the call, so writes made later through a kept reference take none.
// Without a list for the current farm the caller gets unstoredTasks_, emptied on each such call
// and kept apart from playerInfo_.
TaskStatusList& Player::GetAllTaskStatuses() {
    TaskStatusesChanged();
    if (TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        return *list;
    }
    unstoredTasks_.clear();
    return unstoredTasks_;
}

const TaskStatusList& Player::GetAllTaskStatuses() const {
    static const TaskStatusList none;
    const TaskStatusList* list = ListOf(playerInfo_->currentFarm);
    return list != nullptr ? *list : none;
}

// Last means nearest the end of the list, not the highest batch.
std::optional<TaskStatus> Player::GetLastCompletedTask() const {
    if (const TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->isCompleted)
                return *it;
        }
    }
    return std::nullopt;
}

bool Player::TryGetLastTaskFromSave(TaskStatus& status) const {
    std::optional<TaskStatus> last = GetLastCompletedTask();
    if (!last)
        return false;
    status = std::move(*last);
    return true;
}

std::set<std::int32_t> Player::GetAllTaskBatches() const {
    std::set<std::int32_t> batches;
    if (const TaskStatusList* list = ListOf(playerInfo_->currentFarm)) {
        for (const TaskStatus& status : *list) {
            if (status.farm == playerInfo_->currentFarm)
                batches.insert(status.batch);
        }
    }
    return batches;
}

TaskStatus* Player::LastTaskStatusForFarm(const std::string& farm) {
    TaskStatusesChanged();
    TaskStatusList* list = ListOf(farm);
    return list == nullptr || list->empty() ? nullptr : &list->back();
}

const TaskStatus* Player::LastTaskStatusForFarm(const std::string& farm) const {
    const TaskStatusList* list = ListOf(farm);
    return list == nullptr || list->empty() ? nullptr : &list->back();
}

bool Player::DidCompleteOrHasTasksForFarm(const std::string& farm) const {
    const TaskStatusList* list = ListOf(farm);
    return list != nullptr && !list->empty();
}

std::vector<TaskStatus> Player::GetNotCollectedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const TaskStatusList* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted && !status.isCollected)
                result.push_back(status);
        }
    }
    return result;
}

bool Player::IsFarmCompleted(const std::string& farm) const {
    return std::find(playerInfo_->farms.begin(), playerInfo_->farms.end(), farm) != playerInfo_->farms.end();
}

// Records the farm before calling the hook, so a hook that asks IsFarmCompleted gets true. A farm
// already listed is not added twice.
void Player::SetFarmCompleted(const std::string& farm) {
    if (!IsFarmCompleted(farm))
        playerInfo_->farms.push_back(farm);
    SetChanged();
    if (deps_.FarmCompleted)
        deps_.FarmCompleted(farm);
}

std::vector<TaskStatus> Player::GetCompletedTaskStatuses(const std::string& farm) const {
    std::vector<TaskStatus> result;
    if (const std::vector<TaskStatus>* list = ListOf(farm)) {
        for (const TaskStatus& status : *list) {
            if (status.isCompleted)
                result.push_back(status);
        }
    }
    return result;
}

// For a completed farm the location with the highest order wins, the first one on a tie.
// Otherwise, or when the hook is absent or gives no locations, the completed task with the highest
// batch supplies its group: batches 2, 5, 5 pick the first 5. With no completed task the result is
// empty.
std::string Player::GetCurrentTaskCategoryForFarm(const std::string& farm) const {
    if (IsFarmCompleted(farm) && deps_.FarmLocations) {
        const std::vector<FarmLocation> locations = deps_.FarmLocations(farm);
        if (!locations.empty()) {
            const FarmLocation* highest = &locations.front();
            for (const FarmLocation& location : locations) {
                if (location.order > highest->order)
                    highest = &location;
            }
            if (deps_.Logger) {
                deps_.Logger->LogInformation("{Farm} is complete. Last current location is {Location}", farm,
                                             highest->id);
            }
            return highest->id;
        }
    }
    std::vector<TaskStatus> completed = GetCompletedTaskStatuses(farm);
    if (completed.empty())
        return {};
    const auto highest = std::max_element(completed.begin(), completed.end(),
                                          [](const TaskStatus& a, const TaskStatus& b) { return a.batch < b.batch; });
    return highest->group;
}

// Replaces the current farm's list with one entry per given status, in the given order; stored
// entries not named there are dropped. A match by FullName keeps its completed and collected flags
// unless complete is set, while an unmatched status gets all three flags.
void Player::CheatTasksChangeTo(const std::vector<TaskStatus>& statuses, bool complete) {
    const std::string farm = playerInfo_->currentFarm;
    const std::vector<TaskStatus>* current = ListOf(farm);
    TaskStatusList replaced;
    replaced.reserve(statuses.size());
    for (const TaskStatus& wanted : statuses) {
        const TaskStatus* found = nullptr;
        if (current != nullptr) {
            for (const TaskStatus& status : *current) {
                if (status.FullName == wanted.FullName) {
                    found = &status;
                    break;
                }
            }
        }
        if (found != nullptr) {
            TaskStatus status(found->group, found->task, found->batch, found->farm);
            status.isAvailable = true;
            status.isCompleted = complete || found->isCompleted;
            status.isCollected = complete || found->isCollected;
            replaced.push_back(std::move(status));
        } else {
            TaskStatus status(wanted.group, wanted.task, wanted.batch, wanted.farm);
            status.isAvailable = status.isCompleted = status.isCollected = true;
            replaced.push_back(std::move(status));
        }
    }
    for (const TaskStatus& wanted : statuses) {
        // Tasks already in vistara keep their state. A new one takes it from the given status, not
        // from the rebuilt entry.
        if (playerInfo_->vistara.find(wanted.task) == playerInfo_->vistara.end()) {
            StateData state;
            state.objId = wanted.task;
            state.stateId = wanted.isCompleted ? 1 : 0;
            AddVistaraSafe(state);
        }
    }
    // Comes last because current, and statuses if the caller passed the live list, refer to the
    // old entries until here.
    playerInfo_->taskStatusesByFarm[farm] = std::move(replaced);
    TaskStatusesChanged();
    SetChanged();
}

void Player::TurnOffAllTasks() {
    std::vector<TaskStatus>* list = ListOf(playerInfo_->currentFarm);
    // Returns before the tutorials are cleared too, so without tasks nothing changes.
    if (list == nullptr || list->empty())
        return;
    TaskStatusesChanged();
    for (TaskStatus& status : *list) {
        status.isAvailable = false;
        status.isCompleted = false;
    }
    player2_->Tutorials().Clear();
}

// Works out the current farm's entries outside the given groups and changes nothing; empty groups
// keep them all.
std::vector<TaskStatus> Player::CheatForwardTasksGroupTo(const std::vector<std::string>& groups) const {
    std::vector<TaskStatus> others;
    if (const std::vector<TaskStatus>* list = ListOf(playerInfo_->currentFarm)) {
        for (const TaskStatus& status : *list) {
            if (std::find(groups.begin(), groups.end(), status.group) == groups.end())
                others.push_back(status);
        }
    }
    return others;
}

} // namespace Corvella::Tillora
