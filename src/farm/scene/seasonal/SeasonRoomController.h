#pragma once

// The scene component on a seasonal room farm's root object. The room runs on the ordinary farm controller;
// this component makes it one task at a time: a hint button floats at the next task's spot and the HUD's
// seasonal task button and the room tasks popup offer that task; the camera flies to it; the room's two
// locations are switched by two buttons; one player segment pays half a task's shovels; the room's end
// awards the room's reward (or its post reward after the room's end) and takes the player back to the farm
// the player came from, unless the room is not tied to a location of that farm.
//
// What it reaches of the farm controller is SeasonRoomFarm; of the HUD, SeasonRoomHud; of the rest of the
// game, SeasonRoomServices (each piece optional: a missing one skips only the step that needs it). The game
// connects them (the lobby's seasonal buttons implement the HUD, the tasks popup fills OpenTasksPopup).
// Main thread only.

#include "rewards/SeasonalRoomsFeature.h"

#include "tasks/model/TaskInfo.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class Player;
class SkuBundle;
class TaskStatus;

// What the room uses of the farm controller on the same object (FarmControllerRoomFarm is the real one).
class SeasonRoomFarm {
public:
    using TaskPtr = std::shared_ptr<TaskInfo>;
    virtual ~SeasonRoomFarm() = default;
    // The room's farm id.
    virtual std::string FarmType() const = 0;
    // (task) a task's scripts ended and it was saved completed.
    virtual Event<const TaskPtr&>& TaskCompletedEvent() = 0;
    // (new batch, group, batch, tasks) the next tasks, reported instead of added while in the room.
    virtual Event<bool, const std::string&, std::int32_t, const std::vector<TaskPtr>&>& NewTaskFoundEvent() = 0;
    virtual void AddTaskInternalForSeasonalRoom(const std::vector<TaskPtr>& tasks) = 0;
    virtual void CheckTutorialAndAddTasksForSeasonalRoom(bool isNewBatch, const std::string& group, std::int32_t batch,
                                                         const std::vector<TaskPtr>& tasks) = 0;
    // Buys the task with shovels (a lack of shovels is handled there).
    virtual void UserSelectedCompleteTaskInExchangeForShovels(const TaskPtr& task, const std::string& sender) = 0;
    // The task info of a status of this farm; null when the task data has none.
    virtual TaskPtr TaskInfoOf(const TaskStatus& status) const = 0;
    // Completed over total tasks of the location.
    virtual IntProgress GetLocationProgress(const std::string& group) = 0;
    // The number of tasks in the loaded task groups, and the farm data asset's own count and developed flag.
    virtual std::int32_t LoadedTasksCount() const = 0;
    virtual std::int32_t AssetTasksCount() const = 0;
    virtual bool IsFarmDeveloped() const = 0;
    // Completed tasks of the farm counted against the loaded task groups.
    virtual std::int32_t CompletedTasksCount() const = 0;
    // The room's location objects in list order (shown or hidden), with their ids and order numbers.
    virtual std::int32_t LocationCount() const = 0;
    virtual std::string LocationId(std::int32_t index) const = 0;
    virtual bool IsLocationShown(std::int32_t index) const = 0;
    virtual void SetLocationShown(std::int32_t index, bool shown) = 0;
    // The location's data asset order number; none without a data asset.
    virtual std::optional<std::int32_t> LocationOrderNumber(std::int32_t index) const = 0;
    // Makes the room's camera setting of that index the farm's and applies it to the camera; false without one.
    virtual bool SetupCameraSettings(std::int32_t index) = 0;
};

// The HUD pieces the room drives.
class SeasonRoomHud {
public:
    virtual ~SeasonRoomHud() = default;
    virtual void ShowHUD() = 0;
    // The return button: its highlight and whether it takes presses.
    virtual void SetReturnHighlight(bool on) = 0;
    virtual void SetReturnInteractable(bool on) = 0;
    // The seasonal task button: its progress, its parent's visibility and its press.
    virtual void UpdateTaskProgress(const IntProgress& progress) = 0;
    virtual void SetTaskButtonParentShown(bool shown) = 0;
    virtual Event<>& TaskShovelsButtonClick() = 0;
    // The info button's content.
    virtual void EnableInfoContent(bool on) = 0;
    // The play button.
    virtual void SetPlayButtonVisible(bool visible) = 0;
};

// What opens the room tasks popup: the press of its task button, and the progress it shows.
struct SeasonalRoomTaskPopupRequest {
    std::function<void()> Action;
    IntProgress Progress;
};

