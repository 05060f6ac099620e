/*
 * Shows the tutorial button exactly over the lobby button and marks the tutorial as watched.
 * OnShowing runs the mode and story checks first, then hooks up the button, lifts the icon and
 * records; OnTutorialButton hands over to the play helper shared with the tooltip, and OnHiding
 * unhooks the button. The services must be set before the showing.
 */
#include "wordgame/dailychase/DailyChaseLobbyTutorial.h"

#include "wordgame/dailychase/DailyChaseLobbyPlay.h"
#include "wordgame/dailychase/DailyChaseLobbyPopupQueue.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

DailyChaseLobbyTutorial::DailyChaseLobbyTutorial(const DailyChaseLobbyTutorial& other)
    : DummyPopup(other), _tutorialButton(other._tutorialButton), _tutorButtonRoot(other._tutorButtonRoot),
      services_(other.services_) {}

void DailyChaseLobbyTutorial::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // Without the remap the copy would listen on and move the original's button.
    _tutorialButton.Reset(map.Remap(_tutorialButton.Get()));
    _tutorButtonRoot.Reset(map.Remap(_tutorButtonRoot.Get()));
}

void DailyChaseLobbyTutorial::SetServices(std::shared_ptr<const DailyChaseLobbyServices> services) {
    services_ = services ? std::move(services) : std::make_shared<const DailyChaseLobbyServices>();
}

void DailyChaseLobbyTutorial::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                        std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    // An unknown mode, None, does not close the popup; only a known mode other than Vistara does.
    const GameMode mode = services_->CurrentMode ? services_->CurrentMode() : GameMode::None;
    if (mode != GameMode::None && mode != GameMode::Vistara) {
        Hide(false);
        return;
    }
    // Leaves before the tutorial is recorded, so a showing that gave way to a story does not count
    // as watched.
    if (GivesWayToAStory(*this, *services_)) {
        return;
    }
    Engine::ObjectPtr<DailyChaseLobbyTutorial> self(this);
    UISafeTool::AddListenerToButton(_tutorialButton.Get(), [self] {
        if (DailyChaseLobbyTutorial* popup = self.Get()) {
            popup->OnTutorialButton();
        }
    });
    if (IDailyChaseLobbyIcon* icon = services_->Icon ? services_->Icon() : nullptr) {
        if (Engine::Transform* target = icon->IconTransform(); target != nullptr && _tutorButtonRoot) {
            _tutorButtonRoot->SetPosition(target->Position());
        }
        icon->SetTutorialState(true);
    }
    // Recorded under the key that DailyChaseLobbyPopupQueue::ChoosePopup asks for, so later
    // choices pass over the tutorial and can reach the tooltip.
    if (services_->SetTutorialWatched) {
        services_->SetTutorialWatched(DailyChaseLobbyPopupQueue::LobbyTutorial);
    }
}

void DailyChaseLobbyTutorial::OnTutorialButton() {
    PlayChaseFromLobbyPopup(*this, services_);
}

void DailyChaseLobbyTutorial::OnHiding() {
    // Matches the listener added at each showing, so a popup shown again does not start the level
    // twice on one click.
    UISafeTool::RemoveAllListenersFromButton(_tutorialButton.Get());
    DummyPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
