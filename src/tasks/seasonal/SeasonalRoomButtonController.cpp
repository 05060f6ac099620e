/*
 * Splits a room button into a view that reports presses and a controller that acts on them. A
 * press travels from the UI button through the view's Pressed event to OnPressed, while feature
 * changes and task events arrive through subscriptions made in Awake and dropped in OnDestroy. The
 * services must be set before the controller's Awake, because the task events are followed only if
 * they are present then.
 */
#include "tasks/seasonal/SeasonalRoomButtonController.h"

#include "tasks/seasonal/SeasonalRoomButton.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

void SeasonalRoomButtonView::Awake() {
    const Engine::ObjectPtr<SeasonalRoomButtonView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_button.Get(), [self] {
        if (SeasonalRoomButtonView* view = self.Get()) {
            view->Pressed.Raise();
        }
    });
}

void SeasonalRoomButtonView::SetEnabled(bool enabled) {
    if (IsAlive()) {
        Widgets::UISafeTool::SetSceneItemActive(GetGameObject(), enabled);
    }
}

void SeasonalRoomButtonView::SetInteractable(bool interactable) {
    if (Engine::UI::Button* button = _button.Get()) {
        button->SetInteractable(interactable);
    }
}

std::shared_ptr<SeasonalRoomsFeature> SeasonalRoomButtonController::InitFeature() {
    return services_ ? services_->FeatureOrNull() : nullptr;
}

void SeasonalRoomButtonController::Awake() {
    // The base is set up before View() and Feature(), which it supplies, are read.
    FeatureController::Awake();
    const Engine::ObjectPtr<SeasonalRoomButtonController> self(this);
    if (SeasonalRoomButtonView* view = View()) {
        pressed_ = view->Pressed.Subscribe([self] {
            if (SeasonalRoomButtonController* controller = self.Get()) {
                controller->OnPressed();
            }
        });
    }
    if (const auto& feature = Feature(); feature && feature->ChangedEvent()) {
        changed_ = feature->ChangedEvent()->Subscribe([self] {
            if (SeasonalRoomButtonController* controller = self.Get()) {
                controller->OnFeatureChanged();
            }
        });
    }
    if (services_) {
        FollowTaskEvents(
            *services_,
            [self](bool interactable) {
                // The controller and its view are both looked up when the event arrives, since the
                // delayed enabling can come after either is gone.
                if (SeasonalRoomButtonController* controller = self.Get()) {
                    if (SeasonalRoomButtonView* view = controller->View()) {
                        view->SetInteractable(interactable);
                    }
                }
            },
            taskSelected_, taskCompleted_);
    }
}

// Handles the off state only: with the feature on, the view is left as it is.
void SeasonalRoomButtonController::UpdateState() {
    if (!IsFeatureEnabled()) {
        if (SeasonalRoomButtonView* view = View()) {
            view->SetEnabled(false);
        }
    }
}

void SeasonalRoomButtonController::OnPressed() {
    if (!IsFeatureEnabled() || !services_) {
        return;
    }
    // The room is reported as opened before the mode switches. The returned parameters are dropped
    // because the transition takes none, and without an active room the transition still runs.
    if (const SeasonalRoomPtr room = Feature()->ActiveSeasonalRoom()) {
        services_->OpenRoomFromButton(room->FarmId());
    }
    if (services_->GameModeTransition) {
        services_->GameModeTransition(GameMode::SeasonRoom, true);
    }
}

void SeasonalRoomButtonController::OnDestroy() {
    FeatureController::OnDestroy();
    pressed_.Dispose();
    changed_.Dispose();
    taskSelected_.Dispose();
    taskCompleted_.Dispose();
}

} // namespace Corvella::Tillora