struct SeasonRoomServices {
    std::shared_ptr<Logging::ILogger> Logger;
    std::function<Player*()> PlayerProfile;
    std::shared_ptr<SeasonalRoomsFeature> Rooms;
    // In the SeasonRoom game mode.
    std::function<bool()> InSeasonRoom;
    std::function<SeasonRoomHud*()> Hud;
    // The room is not tied to a location of the farm the player came from (see SeasonRoomController::IsSeasonalView).
    std::function<bool(const std::string& roomFarmId)> IsSeasonalView;
    // The completed-tasks progress last computed by the farm the player came from.
    std::function<std::optional<IntProgress>()> PreviousFarmProgress;
    // The player's segment ids.
    std::function<std::vector<std::int32_t>()> Segments;
    // The purchase price of a task (the remote cost table's entry when it has one, else the task's shovels).
    std::function<std::int32_t(const TaskInfo&)> ShovelCost;
    // Not read: the cost table's entry wins through ShovelCost.
    std::function<bool(const TaskInfo&)> HasRemoteCost;
    // Raises a placement by name.
    std::function<void(const std::string&)> TriggerPlacement;
    // Sends an analytics event with one text parameter.
    std::function<void(const std::string& name, const std::string& key, const std::string& value)> LogEvent;
    // Calls the action after the seconds (frame-driven).
    std::function<void(float seconds, std::function<void()> action)> CallAfter;
    // Moves the camera by curve to the point in the seconds (linear); sets it at once; stops its pan.
    std::function<void(Engine::Vector2 point, float seconds)> MoveCameraTo;
    std::function<void(Engine::Vector2 point)> SetCameraPosition;
    std::function<void()> StopCameraPan;
    // The hint spot of a task: where the hint button goes and whether the camera flies there.
    std::function<bool(const std::string& taskId, Engine::Vector2& position, bool& moveCamera)> HintSpot;
    // Queues the room tasks popup (filled by the popup's owner).
    std::function<void(SeasonalRoomTaskPopupRequest)> OpenTasksPopup;
    // Adds the award to the inventory (bonus "SeasonalRoom", sender "seasonal_room_end").
    std::function<void(const std::shared_ptr<const SkuBundle>&)> AwardBundle;
    // Shows the award's reward popup at once; `closed` runs when it closes.
    std::function<void(const std::shared_ptr<const SkuBundle>&, std::function<void()> closed)> ShowReward;
    // The game mode back to Vistara (forced, no parameters, in-app messages as given).
    std::function<void(bool runInApps)> SwitchToVistara;
    // Queues the choose-task popup when it may open now.
    std::function<void()> QueueChooseTask;
    // The choices popup is showing / cancel it; the tasks popup is showing / hide it.
    std::function<bool()> IsChoicesPopupActive;
    std::function<void()> CancelChoicesPopup;
    std::function<bool()> IsTasksPopupActive;
    std::function<void()> HideTasksPopup;
    // The story runner's program events; null without a story runner.
    std::function<Event<>*()> ProgramStarted;
    std::function<Event<>*()> ProgramFinished;
};

class SeasonRoomController : public Engine::Behaviour {
public:
    using TaskPtr = SeasonRoomFarm::TaskPtr;

    static constexpr float MOVE_CAMERA_TO_TASK_DELAY = 0.5f;
    static constexpr float CAMERA_SPEED_TO_TASK_DELAY = 1.5f;
    static constexpr float BACK_BUTTON_DELAY = 1.5f;
    static constexpr float MOVE_BACK_DELAY = 2.0f;
    static constexpr std::int32_t HalfPriceSegment = 71;
    static constexpr const char* TaskCompletedPlacement = "SeasonalTaskCompleted";
    static constexpr const char* TaskEndedEvent = "seasonal_task_ended";
    static constexpr const char* Sender = "seasonal";

    SeasonRoomController() = default;
    SeasonRoomController(const SeasonRoomController&) = delete;
    SeasonRoomController& operator=(const SeasonRoomController&) = delete;
    ~SeasonRoomController() override;

    // --- scene references (all optional) ---
    Engine::ObjectPtr<Engine::GameObject> _hintTasksCanvas;
    Engine::ObjectPtr<Engine::GameObject> _switchToNextLocationCanvas;
    Engine::ObjectPtr<Engine::GameObject> _hintTaskButtonGO;
    Engine::ObjectPtr<Engine::GameObject> _hintItemsParent;
    Engine::ObjectPtr<Engine::GameObject> _nextLocationButton;
    Engine::ObjectPtr<Engine::GameObject> _switchButtonsParent;
    Engine::ObjectPtr<Engine::GameObject> _switchToPreviousLocationButton;
    Engine::ObjectPtr<Engine::GameObject> _switchToNextLocationButton;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _showels;

    // Set before the object wakes (or before InitSeasonRoomTasks when it is already awake).
    void Setup(std::shared_ptr<SeasonRoomFarm> farm, std::shared_ptr<const SeasonRoomServices> services);

