/*
 * Connects the map button to its click and to two farm events, and decides when it glows. While
 * the component is enabled, a farm load or a newly opened farm reruns UpdateHighlight, which only
 * switches the glow on; OnClicked switches it off. Both record the state in highlighted_ and
 * through ChangeVistaraHighlightChecker. Services must be set before OnEnable, which reads
 * SubscribeFarmLoaded once.
 */
#include "tasks/lobby/OpenFarmNavigationPopupButtonComponent.h"

#include "tasks/lobby/BaseBottomButton.h"

#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/Player.h"
#include "story/tutorials/ITutorialController.h"
#include "wordgame/lobby/ChangeVistaraHighlightChecker.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

void OpenFarmNavigationPopupButtonComponent::Awake() {
    if (!openPopupButton) {
        openPopupButton.Reset(GetGameObject()->GetComponent<Engine::UI::Button>());
    }
    if (!highlightable) {
        highlightable.Reset(GetGameObject()->GetComponent<Highlightable>());
    }
}

void OpenFarmNavigationPopupButtonComponent::OnEnable() {
    Engine::ObjectPtr<OpenFarmNavigationPopupButtonComponent> self(this);
    if (openPopupButton) {
        openPopupButton->OnClick().AddListener([self] {
            if (auto* button = self.Get()) {
                button->OnClicked();
            }
        });
    }
    // Drops earlier subscriptions first, so enabling again does not leave old ones beside the new.
    farmLoaded_.Dispose();
    newFarmOpened_.Dispose();
    if (services_.Farms.SubscribeFarmLoaded) {
        farmLoaded_ = services_.Farms.SubscribeFarmLoaded([self] {
            if (auto* button = self.Get()) {
                button->UpdateHighlight();
            }
        });
    }
    newFarmOpened_ = VistaraSwitchController::NewFarmOpenedEvent().Subscribe([self](const std::string&) {
        if (auto* button = self.Get()) {
            button->UpdateHighlight();
        }
    });
}

void OpenFarmNavigationPopupButtonComponent::OnDisable() {
    farmLoaded_.Dispose();
    newFarmOpened_.Dispose();
    if (openPopupButton) {
        // Clears the button's whole click list; OnEnable adds this component's listener again.
        openPopupButton->OnClick().RemoveAllListeners();
    }
}

void OpenFarmNavigationPopupButtonComponent::UpdateHighlight() {
    Player* player = services_.PlayerProfile ? services_.PlayerProfile() : nullptr;
    const FarmDataPtr farm = services_.Farms.ActiveFarmData ? services_.Farms.ActiveFarmData() : nullptr;
    // CurrentFarm is checked here because it is called right below without another test.
    if (!player || !farm || !services_.Farms.CurrentFarm) {
        return;
    }
    const std::string current = services_.Farms.CurrentFarm();
    if (!farm->IsFarmDeveloped() || !player->DidFarmMarkedCompleted(current)) {
        return;
    }
    Story::ITutorialController* tutorials = services_.Tutorials ? services_.Tutorials() : nullptr;
    const bool tutorialRequired = tutorials && tutorials->IsTutorialRequired(farm->OpenNewFarmTutorial());
    // Gives up only when neither reason holds. Without a tutorial controller, tutorialRequired is
    // false and the task status for SecondFarmMarker decides alone.
    if (!tutorialRequired && player->LastTaskStatusForFarm(SecondFarmMarker) != nullptr) {
        return;
    }
    if (services_.Farms.IsFarmCompleteStory) {
        // The answer is not used: the glow goes on whatever it returns.
        services_.Farms.IsFarmCompleteStory(current);
    }
    if (highlightable) {
        highlightable->OnHighlight();
    }
    highlighted_ = true;
    Presentation::ChangeVistaraHighlightChecker::SaveButtonState(true);
}

void OpenFarmNavigationPopupButtonComponent::OnClicked() {
    if (highlightable) {
        highlightable->OffHighlight();
    }
    // The glow is cleared before the early returns, so a click that does not open the map still
    // ends it.
    highlighted_ = false;
    Presentation::ChangeVistaraHighlightChecker::SaveButtonState(false);
    Presentation::ChangeVistaraHighlightChecker::HighlightOff();
    if (services_.Farms.RechoiceOpen && services_.Farms.RechoiceOpen()) {
        return;
    }
    const FarmDataPtr farm = services_.Farms.ActiveFarmData ? services_.Farms.ActiveFarmData() : nullptr;
    // TrackProgress comes last because it acts as well as answers: it runs only for a developed
    // active farm and when no re-choice is open.
    if (farm && farm->IsFarmDeveloped() && services_.Farms.TrackProgress && services_.Farms.TrackProgress()) {
        return;
    }
    OpenFarmNavigation(services_, "FarmNavigationButton");
}

} // namespace Corvella::Tillora
