/*
 * Hides the tutorial popup on a tap of its background button, with the listener added on showing
 * and removed on hiding.
 */
#include "events/adventure/views/PuzzleAdventureTutorialPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

PuzzleAdventureTutorialPopup::PuzzleAdventureTutorialPopup(const PuzzleAdventureTutorialPopup& other)
    : DummyPopup(other), _backgroundButton(other._backgroundButton) {}

void PuzzleAdventureTutorialPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copy constructor leaves the pointer on the source's button; the map turns it into the
    // clone's own, so a tap on the clone doesn't act through the original.
    _backgroundButton.Reset(map.Remap(_backgroundButton.Get()));
}

void PuzzleAdventureTutorialPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                             std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(std::move(inData), std::move(completionAware));
    Engine::ObjectPtr<PuzzleAdventureTutorialPopup> self(this);
    UISafeTool::AddListenerToButton(_backgroundButton.Get(), [self] {
        if (PuzzleAdventureTutorialPopup* popup = self.Get()) {
            popup->Hide(false);
        }
    });
}

void PuzzleAdventureTutorialPopup::OnHiding() {
    // Pairs with OnShowing: a popup shown twice would otherwise carry two listeners.
    UISafeTool::RemoveAllListenersFromButton(_backgroundButton.Get());
    DummyPopup::OnHiding();
}

} // namespace Corvella::Tillora::Presentation
