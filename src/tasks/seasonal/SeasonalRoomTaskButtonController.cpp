/*
 * Connects the task button's view to the room scene: progress and visibility go down to the view,
 * and presses come up from it through this controller's own event. A timer in Update drives
 * UpdateState, which matches the view to the game mode and hands it the configured pictures.
 */
#include "tasks/seasonal/SeasonalRoomTaskButtonController.h"

#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

// A null loader gives an empty subscription, so callers need no check of their own. The handler
// captures nothing and works on the loader passed to it. The caller keeps the result and disposes
// it when the reveal is no longer wanted.
EventSubscription RevealWhenLoaded(Presentation::ImageLoader* loader) {
    if (loader == nullptr) {
        return {};
    }
    return loader->ImageLoaded().Subscribe([](Presentation::ImageLoader& loaded) {
        if (Engine::UI::Image* image = loaded.Image()) {
            Widgets::UISafeTool::SetSceneItemActive(image->GetGameObject(), true);
        }
    });
}

SeasonalRoomTaskButtonController::SeasonalRoomTaskButtonController(const SeasonalRoomTaskButtonController& other)
    : Behaviour(other), _view(other._view), _taskOverlayLoader(other._taskOverlayLoader), services_(other.services_) {}

void SeasonalRoomTaskButtonController::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _view.Reset(map.Remap(_view.Get()));
    _taskOverlayLoader.Reset(map.Remap(_taskOverlayLoader.Get()));
}

void SeasonalRoomTaskButtonController::Awake() {
    if (SeasonalRoomTaskButtonView* view = _view.Get()) {
        const Engine::ObjectPtr<SeasonalRoomTaskButtonController> self(this);
        // Listeners subscribe to the controller's event and so need not know the view.
        viewClick_ = view->TaskShovelsButtonClick.Subscribe([self] {
            if (SeasonalRoomTaskButtonController* controller = self.Get()) {
                controller->taskShovelsButtonClick_.Raise();
            }
        });
    }
    overlayLoaded_ = RevealWhenLoaded(_taskOverlayLoader.Get());
}

void SeasonalRoomTaskButtonController::OnDestroy() {
    viewClick_.Dispose();
    overlayLoaded_.Dispose();
}

void SeasonalRoomTaskButtonController::Update() {
    _updateTimer += Engine::Time::DeltaTime();
    // The timer restarts from zero and drops any overshoot: with frames of 0.2 s it reaches 0.6 on
    // the third frame, refreshes, and counts from 0 again.
    if (_updateTimer >= RefreshSeconds) {
        UpdateState();
        _updateTimer = 0.0f;
    }
}

void SeasonalRoomTaskButtonController::UpdateState() {
    SeasonalRoomTaskButtonView* view = _view.Get();
    if (view == nullptr || !services_) {
        return;
    }
    view->SetActiveForSeasonalRoom(services_->Mode() == GameMode::SeasonRoom);
    // The configuration is read again on each pass, in every mode, so a value that arrives late is
    // picked up at the next one.
    view->AssignConfiguredImages(services_->Lobby.ConfigValue);
}

void SeasonalRoomTaskButtonController::UpdateProgress(const IntProgress& progress) {
    if (SeasonalRoomTaskButtonView* view = _view.Get()) {
        view->UpdateProgress(progress);
    }
}

void SeasonalRoomTaskButtonController::SetParentActive(bool active) {
    if (SeasonalRoomTaskButtonView* view = _view.Get()) {
        view->SetParentActive(active);
    }
}

} // namespace Corvella::Tillora
