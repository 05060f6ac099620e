/*
 * Runs the task tab view inside a popup and ties its lifetime to the showing. SetServices builds
 * the view, OnShowing fills it and subscribes to a started task, the play message and game mode
 * changes, and Update drives it on frame time. The ways out in this code go through Close, which
 * packs the out-data, and OnHiding then undoes what OnShowing set up. Services must be set before
 * the popup shows, or it opens without a working tab.
 */
#include "tasks/lobby/ChooseTaskPopup.h"

#include "platform/engine/EngineRuntime.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

// The view is owned through a unique_ptr and can't be shared, so a copy builds its own from the
// same services. The subscriptions and the started flag are not copied either.
ChooseTaskPopup::ChooseTaskPopup(const ChooseTaskPopup& other)
    : GenericPopup(other), _closeTabButton(other._closeTabButton), _taskDescriptionText(other._taskDescriptionText),
      _taskCostText(other._taskCostText), _runTaskButton(other._runTaskButton) {
    SetServices(other.services_);
}

// Replaces the view along with the services, so whatever the old view was showing is lost; null
// services leave the popup without a view.
void ChooseTaskPopup::SetServices(std::shared_ptr<const LobbyServices> services) {
    services_ = std::move(services);
    _lobbyTaskTabView = services_ ? std::make_unique<LobbyTaskTabView>(services_) : nullptr;
}

// The copy constructor took over the template's handles; they are mapped here to the matching
// parts of the clone, so that the clone doesn't write to the template's labels and buttons.
void ChooseTaskPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _closeTabButton.Reset(map.Remap(_closeTabButton.Get()));
    _taskDescriptionText.Reset(map.Remap(_taskDescriptionText.Get()));
    _taskCostText.Reset(map.Remap(_taskCostText.Get()));
    _runTaskButton.Reset(map.Remap(_runTaskButton.Get()));
}

void ChooseTaskPopup::Awake() {
    GenericPopup::Awake();
    // The listeners hold an object handle instead of this and look the popup up on each press, so
    // a press after its destruction does nothing.
    const Engine::ObjectPtr<ChooseTaskPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_closeTabButton.Get(), [self] {
        if (ChooseTaskPopup* popup = self.Get()) {
            popup->Close();
        }
    });
    Widgets::UISafeTool::AddListenerToButton(_runTaskButton.Get(), [self] {
        if (ChooseTaskPopup* popup = self.Get()) {
            popup->RunShownTask();
        }
    });
}

void ChooseTaskPopup::Update() {
    GenericPopup::Update();
    if (!_lobbyTaskTabView) {
        return;
    }
    // The state is read on both sides of the view's update, so the popup closes on the change from
    // active to inactive. A tab that was not active beforehand doesn't trigger it, and a popup
    // already hiding is not hidden twice.
    const bool wasActive = _lobbyTaskTabView->Active();
    const auto* runtime = Engine::EngineRuntime::Current();
    _lobbyTaskTabView->Update(runtime != nullptr ? runtime->DeltaTime() : 0.0f);
    if (wasActive && !_lobbyTaskTabView->Active() && IsShowing() && !IsInProcessOfHiding()) {
        Close();
    }
}

// Needs the view, which OnShowing has checked, and must come after ShowTaskTab has filled the
// rows. Without a row, or while the tasks panel is not shown, the labels are emptied and the run
// button is switched off.
void ChooseTaskPopup::ShowFirstRow() {
    const auto& rows = _lobbyTaskTabView->Tasks().TaskItems();
    const TodoItemController* row =
        !rows.empty() && _lobbyTaskTabView->Panels().TasksShown() ? rows.front().get() : nullptr;
    if (Engine::UI::TextLabel* text = _taskDescriptionText.Get()) {
        text->SetText(row != nullptr ? row->DescriptionText() : std::string());
    }
    if (Engine::UI::TextLabel* text = _taskCostText.Get()) {
        text->SetText(row != nullptr ? row->PriceText() : std::string());
    }
    if (Engine::UI::Button* run = _runTaskButton.Get()) {
        run->GetGameObject()->SetActive(row != nullptr && row->ShovelButtonShown());
    }
}

void ChooseTaskPopup::RunShownTask() {
    if (!_lobbyTaskTabView || IsInProcessOfHiding()) {
        return;
    }
    const auto& rows = _lobbyTaskTabView->Tasks().TaskItems();
    // The row is looked up again at the press, since the button's state dates from the showing and
    // the rows may have changed since.
    if (!rows.empty() && rows.front()->ShovelButtonShown()) {
        rows.front()->OnShovelButtonClick();
    }
}

void ChooseTaskPopup::OnShowing(std::shared_ptr<ChooseTaskInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Cleared on each showing, or a task started in an earlier one would keep OnHiding from
    // resetting the task selection.
    _taskWasStarted = false;
    if (!services_ || !_lobbyTaskTabView) {
        return;
    }
    if (services_->SetTaskTabLobbyIconsState) {
        services_->SetTaskTabLobbyIconsState(false);
    }
    _lobbyTaskTabView->ShowTaskTab(inData ? inData->TaskInfo : nullptr, inData && inData->showShovels);
    _lobbyTaskTabView->SetLocationCompletedVisibility(inData && inData->ShowLocationCompleted);
    ShowFirstRow();
    // This callback captures this directly, unlike the others, so the subscription must be
    // disposed before the popup goes; OnHiding and OnDestroy both do that.
    taskStarted_ = _lobbyTaskTabView->TaskStarted.Subscribe([this] { _taskWasStarted = true; });
    if (services_->Messenger) {
        MessengerExtensions::Register<PlayButtonMessage>(*services_->Messenger, *this);
    }
    if (services_->SubscribeGameModeChanged) {
        const Engine::ObjectPtr<ChooseTaskPopup> self(this);
        modeChanged_ = services_->SubscribeGameModeChanged([self] {
            if (ChooseTaskPopup* popup = self.Get()) {
                popup->Close();
            }
        });
    }
}

// Repeats the unsubscribing of OnHiding for a popup destroyed without having been hidden.
void ChooseTaskPopup::OnDestroy() {
    taskStarted_.Dispose();
    modeChanged_.Dispose();
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
    GenericPopup::OnDestroy();
}

void ChooseTaskPopup::Receive(PlayButtonMessage&) {
    Close();
}

void ChooseTaskPopup::Close() {
    const auto& in = Data();
    // Without in-data the funnel is null and the completed flag false. The first argument marks
    // the hide as not cancelled.
    Hide(false, std::make_shared<ChooseTaskOutData>(in ? in->Funnel : nullptr, in && in->ShowLocationCompleted),
         Popups::PopupCloseCompleted());
}

void ChooseTaskPopup::OnHiding() {
    GenericPopup::OnHiding();
    taskStarted_.Dispose();
    modeChanged_.Dispose();
    if (!services_) {
        return;
    }
    if (services_->SetTaskTabLobbyIconsState) {
        services_->SetTaskTabLobbyIconsState(true);
    }
    if (services_->Messenger) {
        MessengerExtensions::Unregister<PlayButtonMessage>(*services_->Messenger, *this);
    }
    if (_lobbyTaskTabView) {
        _lobbyTaskTabView->RemoveSubscription();
    }
    // When a task was started, the selection state is left as it is; otherwise it is switched off
    // here.
    if (!_taskWasStarted && services_->SetSelectTaskState) {
        services_->SetSelectTaskState(false);
    }
}

} // namespace Corvella::Tillora
