#pragma once

// Turns a farm's location assets and task assets into its task data (TasksInfoData): one task group per
// location with its tasks and their choice options, and the batch scripts of the farm's tutorials. Every
// defect of the authored data is reported ("tasks_error" and the log) and the conversion goes on.
//
// The module also keeps the location data that loaded location scene objects carry (UpdateTasksInfoDataLocation):
// such an entry replaces the location of the same id and the same farm at the next conversion. One module
// lives for the game (tests make their own). Main thread only.

#include "farm/data/LocationData_SO.h"
#include "farm/data/TasksInfoData.h"

#include "tasks/model/TaskData_SO.h"

#include "analytics/IAnalyticsProvider.h"
#include "puzzle/plugins/IVistaraSwitchController.h"
#include "story/tutorials/TutorialDataHolder.h"
#include "ui/audio/IGameManager.h"

#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct TaskConversionServices {
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
    // The creation time of the data (local time); the machine's clock when null.
    std::shared_ptr<IClock> Clock;
    // The game manager and the farm switch controller; null (or an empty function) while there is none.
    std::function<std::shared_ptr<Audio::IGameManager>()> GameManager;
    std::function<std::shared_ptr<IVistaraSwitchController>()> SwitchController;
};

class TaskConversionModule {
public:
    static constexpr const char* TasksErrorEvent = "tasks_error";

    explicit TaskConversionModule(TaskConversionServices services);

    // Never fails. The data it returns looks up too early through the late indexing set here.
    std::shared_ptr<TasksInfoData>
    ConvertToTaskGroupCollection(const Story::TutorialDataHolder* tutorialDataHolder,
                                 const std::vector<LocationDataPtr>& locationData,
                                 const std::vector<std::shared_ptr<const TaskData_SO>>& tasksData);

    // Records the location data a loaded location scene object carries, for the next conversion; returns none.
    // While `currentData` has groups, fewer than the location's order number, it records nothing and returns
    // `currentData`.
    std::shared_ptr<TasksInfoData> UpdateTasksInfoDataLocation(std::shared_ptr<TasksInfoData> currentData,
                                                               LocationDataPtr locationData);

    // Reports a data defect: "tasks_error" {tasks_error_msg, seasonal_name in a seasonal room}, then the log.
    void LogErrorMessage(const std::string& errorMessage) const;

    // How data looked up before it was indexed gets indexed (the task rules set it).
    void SetLateIndexing(TasksInfoData::LateIndexing lateIndexing) { lateIndexing_ = std::move(lateIndexing); }

    const std::vector<LocationDataPtr>& LocationOverrides() const { return locationsDataList_; }

private:
    std::string CreatedAtText() const;

    TaskConversionServices services_;
    std::vector<LocationDataPtr> locationsDataList_;
    TasksInfoData::LateIndexing lateIndexing_;
};

} // namespace Corvella::Tillora
