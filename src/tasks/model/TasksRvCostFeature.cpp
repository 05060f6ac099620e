/*
 * Tracks how many rewarded videos a player has watched towards each task's target. Targets come
 * from the configuration for the player's difficulty group, and watched counts come from the saved
 * state; both are keyed by task id and joined in GetRvProgress. UpdateRvWatched adds a video,
 * marks the state dirty and reports whether the target is met. A task completed message removes
 * the task's count.
 */
#include "tasks/model/TasksRvCostFeature.h"

#include "analytics/AnalyticsEventBuilder.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

TasksRvCostFeature::TasksRvCostFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions* options, std::shared_ptr<IRewardedVideoAds> ads,
                                       std::function<std::string()> diffGroup)
    : StatefulFeature(std::move(context), options, -1), ads_(std::move(ads)), diffGroup_(std::move(diffGroup)) {
    // May be null; the feature then works without hearing of completed tasks, and their counts
    // stay.
    messenger_ = Messenger();
    if (messenger_) {
        MessengerExtensions::Register<VistaraTaskCompletedMessage>(
            *messenger_, *this, [](TasksRvCostFeature& feature, VistaraTaskCompletedMessage& message) {
                feature.OnTaskCompleted(message);
            });
    }
}

// The registered handler refers to this object, so it must be removed before the object goes.
TasksRvCostFeature::~TasksRvCostFeature() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

Task<> TasksRvCostFeature::InitializeWithConfigAsync(std::shared_ptr<TasksRvCostConfig> config, CancellationToken) {
    // Each configuration brings the needed counts anew (watched counts stay).
    tasksRvTargetData_.clear();
    if (config && config->tc) {
        // The group is read once per configuration, so a change of group takes effect only with
        // the next one. A group other than A, B or C leaves the targets empty and no task has a
        // video option.
        const std::string group = diffGroup_ ? diffGroup_() : std::string();
        for (const TaskRvCostDto& entry : *config->tc) {
            std::int32_t needed = 0;
            if (group == "A") {
                needed = entry.RvTargetA();
            } else if (group == "B") {
                needed = entry.RvTargetB();
            } else if (group == "C") {
                needed = entry.RvTargetC();
            } else {
                continue;
            }
            // The first entry wins when an id is repeated, as emplace does not overwrite.
            tasksRvTargetData_.emplace(entry.id.value_or(std::string()), needed);
        }
    }
    return Task<>::CompletedTask();
}

Task<> TasksRvCostFeature::FetchWithStateAsync(std::shared_ptr<TasksRvCostFeatureState> state, CancellationToken) {
    tasksRvProgressData_.clear();
    if (state && state->ts) {
        for (const RvTaskProgressState& entry : *state->ts) {
            // Here the last entry wins when an id is repeated.
            tasksRvProgressData_[entry.id.value_or(std::string())] = entry.c;
        }
    }
    return Task<>::CompletedTask();
}

std::shared_ptr<TasksRvCostFeatureState> TasksRvCostFeature::GetSerializableState() {
    if (tasksRvProgressData_.empty()) {
        // With no counts there is no state object at all, rather than one with an empty list.
        return nullptr;
    }
    auto state = std::make_shared<TasksRvCostFeatureState>();
    auto& entries = state->ts.emplace();
    for (const auto& [id, count] : tasksRvProgressData_) {
        entries.push_back(RvTaskProgressState{id, count});
    }
    // Sorted by id so that equal counts give the same list whatever order the map yields.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return state;
}

// Empty means the task has no target, which differs from a target of 0: IsRvOptionAvailable
// refuses both, but GetRvProgress reports the watched count only for the latter.
std::optional<std::int32_t> TasksRvCostFeature::Needed(const std::string& taskId) const {
    const auto found = tasksRvTargetData_.find(taskId);
    return found == tasksRvTargetData_.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

std::int32_t TasksRvCostFeature::Watched(const std::string& taskId) const {
    const auto found = tasksRvProgressData_.find(taskId);
    return found == tasksRvProgressData_.end() ? 0 : found->second;
}

bool TasksRvCostFeature::IsRvOptionAvailable(const std::string& taskId) const {
    const auto needed = Needed(taskId);
    return IsInitializedAndEnabled() && needed && *needed > 0;
}

IntProgress TasksRvCostFeature::GetRvProgress(const std::string& taskId) const {
    const auto needed = Needed(taskId);
    if (!IsInitializedAndEnabled() || !needed) {
        return IntProgress(0, 0);
    }
    return IntProgress(Watched(taskId), *needed);
}

bool TasksRvCostFeature::UpdateRvWatched(const std::string& taskId) {
    if (!IsInitializedAndEnabled() || !IsRvOptionAvailable(taskId)) {
        return false;
    }
    // A task without a count starts at 0 here. The count stops at INT32_MAX instead of
    // overflowing.
    std::int32_t& watched = tasksRvProgressData_[taskId];
    if (watched < INT32_MAX) {
        ++watched;
    }
    SetChangedAndDirty();
    // Read after the increment, so it includes this video: with 2 of 3 watched before the call,
    // the progress is built from 3 and 3.
    const IntProgress progress = GetRvProgress(taskId);
    if (const auto analytics = Analytics()) {
        Analytics::AnalyticsEventBuilder(*analytics, RvWatchedEvent)
            .AddParameter("task_id", taskId)
            .AddParameter("goal", progress.MaxValue())
            .AddParameter("step", progress.Value())
            .Send();
    }
    return progress.Normalized() >= 1.0f;
}

bool TasksRvCostFeature::CanClaimCompletedTask(const std::string& taskId) const {
    return IsInitializedAndEnabled() && GetRvProgress(taskId).Normalized() >= 1.0f;
}

bool TasksRvCostFeature::CanShowVideoForTask(const std::string& taskName) const {
    if (!ads_ || !ads_->CanShowRewardedVideo(AdPlacement)) {
        return false;
    }
    // A task without a video target needs no count of remaining videos, so the ad check above is
    // enough.
    if (!IsRvOptionAvailable(taskName)) {
        return true;
    }
    if (CanClaimCompletedTask(taskName)) {
        return true;
    }
    // Taken in 64 bits so that the subtraction cannot overflow. With 5 needed and 2 watched, 3 are
    // left: 4 ads before the cap give true, 3 give false.
    const std::int64_t stillNeeded =
        static_cast<std::int64_t>(Needed(taskName).value_or(0)) - static_cast<std::int64_t>(Watched(taskName));
    return stillNeeded < static_cast<std::int64_t>(ads_->GetAdsLeftUntilCap(AdPlacement));
}

void TasksRvCostFeature::OnTaskCompleted(const VistaraTaskCompletedMessage& message) {
    // The message's task must be the id used for counting. The target stays, so the task would
    // count from 0 again; the state is marked dirty only when a count was removed.
    if (tasksRvProgressData_.erase(message.Task()) > 0) {
        SetChangedAndDirty();
    }
}

} // namespace Corvella::Tillora
