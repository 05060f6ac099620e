#pragma once

// The room's SeasonRoomFarm over the ordinary farm controller on the room's object: its events, buying and
// adding tasks, the task data and progress counts of the task rules, the room's location objects of the
// content controller, and the room's camera setting per location (index 0 and 1) handed to the farm camera.
// Main thread only; the farm controller outlives it (both belong to the room's object).

#include "farm/scene/seasonal/SeasonRoomController.h"

#include "farm/camera/FarmCameraSettings.h"
#include "farm/scene/controller/FarmController.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class ContentController;
class TaskRules;

class FarmControllerRoomFarm final : public SeasonRoomFarm {
public:
    // `applyCamera` hands a camera setting to the farm camera; may be empty.
    FarmControllerRoomFarm(FarmController& farm, ContentController* content, TaskRules* rules,
                           std::vector<std::shared_ptr<FarmCameraSettings>> locationsCameraSettings,
                           std::function<void(std::shared_ptr<FarmCameraSettings>)> applyCamera);

    std::string FarmType() const override { return farm_.FarmType(); }
    Event<const TaskPtr&>& TaskCompletedEvent() override { return farm_.TaskCompletedEvent; }
    Event<bool, const std::string&, std::int32_t, const std::vector<TaskPtr>&>& NewTaskFoundEvent() override {
        return farm_.NewTaskFoundEvent;
    }
    void AddTaskInternalForSeasonalRoom(const std::vector<TaskPtr>& tasks) override {
        farm_.AddTaskInternalForSeasonalRoom(tasks);
    }
    void CheckTutorialAndAddTasksForSeasonalRoom(bool isNewBatch, const std::string& group, std::int32_t batch,
                                                 const std::vector<TaskPtr>& tasks) override {
        farm_.CheckTutorialAndAddTasksForSeasonalRoom(isNewBatch, group, batch, tasks);
    }
    void UserSelectedCompleteTaskInExchangeForShovels(const TaskPtr& task, const std::string& sender) override {
        farm_.UserSelectedCompleteTaskInExchangeForShovels(task, sender);
    }
    TaskPtr TaskInfoOf(const TaskStatus& status) const override;
    IntProgress GetLocationProgress(const std::string& group) override {
        return farm_.GetLocationProgress(group, true, true);
    }
    std::int32_t LoadedTasksCount() const override;
    std::int32_t AssetTasksCount() const override;
    bool IsFarmDeveloped() const override;
    std::int32_t CompletedTasksCount() const override;
    std::int32_t LocationCount() const override;
    std::string LocationId(std::int32_t index) const override;
    bool IsLocationShown(std::int32_t index) const override;
    void SetLocationShown(std::int32_t index, bool shown) override;
    std::optional<std::int32_t> LocationOrderNumber(std::int32_t index) const override;
    bool SetupCameraSettings(std::int32_t index) override;

private:
    Engine::GameObject* LocationObject(std::int32_t index) const;

    FarmController& farm_;
    ContentController* content_;
    TaskRules* rules_;
    std::vector<std::shared_ptr<FarmCameraSettings>> cameraSettings_;
    std::function<void(std::shared_ptr<FarmCameraSettings>)> applyCamera_;
};

} // namespace Corvella::Tillora
