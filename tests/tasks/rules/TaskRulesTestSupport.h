/*
 * Gives the task rule tests a TaskRules object whose surroundings can be set and read through one
 * fixture. Table rows go through BuildData to become groups and tasks, Status and SetStatuses
 * supply the player's side, and a test then calls a rule and reads the statuses, host calls,
 * saves, events or messages it left behind. Services passed as lambdas read the fixture's fields
 * when called, so a field changed after construction still reaches the rules.
 */
#pragma once

// A player on farm "Venice" with a status list, task data built from a short table, the farm scene and story
// runner as fakes, and the rules over them.

#include "tasks/rules/TaskRules.h"

#include "player/profile/ProfileTestSupport.h"
#include "story/StoryTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The defaults allow short rows: {"Square", "a1"} is a task of batch 100 without choices.
struct TaskRow {
    std::string group;
    std::string task;
    std::int32_t batch = 100;
    std::vector<std::int32_t> options = {};
};

// Only records: a call adds its name and main argument to `calls`, and neither the player nor the
// data changes. Bool arguments are dropped, so tests cannot tell them apart. `data` is borrowed
// and null until a test sets it.
class FakeFlowHost final : public ITaskFlowHost {
public:
    std::string CurrentFarmType() const override { return farm; }
    TasksInfoData* ActiveFarmTaskData() override { return data; }
    void PushNewFarmStartedEvent() override { calls.push_back("PushNewFarmStartedEvent"); }
    void CheckForNextTasks(bool, bool) override { calls.push_back("CheckForNextTasks"); }
    void AddTask(const std::string& group, const std::string& task, bool, bool) override {
        calls.push_back("AddTask " + group + "." + task);
    }
    void LoadVistaraState() override { calls.push_back("LoadVistaraState"); }
    void CheatTaskChanged(std::int32_t id) override { calls.push_back("CheatTaskChanged " + std::to_string(id)); }
    void CheatTaskBatchedChanged(std::int32_t batch, bool) override {
        calls.push_back("CheatTaskBatchedChanged " + std::to_string(batch));
    }
    void ContinueVistara() override { calls.push_back("ContinueVistara"); }

    std::string farm = "Venice";
    TasksInfoData* data = nullptr;
    std::vector<std::string> calls;
};

class FakeModeManager final : public Audio::IGameManager {
public:
    Audio::GameMode CurrentGameMode() const override { return mode; }
    Audio::GameMode PreviousGameMode() const override { return Audio::GameMode::None; }
    Audio::GameMode mode = Audio::GameMode::Vistara;
};

// Rows with the same group name share one group, and groups keep the order of first appearance.
// Rows for Square, Harbor and Square give Square with ordinal 0 and two tasks, and Harbor with
// ordinal 1.
inline std::shared_ptr<TasksInfoData> BuildData(const std::vector<TaskRow>& rows, const std::string& farm = "Venice") {
    auto data = std::make_shared<TasksInfoData>();
    for (const TaskRow& row : rows) {
        TasksInfoData::GroupPtr group;
        for (const auto& existing : data->groups) {
            if (existing->name == row.group) {
                group = existing;
            }
        }
        if (!group) {
            group = std::make_shared<TaskGroup>();
            group->name = row.group;
            group->farm = farm;
            // Read before the push below, so the first group gets 0.
            group->ordinal = static_cast<std::int32_t>(data->groups.size());
            data->groups.push_back(group);
        }
        auto task = std::make_shared<TaskInfo>();
        task->name = row.task;
        task->groupName = row.group;
        task->farm = farm;
        task->batch = row.batch;
        task->isStoryTask = true;
        task->taskGroup = group;
        // The ids form one slot of alternatives: {10, 11} is a single choice with two options.
        // Without ids choicesList stays empty.
        if (!row.options.empty()) {
            std::vector<ChoiceInfo> slot;
            for (std::int32_t id : row.options) {
                ChoiceInfo option;
                option.choiceID = id;
                slot.push_back(option);
            }
            task->choicesList.push_back(slot);
        }
        group->tasks.push_back(task);
    }
    // Comes last because the groups and tasks must be in place by then; messages passed to the
    // callback are discarded.
    data->Init(nullptr, [](const std::string&) {});
    return data;
}

// The status is available in either case, so `completed` alone separates an open task from a done
// one.
inline TaskStatus Status(const std::string& group, const std::string& task, std::int32_t batch, bool completed,
                         bool collected = false, const std::string& farm = "Venice") {
    TaskStatus status(group, task, batch, farm);
    status.isAvailable = true;
    status.isCompleted = completed;
    status.isCollected = collected;
    return status;
}

// The lambdas capture `this`, so the fixture must stay where it was built. `rules` is the last
// member and is therefore destroyed first, while the objects it points to still exist.
struct RulesFixture {
    RulesFixture() {
        profile.profile->Initialize(profile.record);
        profile.profile->SetCurrentFarm("Venice");
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        // Kept as members because Messages() reads the recorder later and derived fixtures create
        // further loggers from the same factory.
        loggerFactory = factory;
        logs = recorder;
        TaskRulesServices services;
        services.Logger = loggerFactory->CreateLogger("Tasks");
        services.PlayerProfile = [this] { return profile.profile.get(); };
        // Looked up on each call, so clearing hostPresent takes the host away from rules that are
        // already built.
        services.Host = [this]() -> ITaskFlowHost* { return hostPresent ? &host : nullptr; };
        services.Analytics = analytics;
        services.SaveLocal = [this] { ++saves; };
        services.GameManager = [this] { return gameManager; };
        services.SeasonalRoomFarm = [this] { return seasonalRoom; };
        services.Novel = novel;
        rules = std::make_unique<TaskRules>(std::move(services));
    }

    Player& player() { return *profile.profile; }
    // Replaces the map for the whole player: after this only Venice has statuses.
    void SetStatuses(std::vector<TaskStatus> statuses) {
        TaskStatusesByFarmMap map;
        map["Venice"] = std::move(statuses);
        player().SetTaskStatusesByFarm(std::move(map));
    }
    // Needs a status list for Venice, which SetStatuses provides. The reference shows changes the
    // rules make to the player's own list.
    std::vector<TaskStatus>& Statuses() { return *player().GetAllTaskStatusesForFarm("Venice"); }
    std::vector<std::string> Messages() const { return logs->Messages(); }

    ProfileFixture profile;
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeModeManager> gameManager = std::make_shared<FakeModeManager>();
    std::optional<std::string> seasonalRoom;
    std::shared_ptr<Story::Testing::FakeNovelController> novel =
        std::make_shared<Story::Testing::FakeNovelController>();
    FakeFlowHost host;
    bool hostPresent = true;
    int saves = 0;
    std::unique_ptr<TaskRules> rules;
};

} // namespace Corvella::Tillora::Testing
