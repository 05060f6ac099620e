/*
 * Shows one of two views, each with its own button, and hides when either button is pressed.
 * Register fills the view and button pointers from the layout and hands over the services; a copy
 * takes those pointers along and OnCloned then points them at the clone's own objects. Awake hides
 * both views and wires the buttons, OnShowing picks the view for the player's place, and OnHiding
 * animates whichever view is active.
 */
#include "challenges/center/views/ChallengeTutorialPopup.h"

#include "challenges/center/views/ChallengePopupOutState.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

// The member list is written by hand, so a new field has to be added here and, if it points into
// the popup's hierarchy, in OnCloned too. The services are shared between copies, not duplicated.
ChallengeTutorialPopup::ChallengeTutorialPopup(const ChallengeTutorialPopup& other)
    : GenericPopup(other), _lobbyView(other._lobbyView), _levelView(other._levelView), _lobbyButton(other._lobbyButton),
      _levelButton(other._levelButton), services_(other.services_) {}

void ChallengeTutorialPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Until this remapping the copied pointers still name the source popup's objects, and toggling
    // a view would act on the wrong popup.
    _lobbyView.Reset(map.Remap(_lobbyView.Get()));
    _levelView.Reset(map.Remap(_levelView.Get()));
    _lobbyButton.Reset(map.Remap(_lobbyButton.Get()));
    _levelButton.Reset(map.Remap(_levelButton.Get()));
}

void ChallengeTutorialPopup::Awake() {
    GenericPopup::Awake();
    for (const auto* view : {&_lobbyView, &_levelView}) {
        if (Engine::GameObject* found = view->Get()) {
            found->SetActive(false);
        }
    }
    // The listeners hold an ObjectPtr and test it on each press, instead of relying on a raw this
    // staying valid.
    Engine::ObjectPtr<ChallengeTutorialPopup> self(this);
    for (const auto* button : {&_lobbyButton, &_levelButton}) {
        Widgets::UISafeTool::AddListenerToButton(button->Get(), [self] {
            if (ChallengeTutorialPopup* popup = self.Get()) {
                popup->ButtonClick();
            }
        });
    }
}

void ChallengeTutorialPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                       std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Missing services or an empty callback count as being in the farm, so one view is chosen in
    // every case.
    const bool inFarm = !services_ || !services_->IsInFarm || services_->IsInFarm();
    // Both views are reset, not just the one about to show, because the choice can differ from one
    // showing to the next.
    for (const Engine::GameObject* view : {_lobbyView.Get(), _levelView.Get()}) {
        if (view != nullptr) {
            ChallengePopupOutState::Reset(*this, view->GetComponent<Engine::UI::RectTransform>());
        }
    }
    if (Engine::GameObject* view = _lobbyView.Get()) {
        view->SetActive(inFarm);
    }
    if (Engine::GameObject* view = _levelView.Get()) {
        view->SetActive(!inFarm);
    }
}

void ChallengeTutorialPopup::OnHiding() {
    // The view shown plays "out" as the popup hides.
    for (const Engine::GameObject* view : {_lobbyView.Get(), _levelView.Get()}) {
        // The active flag set in OnShowing tells which view to animate; a view that is missing,
        // inactive or without a RectTransform is skipped.
        auto* part = view != nullptr && view->ActiveSelf() ? view->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (part != nullptr) {
            ChallengePopupOutState::Play(*this, part);
        }
    }
    GenericPopup::OnHiding();
}

void ChallengeTutorialPopup::ButtonClick() {
    // A second press while the popup is already hiding does nothing, so Hide is not started twice.
    if (IsShowing() && !IsInProcessOfHiding()) {
        Hide(false);
    }
}

void ChallengeTutorialPopup::Register(Engine::UI::UILayoutLoader& loader,
                                      std::shared_ptr<const ChallengeTutorialPopupServices> services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<ChallengeTutorialPopup>(
        loader, "ChallengeTutorialPopup",
        [services](ChallengeTutorialPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Object(go, c, "_lobbyView", later,
                                 [&popup](Engine::GameObject& found) { popup._lobbyView.Reset(&found); });
            PopupLayouts::Object(go, c, "_levelView", later,
                                 [&popup](Engine::GameObject& found) { popup._levelView.Reset(&found); });
            PopupLayouts::Reference(go, c, "_lobbyButton", later, popup._lobbyButton);
            PopupLayouts::Reference(go, c, "_levelButton", later, popup._levelButton);
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
