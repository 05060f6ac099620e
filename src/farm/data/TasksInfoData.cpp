/*
 * Indexes a farm's groups and tasks in one pass and answers lookups by group, task and batch from
 * the result. Init has to run first: until then its maps are unset and the const lookups over them
 * give null, an empty list or 0, while GetTaskInfoAndGroup first lets the late indexing callback
 * fill them. The maps share their group and task objects with `groups`, so a price written to an
 * option during indexing is seen through every lookup. The batch scripts are a separate table that
 * Init leaves alone.
 */
#include "farm/data/TasksInfoData.h"

#include "tasks/model/TasksCostExtensions.h"
#include "tasks/model/TasksUtility.h"

namespace Corvella::Tillora {

void TasksInfoData::Init(const TasksUtility* costs, const Report& report) {
    wasInitialized_ = true;
    // Each emplace replaces the earlier map, so a second call rebuilds the indexes from the
    // current groups instead of adding to old entries.
    auto& groupMap = taskGroupMap.emplace();
    auto& batchMap = batches.emplace();
    auto& mapper = taskInfoMapper.emplace();
    const bool withCosts = costs != nullptr && costs->HasTaskCostsData();
    // A repeated location or task leaves the data as well as the indexes, so that every count over the groups
    // and their tasks sees each name once.
    std::vector<GroupPtr> kept;
    kept.reserve(groups.size());
    for (const GroupPtr& group : groups) {
        if (!group) {
            continue;
        }
        // The test comes before anything of the group is stored: mapper[group->name] below would
        // otherwise return the first group's task map, and the tasks of both would mix.
        if (groupMap.contains(group->name) || mapper.contains(group->name)) {
            if (report) {
                report("[TASKS DATA ERROR] Location " + group->name + " is defined twice, the first one is kept");
            }
            continue;
        }
        kept.push_back(group);
        auto& taskMap = mapper[group->name];
        std::vector<TaskPtr> keptTasks;
        keptTasks.reserve(group->tasks.size());
        for (const TaskPtr& task : group->tasks) {
            if (!task) {
                continue;
            }
            // emplace leaves an existing entry untouched and reports whether the name was new, so
            // a repeated task reaches neither the batch lists nor the pricing.
            if (!taskMap.emplace(task->name, task).second) {
                if (report) {
                    report("[TASKS DATA ERROR] Task " + task->name + " is defined twice in " + group->name +
                           ", the first one is kept");
                }
                continue;
            }
            keptTasks.push_back(task);
            batchMap[task->batch].push_back(task);
            if (!withCosts || task->choicesList.empty()) {
                continue;
            }
            // A row without option values for every group prices nothing: its options are placed by their
            // position in the slot, as for a task the table lacks.
            const TasksCostOverrideData* row = costs->FindTaskCosts(task.get());
            const bool rowHasValues = row != nullptr && TasksCostExtensions::HasOptionValues(*row);
            for (auto& slot : task->choicesList) {
                std::int32_t counter = 1;
                for (ChoiceInfo& option : slot) {
                    std::int32_t initial = 0;
                    std::int32_t rechoice = 0;
                    bool rewarded = false;
                    bool onlyRv = false;
                    std::int32_t ordinal = 0;
                    // The results go to locals first, so an option that gets no price here keeps
                    // its own costs and payment flags and only its ordinal changes.
                    if (costs->ChoiceCost(task.get(), option, initial, rechoice, rewarded, onlyRv, ordinal) &&
                        rowHasValues) {
                        option.initialCoinCost = initial;
                        option.changeCoinCost = rechoice;
                        option.changeCoinCostFromConfig = rechoice;
                        option.isAdsRewarded = rewarded;
                        option.isOnlyRv = onlyRv;
                        option.ordinal = ordinal;
                    } else {
                        // The counter also advances past priced options, so it is the 1-based
                        // position: if only the third option of a slot has no price, it gets 3.
                        option.ordinal = counter;
                    }
                    ++counter;
                }
            }
        }
        group->tasks = std::move(keptTasks);
        groupMap.emplace(group->name, group);
    }
    // The lists are swapped in only after their loops, because those loops iterate over the lists
    // being replaced.
    groups = std::move(kept);
}

TasksInfoData::GroupPtr TasksInfoData::GetTaskGroup(const std::string& groupName) const {
    if (!taskGroupMap) {
        return nullptr;
    }
    const auto found = taskGroupMap->find(groupName);
    return found == taskGroupMap->end() ? nullptr : found->second;
}

bool TasksInfoData::GetTaskInfoAndGroup(const std::string& groupName, const std::string& taskName, GroupPtr& taskGroup,
                                        TaskPtr& taskInfo) {
    taskGroup = nullptr;
    taskInfo = nullptr;
    if (!taskInfoMapper || !taskGroupMap) {
        if (logger_) {
            logger_->LogError("GetTaskInfoAndGroup called too early");
        }
        // The callback may leave the maps unset, hence the second test; the iterators are taken
        // only afterwards because indexing replaces the maps.
        if (lateIndexing_) {
            lateIndexing_(*this);
        }
        if (!taskInfoMapper || !taskGroupMap) {
            return false;
        }
    }
    const auto group = taskGroupMap->find(groupName);
    const auto tasks = taskInfoMapper->find(groupName);
    if (group == taskGroupMap->end() || tasks == taskInfoMapper->end()) {
        return false;
    }
    // Set before the task is looked up: for a known group with an unknown task the result is
    // false, yet taskGroup is filled.
    taskGroup = group->second;
    const auto task = tasks->second.find(taskName);
    if (task == tasks->second.end()) {
        return false;
    }
    taskInfo = task->second;
    return true;
}

// True means that the id has an entry; the script reference itself is not examined.
bool TasksInfoData::TryGetBatchScript(std::int32_t id, Story::StoryScriptRef& textAsset) const {
    textAsset = nullptr;
    if (!batchScriptDictionary) {
        return false;
    }
    const auto found = batchScriptDictionary->find(id);
    if (found == batchScriptDictionary->end()) {
        return false;
    }
    textAsset = found->second;
    return true;
}

std::vector<TasksInfoData::TaskPtr> TasksInfoData::GetBatch(std::int32_t batch) const {
    if (!batches) {
        return {};
    }
    const auto found = batches->find(batch);
    return found == batches->end() ? std::vector<TaskPtr>{} : found->second;
}

std::optional<std::vector<std::int32_t>> TasksInfoData::GetAllBatchIdsSorted() {
    if (!batches) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(batches->size());
    for (const auto& [id, tasks] : *batches) {
        ids.push_back(id);
    }
    // The ordered map already yields the ids ascending, so no sort is needed. Before Init the
    // early return leaves batchIndices as it was.
    batchIndices = ids;
    return ids;
}

std::int32_t TasksInfoData::GetNextBatch(std::int32_t afterThisOne) const {
    if (!batches) {
        return 0;
    }
    // upper_bound is strictly greater and the given id need not exist: with batches 1, 3 and 7,
    // both 3 and 4 lead to 7, and 7 leads to 0.
    const auto next = batches->upper_bound(afterThisOne);
    return next == batches->end() ? 0 : next->first;
}

} // namespace Corvella::Tillora
