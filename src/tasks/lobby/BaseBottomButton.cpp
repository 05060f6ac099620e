/*
 * Joins a bottom-bar button to its feature through one slot, ClickAction. An enabled controller
 * fills the slot with a callback to its Clicked, which runs OnClicked unless placements are busy;
 * disabling empties it. The button decides when the slot runs: at once, or after the tasks-buttons
 * popup has closed and a short delay has passed. Because the delayed call reads the slot only when
 * it fires, a controller disabled in between is not called.
 */
#include "tasks/lobby/BaseBottomButton.h"

#include "tasks/lobby/LobbyTweens.h"

#include "analytics/IAnalyticsProvider.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora {

void BaseBottomButton::Start() {
    SetTooltipActive(false);
    AddListener();
}

void BaseBottomButton::OnDestroy() {
    RemoveListener();
    LobbyTweens::Kill(clickDelay_);
}

// Without a button nothing changes, not even the icon. Locking also hides the new badge, and
// unlocking does not bring it back.
void BaseBottomButton::SetLocked(bool state) {
    if (!button) {
        return;
    }
    button->SetInteractable(!state);
    SetTooltipActive(state);
    if (state) {
        SetNewBadgeActive(false);
    }
}

void BaseBottomButton::SetTooltipActive(bool enable) {
    if (icon) {
        icon->SetSprite(enable ? lockedIcon : defaultIcon);
    }
}

void BaseBottomButton::SetBadge(const Engine::ObjectPtr<Engine::GameObject>& badge, bool active) {
    if (badge && badge->ActiveSelf() != active) {
        badge->SetActive(active);
    }
}

void BaseBottomButton::SetNewBadgeActive(bool active) {
    SetBadge(newBadge, active);
}

void BaseBottomButton::SetNotificationBadgeActive(bool active) {
    SetBadge(notificationBadge, active);
}

void BaseBottomButton::SetOffline(bool offline) {
    SetBadge(offlineView, offline);
}

void BaseBottomButton::SetTutorialView() {
    if (!canvas) {
        return;
    }
    baseLayerName_ = canvas->SortingLayerName();
    canvas->SetSortingLayerName(TutorialLayerName);
}

void BaseBottomButton::SetNormalView() {
    if (canvas) {
        // The saved layer name is empty if SetTutorialView has not run, and the canvas then goes
        // to "Lobby UI".
        canvas->SetSortingLayerName(baseLayerName_.empty() ? std::string(NormalLayerName) : baseLayerName_);
    }
}

void BaseBottomButton::AddListener() {
    if (button) {
        Engine::ObjectPtr<BaseBottomButton> self(this);
        button->OnClick().AddListener([self] {
            if (BaseBottomButton* b = self.Get()) {
                b->OnClick();
            }
        });
    }
}

void BaseBottomButton::RemoveListener() {
    if (button) {
        button->OnClick().RemoveAllListeners();
    }
}

void BaseBottomButton::OnClick() {
    const LobbyPopups& popups = services_.Popups;
    // The closing route needs all three popup functions; if one of them is missing, the click
    // action runs at once.
    const bool onlyTasksButtons = popups.ActiveCount && popups.IsActive && popups.Hide && popups.ActiveCount() == 1 &&
                                  popups.IsActive(Popups::PopupID::tasks_buttons_popup);
    if (!onlyTasksButtons) {
        if (ClickAction) {
            ClickAction();
        }
        return;
    }
    Engine::ObjectPtr<BaseBottomButton> self(this);
    popups.Hide(Popups::PopupID::tasks_buttons_popup, false, [self] {
        BaseBottomButton* b = self.Get();
        if (!b || !Engine::EngineTweens::IsInstalled()) {
            return;
        }
        // Drops a delayed call still pending from an earlier click, so at most one is waiting at a
        // time.
        b->clickDelay_.Kill();
        b->clickDelay_ = Engine::EngineTweens::Manager().DelayedCall(
            ClickAfterPopupSeconds,
            [self] {
                if (BaseBottomButton* button = self.Get(); button && button->ClickAction) {
                    button->ClickAction();
                }
            },
            false);
    });
}

// The click is logged even when Show answers false, but without a Show function the method returns
// false before anything is logged.
bool OpenFarmNavigation(const LobbyServices& services, const std::string& triggerPlace) {
    if (!services.Popups.Show) {
        return false;
    }
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "farm_navigation";
    eventData->IsInapp = false;
    eventData->TriggerPlace = triggerPlace;
    eventData->Trigger = "icon_clicked";
    const bool shown = services.Popups.Show(Popups::PopupID::farm_navigation, eventData);
    if (services.Analytics) {
        services.Analytics->LogEvent("icon_clicked", {{"type", std::string("map")}, {"source", std::string("lobby")}});
    }
    return shown;
}

void BottomButtonController::OnEnable() {
    if (!baseButton) {
        return;
    }
    baseButton->SetLocked(false);
    Engine::ObjectPtr<BottomButtonController> self(this);
    // The assignment replaces whatever action was set before, so a button serves one controller at
    // a time. The handle is checked on each click because the button may outlive the controller.
    baseButton->ClickAction = [self] {
        if (BottomButtonController* controller = self.Get()) {
            controller->Clicked();
        }
    };
}

void BottomButtonController::OnDisable() {
    if (baseButton) {
        baseButton->ClickAction = nullptr;
    }
}

void BottomButtonController::Clicked() {
    // An unset PlacementsBusy counts as not busy, so the click goes through.
    if (!services_.PlacementsBusy || !services_.PlacementsBusy()) {
        OnClicked();
    }
}

void FarmsBottomButtonController::OnClicked() {
    OpenFarmNavigation(Services(), "BottomBar");
}

void SettingsBottomButtonController::OnClicked() {
    if (Services().Popups.Show) {
        Services().Popups.Show(Popups::PopupID::settings, nullptr);
    }
}

} // namespace Corvella::Tillora
