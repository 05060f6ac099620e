#pragma once

// The adventure's lobby tutorial ("puzzle_adventure_tutorial_popup"): a dimmed screen that tells how pieces open,
// hidden (not cancelled) when its background button is tapped. Its action is queued 1 s after the placement
// "PuzzleAdventureTutorial" (PuzzleAdventureTutorialAction), which the lobby button invokes once per player.
//
// Layout component "PuzzleAdventureTutorialPopup" (besides the shared popup members): path _backgroundButton.

#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora::Presentation {

class PuzzleAdventureTutorialPopup : public Popups::DummyPopup {
public:
    PuzzleAdventureTutorialPopup() = default;
    PuzzleAdventureTutorialPopup(const PuzzleAdventureTutorialPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _backgroundButton;

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Presentation
