#pragma once

// The lobby task button's controller: it decides the button's state (TaskStates) from the current farm's open
// tasks, its loaded locations, its completion and the farm order, shows the next task's shovel price against
// the player's shovels, and routes a click to the tasks-buttons popup, the end-of-content popup, the switch
// to the next farm, the seasonal room or the download of a missing location.
//
// A refresh runs when the controller is enabled, when a farm load completes, on VistaraTaskCompletedMessage,
// BackToLobbyMessage and LoginMessage, and when a pending refresh falls due (undecided states are looked at
// again every second). Update runs once a frame: the view of the state, then the pending refresh. Main
// thread only.

#include "tasks/lobby/LobbyServices.h"
#include "tasks/lobby/LobbyTaskButtonView.h"
#include "tasks/lobby/TaskStates.h"

#include "features/framework/product/FlowMessages.h"
#include "player/state/PlayerInventory.h"

#include "framework/app/IMessenger.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class LobbyTaskButtonController final : public IRecipient<VistaraTaskCompletedMessage>,
                                        public IRecipient<BackToLobbyMessage>,
                                        public IRecipient<LoginMessage>,
                                        public IRecipient<VistaraLocationCompletedMessage> {
public:
    static constexpr std::int32_t AVAILABLE_AFTER_LEVEL = 5;
    static constexpr float RefreshDelay = 1.0f;
    static constexpr const char* FunnelSource = "LobbyTaskButtonController";
    static constexpr const char* BackgroundUrlKey = "lobby_tasks_button_background_url";
    static constexpr const char* OverlayUrlKey = "lobby_tasks_button_overlay_url";
    static constexpr const char* FrameUrlKey = "lobby_tasks_button_frame_url";

    // `view` may be null: the controller then does nothing.
    LobbyTaskButtonController(std::shared_ptr<const LobbyServices> services, LobbyTaskButtonView* view);
    ~LobbyTaskButtonController() override;
    LobbyTaskButtonController(const LobbyTaskButtonController&) = delete;
    LobbyTaskButtonController& operator=(const LobbyTaskButtonController&) = delete;

    // Subscribes to the shovels and the flow messages, sets the ready marker and takes the view's clicks.
    void Start();
    // Refreshes now (as when the component is enabled).
    void OnEnable() { UpdateState(); }
    void OnLoadFarmCompleted() { UpdateState(); }
    // The view of the state, then the pending refresh.
    void Update(float deltaTime);

    void Receive(VistaraTaskCompletedMessage& message) override;
    void Receive(BackToLobbyMessage& message) override;
    void Receive(LoginMessage& message) override;
    void Receive(VistaraLocationCompletedMessage& message) override;

    void UpdateState();
    void OnClick();

    TaskStates CurrentState() const noexcept { return currentState_; }
    const LobbyServices::TaskPtr& CurrentTask() const noexcept { return currentTaskInfo_; }
    std::int32_t CurrentTaskShovelsCost() const noexcept { return currentTaskShovelsCost_; }
    bool RefreshPending() const noexcept { return refreshTasks_; }
    // The 1-based position of the player's current farm among the regular farms (its FarmStringType); 1 when
    // no farm matches.
    std::int32_t GetFarmNumber() const;
    bool CanCompleteTaskForStars() const;

private:
    bool UpdateNextTask();
    void SetFarmTaskAvailableState();
    void SetViewActive(bool active);
    void UpdateTaskButtonView();
    void InvokeShovelsButtonClicked();
    void EnterVistaraActiveSeasonalRoom();
    void SetPendingRefresh(bool pending);
    void RedrawCost();
    std::int32_t LastLevelWon() const;

    std::shared_ptr<const LobbyServices> services_;
    LobbyTaskButtonView* view_;
    LobbyServices::TaskPtr currentTaskInfo_;
    std::int32_t currentTaskShovelsCost_ = 0;
    bool isSeasonalViewActive_ = false;
    bool refreshTasks_ = false;
    float updateTimer_ = 0;
    TaskStates currentState_ = static_cast<TaskStates>(0);
    bool started_ = false;
    PlayerInventory::ItemChangedHandlerPtr shovelsChanged_;
};

} // namespace Corvella::Tillora