    // --- called from outside ---
    // The switch controller, once the room is loaded: the current location, the switch buttons, the first task.
    void InitSeasonRoomTasks();
    // The room is not tied to a location of the farm the player came from.
    bool IsSeasonalView() const;
    // Shows or hides the room's world canvases (around a screenshot or a re-choice).
    void ActivateSeasonalUI(bool state);
    // Shows the hint items and the switch buttons and makes the return button interactable.
    void ForceEnableTaskIcons();
    // The names of the next tasks last reported (empty when none).
    std::vector<std::string> GetAllTasksNameList() const;

    // --- the task on offer ---
    // The next task, none when no task is left.
    const TaskPtr& NextTaskToProceed() const noexcept { return nextTaskToProceed_; }
    // The shovels the next task costs here (after the segment's halving, which is written into the task's price
    // so that the purchase costs the same); 0 without a task.
    std::int32_t NextTaskShovels() const;
    // The progress shown on the HUD's task button (completed over total of the location).
    const IntProgress& Progress() const noexcept { return progress_; }
    // Buys the next task (the hint button, the HUD task button and the tasks popup all end here).
    void OnHintTaskClicked();
    // The next location button, and either location switch button.
    void OnNextLocationClicked();
    void OnSwitchLocationClicked();
    // Back to the farm after the room's end (nothing while IsSeasonalView).
    void MoveBackToFarm();

    // --- state ---
    const std::string& GroupName() const noexcept { return groupName_; }
    bool IsSwitchLocationsAvailable() const noexcept { return isSwitchLocationsAvailable_; }
    bool IsHintButtonShown() const;
    bool IsNextLocationButtonShown() const;
    std::int32_t LocalCompletedTasksCounter() const noexcept { return localCompletedTasksCounter_; }
    const SeasonalRoomPtr& CurrentSeasonalRoomItem() const noexcept { return currentSeasonalRoomItem_; }
    // The room was marked completed in this visit and its award not shown yet.
    bool RoomJustGotCompleted() const noexcept { return roomJustGotCompleted_; }

    // The next task was set up (after a completed task or a new location).
    Event<const TaskPtr&>& NextTaskChanged() { return nextTaskChanged_; }
    // The room was marked completed.
    Event<>& RoomCompleted() { return roomCompleted_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const SeasonRoomServices& S() const { return *services_; }
    Player* CurrentPlayer() const;
    SeasonRoomHud* Hud() const;
    std::string FarmId() const;
    bool RoomFarmCompleted() const;
    void Subscribe();
    void InitCurrentLocation();
    void InitSwitchLocationsButton();
    void SetupNextTask(bool isInitialSetup);
    std::vector<TaskStatus> AvailableStatuses() const;
    void RecalculateTaskCostForNextTask(const TaskPtr& task);
    void InitHintButton(const TaskPtr& task);
    void GetTaskLocation();
    void InitTaskButton(const TaskPtr& task, bool isInitialSetup);
    void SetTaskButtonVisibility();
    void UpdateIsRoomCompletedState(const std::vector<TaskStatus>& statuses);
    void HighlightExitButtonIfCompleted(const std::vector<TaskStatus>& statuses);
    bool TryShowReward();
    std::shared_ptr<const SkuBundle> ChosenAward() const;
    void InitInfoButton();
    void OnTaskCompleted(const TaskPtr& task);
    void OnNewTaskFound(bool isNewBatch, const std::string& group, std::int32_t batch,
                        const std::vector<TaskPtr>& tasks);
    void StartEnableBackButton();
    void PollEnableBackButton(std::shared_ptr<bool> run);
    void OnProgramStarted();
    void OnProgramFinished();
    void After(float seconds, std::function<void()> action);
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& go);
    static void Show(const Engine::ObjectPtr<Engine::GameObject>& go, bool shown);

    std::shared_ptr<SeasonRoomFarm> farm_;
    std::shared_ptr<const SeasonRoomServices> services_;
    SeasonalRoomPtr currentSeasonalRoomItem_;
    TaskPtr nextTaskToProceed_;
    // The purchase price of the task on offer.
    std::int32_t nextTaskShovels_ = 0;
    // The tasks' prices before the halving, by "<location>/<task>".
    std::unordered_map<std::string, std::int32_t> originalShovels_;
    std::string groupName_;
    bool isNewBatch_ = false;
    std::int32_t batch_ = 0;
    std::vector<TaskPtr> tasks_;
    std::shared_ptr<bool> backButtonRun_;
    bool isSwitchLocationsAvailable_ = false;
    bool isNextTaskSetuped_ = false;
    bool roomJustGotCompleted_ = false;
    std::int32_t localCompletedTasksCounter_ = 0;
    TaskPtr lastCompletedTask_;
    std::int32_t locationIndex_ = 0;
    IntProgress progress_;
    bool subscribed_ = false;
    std::vector<EventSubscription> farmSubscriptions_;
    std::vector<EventSubscription> enableSubscriptions_;
    Event<const TaskPtr&> nextTaskChanged_;
    Event<> roomCompleted_;
    // Lets delayed calls see whether this component still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Corvella::Tillora
