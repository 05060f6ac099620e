/*
 * Builds inputs for the farm data tests and reads back what the code under test reported. A test
 * takes assets from the free functions, alters what it wants to examine and passes them to
 * ConversionFixture::Convert. What the module then sends and logs stays in the recorders, and
 * Reports, ReportTexts and Errors filter it into plain strings to compare. The fakes keep public
 * state that the module reaches through callbacks, so a test can change the mode or the seasonal
 * room between two calls.
 */
#pragma once

// Small farm fixtures built in code: location and task assets, a conversion module over a recording logger
// and analytics provider, a game manager and a switch controller that tests set.

#include "farm/data/TaskConversionModule.h"
#include "farm/data/TasksInfoData.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Starts in GameMode::Vistara, so reports carry no seasonal room until a test writes another mode.
class FakeGameManager final : public Audio::IGameManager {
public:
    GameMode CurrentGameMode() const override { return mode; }
    GameMode PreviousGameMode() const override { return GameMode::None; }
    GameMode mode = GameMode::Vistara;
};

// The seasonal farm type is unset until a test assigns it, and the shovel need stays unset.
class FakeSwitchController final : public IVistaraSwitchController {
public:
    std::string CurrentFarmType() const override { return current; }
    std::optional<std::string> SeasonalRoomFarmType() const override { return seasonal; }
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override { return std::nullopt; }
    std::string current;
    std::optional<std::string> seasonal;
};

// The name is repeated in the script text, so a test can tell scripts apart by name alone.
inline Story::StoryScriptRef Script(const std::string& name) {
    return std::make_shared<const Story::StoryScriptAsset>(Story::StoryScriptAsset{name, "@A say \"" + name + "\""});
}

// A location of the farm with all four scripts, or none.
inline std::shared_ptr<LocationData_SO> Location(const std::string& id, std::int32_t order,
                                                 const std::string& farm = "Venice", bool scripts = true) {
    auto location = std::make_shared<LocationData_SO>();
    location->_locationId = id;
    location->_displayName = id + " name";
    location->_locationOrderNumber = order;
    location->_farmType = farm;
    // With scripts set to false the four references stay null, which the conversion reports for an
    // ordinary order number.
    if (scripts) {
        location->_locationPreScript = Script(id + "_pre");
        location->_locationPostScript = Script(id + "_post");
        location->_locationTasksPreScript = Script(id + "_tasks_pre");
        location->_locationTasksPostScript = Script(id + "_tasks_post");
    }
    return location;
}

// A complete task (scripts, icon, price 1) of the location.
inline std::shared_ptr<TaskData_SO> TaskAsset(const std::string& id, const std::string& location,
                                              std::int32_t batch = 100) {
    // The default batch 100 is also the default of Tutorials, so a plain task has a batch script
    // without further setup.
    auto task = std::make_shared<TaskData_SO>();
    task->ID = id;
    task->displayName = id + " name";
    task->locationID = location;
    task->batchID = batch;
    task->price = 1;
    task->preScript = Script(id + "_pre");
    task->postScript = Script(id + "_post");
    task->icon = Engine::AssetReference("icons/" + id);
    return task;
}

// Prices derive from the id so that expected values can be worked out: id 7 costs 70 at first and
// 35 to change. Repeated ids are kept, which the duplicate id cases rely on.
inline TaskChoice Slot(std::vector<std::int32_t> ids) {
    TaskChoice slot;
    for (const std::int32_t id : ids) {
        TaskChoiceAssetVariant option;
        option.StateId = id;
        option.StateName = "option " + std::to_string(id);
        option.ChoicePrice = 10 * id;
        option.RechoicePrice = 5 * id;
        slot.assetOptions.push_back(option);
    }
    return slot;
}

// Each batch number becomes a text id and a script named after it: 101 gives batchId "101" and the
// script "batch_101".
inline Story::TutorialDataHolder Tutorials(std::vector<std::int32_t> batches = {100}) {
    std::vector<Story::TutorialCellStruct> cells;
    for (const std::int32_t batch : batches) {
        cells.push_back({.isBatch = true,
                         .batchId = std::to_string(batch),
                         .batchAsset = Script("batch_" + std::to_string(batch))});
    }
    Story::TutorialDataHolder holder;
    holder.InitTutorialData(std::move(cells));
    return holder;
}

// The service callbacks capture this, so a fixture has to stay where it was constructed; moving it
// would leave them pointing at the old object.
struct ConversionFixture {
    ConversionFixture() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        logger = loggerFactory->CreateLogger("Farm");
        TaskConversionServices services;
        services.Analytics = analytics;
        services.Logger = logger;
        // The callback reads the member at the time of the call, so a test may replace or reset
        // the pointer after the module is built.
        services.GameManager = [this] { return gameManager; };
        services.SwitchController = [this] { return switchController; };
        module = std::make_unique<TaskConversionModule>(std::move(services));
    }

    // The holder is a pointer because a null one is a case of its own: it is reported, and the
    // groups are still returned.
    std::shared_ptr<TasksInfoData> Convert(const std::vector<LocationDataPtr>& locations,
                                           const std::vector<std::shared_ptr<const TaskData_SO>>& tasks,
                                           const Story::TutorialDataHolder* holder) {
        return module->ConvertToTaskGroupCollection(holder, locations, tasks);
    }

    // The "tasks_error" messages sent, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> messages;
        for (const auto& event : analytics->Events()) {
            // Events of other names are skipped, and so are those without parameters; ReportTexts
            // needs the same check before it takes the front parameter.
            if (event.Name == "tasks_error" && !event.Parameters.empty()) {
                messages.push_back(event.ToString());
            }
        }
        return messages;
    }
    // The "tasks_error_msg" of every "tasks_error", in order.
    std::vector<std::string> ReportTexts() const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == "tasks_error" && !event.Parameters.empty()) {
                texts.push_back(event.Parameters.front().ToString());
            }
        }
        return texts;
    }
    // Takes entries of level Error only. Some of them are logged without being sent, so this list
    // can be longer than ReportTexts.
    std::vector<std::string> Errors() const {
        std::vector<std::string> messages;
        for (const auto& entry : logs->Entries()) {
            if (entry.Level == Logging::LogLevel::Error) {
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }

    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeGameManager> gameManager = std::make_shared<FakeGameManager>();
    // Null until a test creates one, which stands for a game without a switch controller.
    std::shared_ptr<FakeSwitchController> switchController;
    // Declared last and so destroyed first, while the members its callbacks read still exist.
    std::unique_ptr<TaskConversionModule> module;
};

} // namespace Corvella::Tillora::Testing
