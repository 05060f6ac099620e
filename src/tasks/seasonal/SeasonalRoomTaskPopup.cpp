/*
 * Runs a popup that shows the room's task button beside a play button and a close button, which
 * grow in on showing and shrink away on hiding. OnShowing registers for the play message, wires
 * the given action to the task button and hides the lobby panels; OnHiding undoes each of these,
 * the panels after a delay. The tweens share one list, so that each phase can stop those of the
 * phase before. OnDestroy repeats the clean-up for a popup destroyed while it is still showing.
 */
#include "tasks/seasonal/SeasonalRoomTaskPopup.h"

#include "tasks/lobby/LobbyTweens.h"
#include "tasks/seasonal/SeasonalRoomTaskButtonController.h"
#include "tasks/seasonal/SeasonalTweens.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

SeasonalRoomTaskPopup::SeasonalRoomTaskPopup(const SeasonalRoomTaskPopup& other)
    : GenericPopup(other), _taskButtonView(other._taskButtonView), _playButtonView(other._playButtonView),
      _taskOverlayLoader(other._taskOverlayLoader), services_(other.services_) {}

void SeasonalRoomTaskPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _taskButtonView.Reset(map.Remap(_taskButtonView.Get()));
    _playButtonView.Reset(map.Remap(_playButtonView.Get()));
    _taskOverlayLoader.Reset(map.Remap(_taskOverlayLoader.Get()));
}

void SeasonalRoomTaskPopup::Awake() {
    GenericPopup::Awake();
    if (Engine::GameObject* play = _playButtonView.Get()) {
        // The play button's parent is scaled instead of the button itself; without a parent the
        // mover stays empty.
        Engine::Transform* parent = play->GetTransform()->Parent();
        _playButtonMover.Reset(parent != nullptr ? parent->GetGameObject() : nullptr);
    }
    for (Engine::GameObject* go : {_taskButtonView ? _taskButtonView->GetGameObject() : nullptr, _playButtonMover.Get(),
                                   closeButton ? closeButton->GetGameObject() : nullptr}) {
        // The three objects start at zero width and height, from which OnShowing grows them to 1.
        if (go != nullptr) {
            go->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        }
    }
}

void SeasonalRoomTaskPopup::Scale(Engine::GameObject* go, float to, float seconds, float delay) {
    // An empty tween is not stored, so the list holds only tweens that can be stopped.
    if (Engine::Tween tween = SeasonalTweens::Scale(go, to, seconds, delay)) {
        tweens_.push_back(tween);
    }
}

void SeasonalRoomTaskPopup::SetPanels(bool on) const {
    if (services_ && services_->SetTaskTabLobbyIconsState) {
        services_->SetTaskTabLobbyIconsState(on);
    }
}

void SeasonalRoomTaskPopup::OnShowing(std::shared_ptr<SeasonalRoomTaskPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    if (services_ && services_->Lobby.Messenger) {
        MessengerExtensions::Register<PlayButtonMessage>(*services_->Lobby.Messenger, *this);
    }
    SeasonalRoomTaskButtonView* view = _taskButtonView.Get();
    // Without data the popup still opens, but its task button gets no action and its progress is
    // not updated.
    if (inData) {
        action = inData->Action;
        if (view != nullptr && action) {
            // The handler keeps its own copy of the action, so it does not read the member that
            // OnHiding clears.
            const std::function<void()> callback = action;
            actionClick_ = view->TaskShovelsButtonClick.Subscribe([callback] { callback(); });
        }
        if (view != nullptr) {
            view->UpdateProgress(inData->Progress);
        }
    }
    SetPanels(false);
    // A closing animation may still be running from the last hide and would pull the same scales
    // back to 0. After it is stopped, the play button grows from 0.5 to 1.0 s, the task button
    // from 0.6 to 1.1 s and the close button from 0.5 to 0.9 s.
    LobbyTweens::KillAll(tweens_);
    Scale(_playButtonMover.Get(), 1.0f, 0.5f, 0.5f);
    Scale(view != nullptr ? view->GetGameObject() : nullptr, 1.0f, 0.5f, 0.6f);
    Scale(closeButton ? closeButton->GetGameObject() : nullptr, 1.0f, 0.4f, 0.5f);
    // Subscribed before the pictures are assigned below, so a load of this loader that completes
    // at once is not missed.
    overlayLoaded_ = RevealWhenLoaded(_taskOverlayLoader.Get());
    if (view != nullptr && services_) {
        view->AssignConfiguredImages(services_->Lobby.ConfigValue);
    }
}

void SeasonalRoomTaskPopup::Receive(PlayButtonMessage&) {
    Hide(false);
}

void SeasonalRoomTaskPopup::OnHiding() {
    GenericPopup::OnHiding();
    if (services_ && services_->Lobby.Messenger) {
        MessengerExtensions::Unregister<PlayButtonMessage>(*services_->Lobby.Messenger, *this);
    }
    actionClick_.Dispose();
    action = nullptr;
    overlayLoaded_.Dispose();
    // Stops an opening that is still under way before the shrinking starts. The task button begins
    // 0.1 s after the others and ends last, at 0.6 s.
    LobbyTweens::KillAll(tweens_);
    SeasonalRoomTaskButtonView* view = _taskButtonView.Get();
    Scale(_playButtonMover.Get(), 0.0f, 0.5f, 0.0f);
    Scale(view != nullptr ? view->GetGameObject() : nullptr, 0.0f, 0.5f, 0.1f);
    Scale(closeButton ? closeButton->GetGameObject() : nullptr, 0.0f, 0.4f, 0.0f);
    // The delayed call holds the services and not the popup, so the panels come back even if the
    // popup is destroyed in the meantime.
    const std::shared_ptr<const SeasonalServices> services = services_;
    Popups::PopupEnvironment::CallAfter(PanelsBackSeconds, [services] {
        if (services && services->SetTaskTabLobbyIconsState) {
            services->SetTaskTabLobbyIconsState(true);
        }
    });
}

void SeasonalRoomTaskPopup::OnDestroy() {
    actionClick_.Dispose();
    overlayLoaded_.Dispose();
    // The tweens are stopped and the messages unregistered before the base is torn down, so
    // neither can reach a popup that is going away.
    LobbyTweens::KillAll(tweens_);
    if (services_ && services_->Lobby.Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Lobby.Messenger, *this);
    }
    GenericPopup::OnDestroy();
}

} // namespace Corvella::Tillora
