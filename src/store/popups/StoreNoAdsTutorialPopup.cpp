/*
 * Runs a popup whose own button and a button borrowed from the HUD lead to the same click handler.
 * Awake wires the popup's own button, OnShowing lifts the coins panel and lends the HUD button to
 * the popup, and OnHiding undoes both through the installed services. The handler hides the popup
 * first and then reports the icon click.
 */
#include "store/popups/StoreNoAdsTutorialPopup.h"

#include "store/popups/OpenStoreButton.h"
#include "store/popups/StorePopupRedesignServices.h"

#include "platform/engine/GameObject.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

// Points the copied reference at the clone's own button. _mainAnimator needs no remap, because
// Awake looks it up on the popup's own object.
void StoreNoAdsTutorialPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    _button.Reset(map.Remap(_button.Get()));
}

void StoreNoAdsTutorialPopup::Awake() {
    DummyPopup::Awake();
    _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    if (Engine::UI::Button* button = _button.Get()) {
        // The listener holds an ObjectPtr and checks it on each click, so a click that comes once
        // the popup is gone does nothing.
        click_ = button->OnClick().Subscribe([self = Engine::ObjectPtr<StoreNoAdsTutorialPopup>(this)] {
            if (StoreNoAdsTutorialPopup* popup = self.Get()) {
                popup->OnClick();
            }
        });
    }
}

void StoreNoAdsTutorialPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                        std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    const StorePopupRedesignServices& services = StorePopupRedesignEnvironment::Current();
    if (services.setCoinsPanelOverAll) {
        services.setCoinsPanelOverAll(true);
    }
    // A service set without the getter, or a getter that returns null, leaves only the popup's own
    // button wired.
    if (Engine::UI::Button* area = services.coinStoreButton ? services.coinStoreButton() : nullptr) {
        area->OnClick().AddListener([self = Engine::ObjectPtr<StoreNoAdsTutorialPopup>(this)] {
            if (StoreNoAdsTutorialPopup* popup = self.Get()) {
                popup->OnClick();
            }
        });
        area->GetGameObject()->SetActive(true);
    }
}

void StoreNoAdsTutorialPopup::OnHiding() {
    const StorePopupRedesignServices& services = StorePopupRedesignEnvironment::Current();
    if (services.setCoinsPanelOverAll) {
        services.setCoinsPanelOverAll(false);
    }
    if (Engine::UI::Button* area = services.coinStoreButton ? services.coinStoreButton() : nullptr) {
        area->OnClick().RemoveAllListeners();
        area->GetGameObject()->SetActive(false);
    }
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    DummyPopup::OnHiding();
}

void StoreNoAdsTutorialPopup::OnClick() {
    // Both buttons end here, so a click during the hide is dropped and does not report the icon
    // click a second time.
    if (!IsShowing() || IsInProcessOfHiding()) {
        return;
    }
    Hide(false);
    OpenStoreButton::IconClicked(OpenStoreButton::NoAdsTutorialSource);
}

void StoreNoAdsTutorialPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<StoreNoAdsTutorialPopup>(
        loader, "StoreNoAdsTutorialPopup",
        [](StoreNoAdsTutorialPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            Popups::PopupLayouts::Reference(go, c, "_button", later, popup._button);
        });
}

} // namespace Corvella::Tillora
