#pragma once

// The lobby task tab as a popup (`choose_tasks_popup`): showing fades the lobby's task-tab panels out and
// opens the tab with the in-data's task (or the next one) and location-completed title; a play press, the
// close button or a change of game mode hides it. Hiding fades the panels back in, stops following the camera
// and, when no task was started, gives the lobby its task-picking panels and bottom bar back. Its out-data
// carries the in-data's funnel and location-completed flag.
//
// The tab's first row shows on the popup's own parts, each optional: its description and price, and a run
// button that presses the row's shovel button. Once the tab has closed itself (a task was started from it) the
// popup hides too.
//
// Layout component "ChooseTaskPopup" (besides the shared popup members): paths _closeTabButton (button),
// _taskDescriptionText, _taskCostText (labels), _runTaskButton (button). Main thread only.

#include "tasks/lobby/ChooseTaskAction.h"
#include "tasks/lobby/LobbyTaskTabView.h"

#include "features/framework/product/FlowMessages.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/app/IMessenger.h"

#include <memory>

namespace Corvella::Tillora {

class ChooseTaskPopup : public Popups::GenericPopup<ChooseTaskInData, ChooseTaskOutData>,
                        public IRecipient<PlayButtonMessage> {
public:
    ChooseTaskPopup() = default;
    ChooseTaskPopup(const ChooseTaskPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _closeTabButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _taskDescriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _taskCostText;
    Engine::ObjectPtr<Engine::UI::Button> _runTaskButton;

    void SetServices(std::shared_ptr<const LobbyServices> services);
    void Receive(PlayButtonMessage& message) override;
    // Hides the popup, not as a cancel, with the out-data of the in-data.
    void Close();
    // The run button: the shovel press of the tab's first row.
    void RunShownTask();

    LobbyTaskTabView* TabView() const noexcept { return _lobbyTaskTabView.get(); }
    bool TaskWasStarted() const noexcept { return _taskWasStarted; }

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<ChooseTaskInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;

private:
    void ShowFirstRow();

    std::shared_ptr<const LobbyServices> services_;
    std::unique_ptr<LobbyTaskTabView> _lobbyTaskTabView;
    bool _taskWasStarted = false;
    EventSubscription taskStarted_;
    EventSubscription modeChanged_;
};

} // namespace Corvella::Tillora
