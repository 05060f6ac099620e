/*
 * Keeps a set of badges current by refreshing them at start, at timed intervals and whenever the
 * store or personal offer popup shows.
 */
#include "store/badges/UIBadgeMenuController.h"

#include "platform/engine/Time.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Tillora {

void UIBadgeMenuController::OnCloned(const Engine::CloneMap& map) {
    for (auto& badge : uiBadges) {
        badge.Reset(map.Remap(badge.Get()));
    }
}

void UIBadgeMenuController::Start() {
    // The handler goes through an object pointer and tests it, so an event arriving after this
    // object is gone does nothing.
    Engine::ObjectPtr<UIBadgeMenuController> self(this);
    popupShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([self](Popups::PopupID id) {
        UIBadgeMenuController* live = self.Get();
        if (live != nullptr && (id == Popups::PopupID::store || id == Popups::PopupID::personal_offer)) {
            live->UpdateBadges();
        }
    });
    UpdateBadges();
}

void UIBadgeMenuController::Update() {
    if (Engine::Time::ScaledTime() >= _nextTime) {
        UpdateBadges();
        // Advances from the previous due time, not from now: after a pause of several intervals,
        // successive frames each refresh once until the schedule catches up.
        _nextTime += Interval;
    }
}

void UIBadgeMenuController::OnDestroy() {
    popupShown_ = {};
}

void UIBadgeMenuController::UpdateBadges() {
    for (const auto& badge : uiBadges) {
        if (UIBadge* live = badge.Get()) {
            live->SetupItem();
        }
    }
}

} // namespace Corvella::Tillora
