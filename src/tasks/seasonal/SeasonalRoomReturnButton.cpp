/*
 * Takes the player out of a seasonal room on a press, either at once or after a one-frame wait
 * when the farm navigation has to open as well. Both paths leave through BackToFarm.
 */
#include "tasks/seasonal/SeasonalRoomReturnButton.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

// A return in progress is not copied, and the copied references are remapped in OnCloned.
SeasonalRoomReturnButton::SeasonalRoomReturnButton(const SeasonalRoomReturnButton& other)
    : SeasonalLobbyButton(other), _seasonRoomReturnButton(other._seasonRoomReturnButton),
      _highlightEffect(other._highlightEffect) {}

void SeasonalRoomReturnButton::OnCloned(const Engine::CloneMap& map) {
    SeasonalLobbyButton::OnCloned(map);
    _seasonRoomReturnButton.Reset(map.Remap(_seasonRoomReturnButton.Get()));
    _highlightEffect.Reset(map.Remap(_highlightEffect.Get()));
}

void SeasonalRoomReturnButton::Awake() {
    const Engine::ObjectPtr<SeasonalRoomReturnButton> self(this);
    Widgets::UISafeTool::AddListenerToButton(_seasonRoomReturnButton.Get(), [self] {
        if (SeasonalRoomReturnButton* button = self.Get()) {
            button->OnClick();
        }
    });
}

void SeasonalRoomReturnButton::SetInteractable(bool interactable) {
    if (Engine::UI::Button* button = _seasonRoomReturnButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void SeasonalRoomReturnButton::SetActive(bool active) {
    Widgets::UISafeTool::SetSceneItemActive(_highlightEffect.Get(), active);
}

void SeasonalRoomReturnButton::BackToFarm() {
    if (services_ && services_->GameModeTransition) {
        // An unset IsSeasonalView counts as false. It is asked at the moment of leaving, so after
        // the one-frame wait it gives the state of that later frame.
        services_->GameModeTransition(GameMode::Vistara, services_->IsSeasonalView && services_->IsSeasonalView());
    }
}

void SeasonalRoomReturnButton::OnClick() {
    if (!services_) {
        return;
    }
    // An unset hook counts as no navigation needed, so the player leaves directly.
    if (!(services_->IsNeedToOpenFarmNavigation && services_->IsNeedToOpenFarmNavigation())) {
        BackToFarm();
        return;
    }
    // The routine holds its own reference to the services, so the navigation step does not depend
    // on the button: if the handle is empty after the wait, BackToFarm is skipped and the tab is
    // still requested. Otherwise the transition is requested before the tab.
    const std::shared_ptr<const SeasonalServices> services = services_;
    const Engine::ObjectPtr<SeasonalRoomReturnButton> self(this);
    returning_ = StartCoroutine([self, services]() -> Engine::Routine {
        Engine::NextFrame frame;
        co_await frame;
        if (SeasonalRoomReturnButton* button = self.Get()) {
            button->BackToFarm();
        }
        if (services->ShowFarmNavigationSeasonalTab) {
            services->ShowFarmNavigationSeasonalTab();
        }
    });
}

} // namespace Corvella::Tillora
