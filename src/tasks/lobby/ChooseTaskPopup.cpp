#include "tasks/lobby/ChooseTaskPopup.h"

#include "platform/engine/EngineRuntime.h"
#include "ui/widgets/UISafeTool.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

ChooseTaskPopup::ChooseTaskPopup(const ChooseTaskPopup& other)
    : GenericPopup(other), _closeTabButton(other._closeTabButton) {
    SetServices(other.services_);
}

void ChooseTaskPopup::SetServices(std::shared_ptr<const LobbyTaskServices> services) {
    services_ = std::move(services);
    _lobbyTaskTabView = services_ ? std::make_unique<LobbyTaskTabView>(services_) : nullptr;
}

void ChooseTaskPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _closeTabButton.Reset(map.Remap(_closeTabButton.Get()));
}

void ChooseTaskPopup::Awake() {
    GenericPopup::Awake();
    const Engine::ObjectPtr<ChooseTaskPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_closeTabButton.Get(), [self] {
        if (ChooseTaskPopup* popup = self.Get()) {
            popup->Close();
        }
    });
}

void ChooseTaskPopup::Update() {
    GenericPopup::Update();
    if (_lobbyTaskTabView) {
        const auto* runtime = Engine::EngineRuntime::Current();
        _lobbyTaskTabView->Update(runtime != nullptr ? runtime->DeltaTime() : 0.0f);
    }
}

void ChooseTaskPopup::OnShowing(std::shared_ptr<ChooseTaskInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    _taskWasStarted = false;
    if (!services_ || !_lobbyTaskTabView) {
        return;
    }
    if (services_->SetTaskTabLobbyIconsState) {
        services_->SetTaskTabLobbyIconsState(false);
    }
    _lobbyTaskTabView->ShowTaskTab(inData ? inData->TaskInfo : nullptr, inData && inData->showShovels);
    _lobbyTaskTabView->SetLocationCompletedVisibility(inData && inData->ShowLocationCompleted);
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
    if (!_taskWasStarted && services_->SetSelectTaskState) {
        services_->SetSelectTaskState(false);
    }
}

} // namespace Corvella::Tillora
