#pragma once

// Paying for a farm task with rewarded videos instead of shovels: the remote data set "tasksCosts" names, per
// task, the videos needed by each difficulty group; the feature counts the videos watched per task (saved
// with the feature's state) and drops the count when the task completes. Main thread only.

#include "ads/IRewardedVideoAds.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/ConfiguredFeature.h"
#include "features/framework/product/FlowMessages.h"

#include "framework/common/IntProgress.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

struct RvTaskProgressState {
    std::optional<std::string> id;
    std::int32_t c = 0;
};
CORVELLA_JSON_FIELDS(RvTaskProgressState, id, c)

struct TasksRvCostFeatureState {
    std::optional<std::vector<RvTaskProgressState>> ts;
};
CORVELLA_JSON_FIELDS(TasksRvCostFeatureState, ts)

class TasksRvCostFeature : public Features::StatefulFeature<TasksRvCostConfig, TasksRvCostFeatureState> {
public:
    static constexpr const char* RvWatchedEvent = "task_rv_watched";
    // The ad placement of task videos.
    static constexpr const char* AdPlacement = "Task";

    // `diffGroup` answers the player's difficulty group; `ads` may be null (no video can be shown).
    TasksRvCostFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions* options,
                       std::shared_ptr<IRewardedVideoAds> ads, std::function<std::string()> diffGroup);
    ~TasksRvCostFeature() override;

    bool IsRvOptionAvailable(const std::string& taskId) const;
    IntProgress GetRvProgress(const std::string& taskId) const;
    // Counts one watched video; true when the task's videos are complete.
    bool UpdateRvWatched(const std::string& taskId);
    bool CanClaimCompletedTask(const std::string& taskId) const;
    bool CanShowVideoForTask(const std::string& taskName) const;

    const std::unordered_map<std::string, std::int32_t>& NeededCounts() const { return tasksRvTargetData_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<TasksRvCostConfig> config,
                                     CancellationToken cancellationToken) override;
    Task<> FetchWithStateAsync(std::shared_ptr<TasksRvCostFeatureState> state,
                               CancellationToken cancellationToken) override;
    std::shared_ptr<TasksRvCostFeatureState> GetSerializableState() override;

private:
    void OnTaskCompleted(const VistaraTaskCompletedMessage& message);
    std::optional<std::int32_t> Needed(const std::string& taskId) const;
    std::int32_t Watched(const std::string& taskId) const;

    std::shared_ptr<IRewardedVideoAds> ads_;
    std::function<std::string()> diffGroup_;
    std::unordered_map<std::string, std::int32_t> tasksRvTargetData_;
    std::unordered_map<std::string, std::int32_t> tasksRvProgressData_;
    std::shared_ptr<IMessenger> messenger_;
};

} // namespace Corvella::Tillora
