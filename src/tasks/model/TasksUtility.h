#pragma once

// The task prices: the index of the remote task cost table, the shovel price of a task and the prices,
// payment modes and position of a choice option for the player's difficulty group, and the halving of choice
// prices in a seasonal room. One object the game owns holds the index for the process (tests make their
// own); the task rules add their operations beside it. Main thread only.

#include "tasks/model/ChoiceInfo.h"
#include "tasks/model/TaskCostsData.h"
#include "tasks/model/TaskInfo.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/segments/ISegmentQuery.h"
#include "ui/audio/IGameManager.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct TasksUtilityServices {
    std::shared_ptr<Logging::ILogger> Logger;
    // The current player's difficulty group ("A", "B" or "C"); none (or an empty function) without a player.
    std::function<std::optional<std::string>()> PlayerDiffGroup;
    // The game manager; null (or an empty function) while there is none.
    std::function<std::shared_ptr<Audio::IGameManager>()> GameManager;
    // The player's segments; null without segments.
    std::shared_ptr<Segments::ISegmentQueryable> Segments;
    // Running inside the content editor: a price the table lacks is also warned about.
    bool InEditor = false;
};

class TasksUtility {
public:
    explicit TasksUtility(TasksUtilityServices services);

    const TasksUtilityServices& Services() const { return services_; }

    // Indexes a loaded cost table, replacing the index; an absent table or `costs` keeps the index as it is.
    // A row whose location already holds its task is logged and skipped (the first row stays).
    void InitTaskCostsData(const TasksCostConfig* taskCostsOverride);
    bool HasTaskCostsData() const { return taskCostsData_.has_value(); }
    const TaskCostsData* CostsData() const { return taskCostsData_ ? &*taskCostsData_ : nullptr; }
    // The table's row of the task; null without index, task or row.
    const TasksCostOverrideData* FindTaskCosts(const TaskInfo* task) const;

    // The shovel price for the current player, or for a player of the given group (null: no player).
    std::int32_t ShovelCost(const TaskInfo* task) const;
    std::int32_t ShovelCost(const TaskInfo* task, const std::string* playerGroup) const;

    // The option's values with the table applied for the current player's group; true when the table holds
    // the task. Every output starts as the option's own value.
    bool ChoiceCost(const TaskInfo* task, const ChoiceInfo& choice, std::int32_t& initial, std::int32_t& rechoice,
                    bool& rewarded, bool& onlyRv, std::int32_t& ordinal) const;

    // In a seasonal room, for a player whose highest segment among 71, 72 and 73 is 71.
    bool IsNeedToRecalculateChoiceCost() const;
    // Half the price, raised to a multiple of 10.
    static std::int32_t GetRecalculatedCost(std::int32_t cost);

private:
    Audio::GameMode CurrentGameMode() const;
    std::optional<std::string> PlayerGroup() const;

    TasksUtilityServices services_;
    std::optional<TaskCostsData> taskCostsData_;
};

} // namespace Corvella::Tillora
