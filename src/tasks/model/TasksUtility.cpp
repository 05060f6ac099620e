/*
 * Prices a task in shovels and a choice option in coins for the player's difficulty group.
 * InitTaskCostsData turns the flat cost table into an index by farm, location and task; ShovelCost
 * and ChoiceCost look the task up there and fall back to the values the task or choice carries
 * itself. Player group and game mode are asked of the services at each call, so a price follows a
 * change of player without a new index. The last two methods work without the index: one decides
 * whether choice prices are halved, the other does the sum.
 */
#include "tasks/model/TasksUtility.h"

#include "tasks/model/TasksCostExtensions.h"

#include <cmath>

namespace Corvella::Tillora {

TasksUtility::TasksUtility(TasksUtilityServices services) : services_(std::move(services)) {}

void TasksUtility::InitTaskCostsData(const TasksCostConfig* taskCostsOverride) {
    if (taskCostsOverride == nullptr || !taskCostsOverride->costs) {
        return;
    }
    // The new index is filled aside and moved in at the end, so rows of the former table do not
    // survive a reload.
    TaskCostsData index;
    for (const TasksCostOverrideData& row : *taskCostsOverride->costs) {
        // A row with a missing name is still filed, under the empty string for that level.
        const std::string farm = row.f.value_or(std::string());
        const std::string location = row.l.value_or(std::string());
        const std::string task = row.t.value_or(std::string());
        TaskCostsFarmData& farmData = index.farms[farm];
        farmData.farmName = farm;
        TaskCostsLocationData& locationData = farmData.locations[location];
        locationData.locationsName = location;
        if (!locationData.tasks.emplace(task, TaskCostsTaskData{row}).second && services_.Logger) {
            services_.Logger->LogError("[VISTARA MASTER CONFIG ERROR] There is a duplicated TaskCostsTaskData {Task}",
                                       farm + "." + location + "." + task);
        }
    }
    taskCostsData_ = std::move(index);
}

const TasksCostOverrideData* TasksUtility::FindTaskCosts(const TaskInfo* task) const {
    if (task == nullptr || !taskCostsData_) {
        return nullptr;
    }
    return taskCostsData_->Find(task->farm, task->groupName, task->name);
}

std::optional<std::string> TasksUtility::PlayerGroup() const {
    return services_.PlayerDiffGroup ? services_.PlayerDiffGroup() : std::nullopt;
}

Audio::GameMode TasksUtility::CurrentGameMode() const {
    const auto manager = services_.GameManager ? services_.GameManager() : nullptr;
    return manager ? manager->CurrentGameMode() : Audio::GameMode::None;
}

std::int32_t TasksUtility::ShovelCost(const TaskInfo* task) const {
    const std::optional<std::string> group = PlayerGroup();
    // The pointer refers to the local optional, which outlives the call; null tells the overload
    // there is no player.
    return ShovelCost(task, group ? &*group : nullptr);
}

std::int32_t TasksUtility::ShovelCost(const TaskInfo* task, const std::string* playerGroup) const {
    std::int32_t price = task != nullptr ? task->shovels : 0;
    const TaskCostsLocationData* location = nullptr;
    if (task != nullptr && playerGroup != nullptr && taskCostsData_) {
        if (const auto farm = taskCostsData_->farms.find(task->farm); farm != taskCostsData_->farms.end()) {
            if (const auto at = farm->second.locations.find(task->groupName); at != farm->second.locations.end()) {
                location = &at->second;
            }
        }
    }
    if (location != nullptr) {
        bool found = false;
        if (const auto row = location->tasks.find(task->name); row != location->tasks.end()) {
            const auto& p = row->second.costData.p;
            // An unknown group gets column 3, which the next check refuses, so the task's own
            // price stays. A row with fewer prices than the column needs is treated alike.
            const std::size_t column = *playerGroup == "A" ? 0 : *playerGroup == "B" ? 1 : *playerGroup == "C" ? 2 : 3;
            if (column < 3 && p && column < p->size()) {
                price = (*p)[column];
                found = true;
            }
        }
        // Once the location is indexed, the price is at least 1, whether it came from the table or
        // from the task. With p = {5, 0, 7} and group "B" the price read is 0, and 1 is returned.
        if (price < 1) {
            if (services_.Logger) {
                services_.Logger->LogError("ShovelCost : cost is 0");
            }
            price = 1;
        }
        if (services_.InEditor && !found && services_.Logger) {
            services_.Logger->LogWarning("ShovelCost : cost not found for {Task}",
                                         task->farm + "/" + task->groupName + "/" + task->name);
        }
        return price;
    }
    // Reached without a player group or an indexed location. Here a price below 1 is raised in a
    // seasonal room and returned as it is in other modes.
    if (CurrentGameMode() == Audio::GameMode::SeasonRoom && price < 1) {
        if (services_.Logger) {
            services_.Logger->LogError("ShovelCost : cost is 0");
        }
        return 1;
    }
    return price;
}

bool TasksUtility::ChoiceCost(const TaskInfo* task, const ChoiceInfo& choice, std::int32_t& initial,
                              std::int32_t& rechoice, bool& rewarded, bool& onlyRv, std::int32_t& ordinal) const {
    // The outputs are filled before the early returns, so a caller may use them even when the
    // answer is false.
    initial = choice.initialCoinCost;
    rechoice = choice.changeCoinCost;
    rewarded = choice.isAdsRewarded;
    onlyRv = choice.isOnlyRv;
    ordinal = choice.ordinal;
    const std::optional<std::string> group = PlayerGroup();
    if (!group) {
        return false;
    }
    const TasksCostOverrideData* row = FindTaskCosts(task);
    if (row == nullptr) {
        return false;
    }
    initial = TasksCostExtensions::ChoiceCost(*row, *group, choice.choiceID, choice.initialCoinCost);
    rechoice = TasksCostExtensions::ReChoiceCost(*row, *group, choice.choiceID, choice.changeCoinCost);
    rewarded = TasksCostExtensions::IsRewarded(*row, *group, choice.choiceID, choice.isAdsRewarded);
    onlyRv = TasksCostExtensions::IsRvOnly(*row, *group, choice.choiceID, choice.isOnlyRv);
    ordinal = TasksCostExtensions::GetOrdinal(*row, *group, choice.choiceID, choice.ordinal);
    return true;
}

bool TasksUtility::IsNeedToRecalculateChoiceCost() const {
    const auto manager = services_.GameManager ? services_.GameManager() : nullptr;
    if (!manager || manager->CurrentGameMode() != Audio::GameMode::SeasonRoom || !services_.Segments) {
        return false;
    }
    const auto query = services_.Segments->Query();
    if (!query) {
        return false;
    }
    // The order from 73 down matters: the first segment found decides, so a player in both 72 and
    // 71 gets false.
    for (const std::int32_t id : {73, 72, 71}) {
        if (query->Contains(id)) {
            return id == 71;
        }
    }
    return false;
}

std::int32_t TasksUtility::GetRecalculatedCost(std::int32_t cost) {
    // A cost of 90 gives 4.5 tens, raised to 5, so 50; a cost of 100 gives exactly 5 and also 50.
    const float tenths = static_cast<float>(cost) * 0.5f / 10.0f;
    return static_cast<std::int32_t>(std::ceil(tenths)) * 10;
}

} // namespace Corvella::Tillora
