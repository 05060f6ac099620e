#pragma once

// Fakes of the seasonal rooms feature and of one room, over a fresh player profile on a manual clock; a room
// farm of two locations over the player's task statuses and the room's HUD.

#include "farm/scene/seasonal/SeasonRoomController.h"
#include "rewards/SeasonalRoomsFeature.h"

#include "player/record/TaskStatus.h"

#include "player/profile/ProfileTestSupport.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// The room the tests play.
inline constexpr const char* Room = "SpringGarden";

// Both rewards start as null, so a room without prizes is the default and a test adds the bundle
// it needs.
class FakeRoom final : public SeasonalRoom {
public:
    std::string farm = "SpringGarden";
    bool active = true;
    std::shared_ptr<const SkuBundle> reward;
    std::shared_ptr<const SkuBundle> postReward;
    std::string smallIcon = "small.png";
    std::string smallIconDone = "small_done.png";

    std::string FarmId() const override { return farm; }
    bool IsActive() const override { return active; }
    std::shared_ptr<const SkuBundle> Reward() const override { return reward; }
    std::shared_ptr<const SkuBundle> PostReward() const override { return postReward; }
    std::string SmallIconUrl() const override { return smallIcon; }
    std::string SmallIconCompleteUrl() const override { return smallIconDone; }
};

// A room of two locations ("Greenhouse" and "Pond") over the player's task statuses of the room.
class FakeRoomFarm final : public SeasonRoomFarm {
public:
    // An empty order stands for a location without an order number, which is different from order
    // 0.
    struct Location {
        std::string id;
        std::optional<std::int32_t> order;
        bool shown = true;
    };
    // Shared with the test through the pointers AddTask returns, so editing a task there changes
    // it here too.
    std::vector<TaskPtr> tasks;
    std::vector<Location> locations{{"Greenhouse", 0}, {"Pond", 1}};
    std::vector<std::pair<TaskPtr, std::string>> bought;
    // One entry per call, from both methods that add tasks; the entry does not tell which of the
    // two was used.
    std::vector<std::vector<TaskPtr>> added;
    std::vector<std::int32_t> cameraIndices;
    // Not owned and null at first. GetLocationProgress and CompletedTasksCount dereference it, so
    // set it before calling either.
    Player* player = nullptr;
    // The fake raises neither event itself; a test raises them through these fields to play the
    // farm's part.
    Event<const TaskPtr&> completed;
    Event<bool, const std::string&, std::int32_t, const std::vector<TaskPtr>&> newTasks;

    // The new task counts towards the total at once, but towards the done part only when the
    // player has a completed status for its group. No event is raised.
    TaskPtr AddTask(const std::string& group, const std::string& name, std::int32_t shovels) {
        auto task = std::make_shared<TaskInfo>();
        task->groupName = group;
        task->name = name;
        task->farm = "SpringGarden";
        task->shovels = shovels;
        tasks.push_back(task);
        return task;
    }

    std::string FarmType() const override { return "SpringGarden"; }
    Event<const TaskPtr&>& TaskCompletedEvent() override { return completed; }
    Event<bool, const std::string&, std::int32_t, const std::vector<TaskPtr>&>& NewTaskFoundEvent() override {
        return newTasks;
    }
    void AddTaskInternalForSeasonalRoom(const std::vector<TaskPtr>& list) override { added.push_back(list); }
    void CheckTutorialAndAddTasksForSeasonalRoom(bool, const std::string&, std::int32_t,
                                                 const std::vector<TaskPtr>& list) override {
        added.push_back(list);
    }
    // Records the request and its sender; the task is not completed and no shovels are taken.
    void UserSelectedCompleteTaskInExchangeForShovels(const TaskPtr& task, const std::string& sender) override {
        bought.emplace_back(task, sender);
    }
    // Name and group must both match, so two locations may use the same task name. An unknown
    // status gives null.
    TaskPtr TaskInfoOf(const TaskStatus& status) const override {
        for (const auto& task : tasks) {
            if (task->name == status.task && task->groupName == status.group) {
                return task;
            }
        }
        return nullptr;
    }
    // Total comes from the task list and done from the player's statuses. Three Greenhouse tasks
    // and one completed Greenhouse status give {1, 3}; a status in a group without tasks would
    // give {1, 0}.
    IntProgress GetLocationProgress(const std::string& group) override {
        std::int32_t total = 0;
        for (const auto& task : tasks) {
            total += task->groupName == group ? 1 : 0;
        }
        std::int32_t done = 0;
        for (const auto& status : player->GetCompletedTaskStatuses(FarmType())) {
            done += status.group == group ? 1 : 0;
        }
        return {done, total};
    }
    std::int32_t LoadedTasksCount() const override { return static_cast<std::int32_t>(tasks.size()); }
    std::int32_t AssetTasksCount() const override { return LoadedTasksCount(); }
    bool IsFarmDeveloped() const override { return true; }
    std::int32_t CompletedTasksCount() const override {
        return static_cast<std::int32_t>(player->GetCompletedTaskStatuses(FarmType()).size());
    }
    std::int32_t LocationCount() const override { return static_cast<std::int32_t>(locations.size()); }
    // The index is not checked here or in the other accessors by index, so it must lie from 0 to
    // LocationCount() - 1.
    std::string LocationId(std::int32_t index) const override { return locations[index].id; }
    bool IsLocationShown(std::int32_t index) const override { return locations[index].shown; }
    void SetLocationShown(std::int32_t index, bool shown) override { locations[index].shown = shown; }
    std::optional<std::int32_t> LocationOrderNumber(std::int32_t index) const override {
        return locations[index].order;
    }
    // Succeeds for any index, even one without a location, and keeps the indices in call order.
    bool SetupCameraSettings(std::int32_t index) override {
        cameraIndices.push_back(index);
        return true;
    }
};

// Setters keep just the last value, so a test sees the final state and not how often it was set.
// ShowHUD leaves no trace.
class FakeHud final : public SeasonRoomHud {
public:
    bool highlight = false;
    // Starts as true, like playVisible, so that a test can notice the code turning it off.
    bool returnInteractable = true;
    IntProgress progress;
    bool taskParentShown = false;
    bool infoContent = false;
    bool playVisible = true;
    Event<> click;

    void ShowHUD() override {}
    void SetReturnHighlight(bool on) override { highlight = on; }
    void SetReturnInteractable(bool on) override { returnInteractable = on; }
    void UpdateTaskProgress(const IntProgress& value) override { progress = value; }
    void SetTaskButtonParentShown(bool shown) override { taskParentShown = shown; }
    Event<>& TaskShovelsButtonClick() override { return click; }
    void EnableInfoContent(bool on) override { infoContent = on; }
    void SetPlayButtonVisible(bool visible) override { playVisible = visible; }
};

// Enabled, with its tab on and a minimum level of 0, so the list of rooms is what a test varies.
// Each call hands out a copy of the list.
class FakeRooms final : public SeasonalRoomsFeature {
public:
    std::vector<std::shared_ptr<const SeasonalRoom>> rooms;
    bool IsInitializedAndEnabled() const override { return true; }
    std::int32_t MinLevel() const override { return 0; }
    bool SeasonalTabEnabled() const override { return true; }
    std::vector<std::shared_ptr<const SeasonalRoom>> SeasonalRooms() const override { return rooms; }
};

} // namespace Corvella::Tillora::Testing
