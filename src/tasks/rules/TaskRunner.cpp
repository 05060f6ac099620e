// Running a bought task.

#include "tasks/model/TasksUtility.h"
#include "tasks/rules/TaskRules.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/NullAnalyticsProvider.h"

namespace Corvella::Tillora {

// Reports the start of the task, records it as done, reports batch and location changes, and then
// returns the result of RunTaskScripts. A null task or a missing player ends the call before an
// event is sent or the player is touched.
bool TaskRules::RunTask(const TaskPtr& taskInfo, std::shared_ptr<ICompletionAware> ica, const std::string& sender) {
    if (!taskInfo) {
        Error("Empty task info was sent!");
        return false;
    }
    Player* player = CurrentPlayer();
    if (!player) {
        return false;
    }
    // Without a cost service the price is 0, and the event still carries it.
    const std::int32_t price = services_.Costs ? services_.Costs->ShovelCost(taskInfo.get()) : 0;
    const bool seasonal = GameMode() == Audio::GameMode::SeasonRoom;
    const auto group = taskInfo->taskGroup.lock();
    Analytics::NullAnalyticsProvider noAnalytics;
    Analytics::IAnalyticsProvider& provider = services_.Analytics ? *services_.Analytics : noAnalytics;
    auto event = [&](const char* name) { return Analytics::AnalyticsExtensions::GetEventBuilder(provider, name); };
    {
        auto started = event("task_started");
        started.AddParameter("task_info", taskInfo->name)
            .AddParameter("task_ordinal", taskInfo->orderNumber)
            .AddParameter("location", group ? group->name : std::string())
            .AddParameter("shovels_cost", price)
            .AddParameter("sender", sender);
        // The parameter exists only in the season room; with no farm source set it is passed as an
        // empty optional.
        if (seasonal) {
            started.AddParameter("seasonal_name", services_.SeasonalRoomFarm ? services_.SeasonalRoomFarm()
                                                                             : std::optional<std::string>());
        }
        started.Send();
    }
    player->SetChanged();
    if (group) {
        if (const TaskStatus* last = player->LastTaskStatus()) {
            // Copied before SetTaskDone, so the comparison and the batch_ended event use the
            // values from before this task whatever that call does to the player's record.
            const TaskStatus previous = *last;
            player->SetTaskDone(group->name, taskInfo->name, std::string());
            // With a previous batch 3 and a task of batch 4, batch_started carries 4 and
            // batch_ended carries 3 with the previous group. Equal batches send neither.
            if (previous.batch != taskInfo->batch) {
                event("batch_started")
                    .AddParameter("batch_id", taskInfo->batch)
                    .AddParameter("location", taskInfo->groupName)
                    .Send();
                event("batch_ended")
                    .AddParameter("batch_id", previous.batch)
                    .AddParameter("location", previous.group)
                    .Send();
            }
            if (!seasonal) {
                // Counted after SetTaskDone. In a group of 5 tasks a count of 1 sends
                // location_started, 5 sends location_ended, and 2 to 4 send nothing.
                const std::int32_t count = GetCompletedTasksCountInLocation(taskInfo.get());
                if (count == 1) {
                    event("location_started").AddParameter("location", group->name).Send();
                } else if (count == static_cast<std::int32_t>(group->tasks.size())) {
                    event("location_ended").AddParameter("location", taskInfo->groupName).Send();
                }
            }
        }
    }
    return RunTaskScripts(taskInfo, std::move(ica));
}

bool TaskRules::RunTaskScripts(const TaskPtr& taskInfo, std::shared_ptr<ICompletionAware> ica) {
    if (!taskInfo) {
        Error("Empty task info was sent!");
        return false;
    }
    const auto group = taskInfo->taskGroup.lock();
    // The order of the pushes is the order handed to the story runner: group pre, task pre, task
    // post, group post. Scripts that are not set are left out, so the list can be empty.
    std::vector<Story::StoryScriptRef> scripts;
    if (group && group->taskPreScript) {
        scripts.push_back(group->taskPreScript);
    }
    if (taskInfo->preScript) {
        scripts.push_back(taskInfo->preScript);
    }
    if (taskInfo->postScript) {
        scripts.push_back(taskInfo->postScript);
    }
    std::string name = taskInfo->name;
    if (group) {
        if (group->taskPostScript) {
            scripts.push_back(group->taskPostScript);
        }
        // Group "Garden" and task "Fence" give "Garden.Fence"; a task without a live group keeps
        // its bare name.
        name = group->name + "." + taskInfo->name;
    }
    // Checked once the name is complete, so the error can tell which task could not run.
    if (!services_.Novel) {
        Error("No story runner for the task " + name);
        return false;
    }
    services_.Novel->RunScripts(name, std::move(ica), scripts);
    return true;
}

} // namespace Corvella::Tillora
