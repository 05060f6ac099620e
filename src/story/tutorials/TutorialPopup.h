#pragma once

// The tutorial overlay as a popup ("game_tutorial"): the drawing tools of TutorialOverlayTools over its own
// objects. While it is up the popup manager counts it as hiding, so that it is not reported as the active
// popup and not shown twice. `TasksTutorialData` marks a tutorial about tasks. Each frame moves the hand.
//
// Layout component "TutorialPopup" (besides the shared popup members): the overlay parts (see
// TutorialOverlayTools).

#include "story/tutorials/TutorialOverlayTools.h"

#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Story {

class TutorialPopup : public Popups::DummyPopup, public TutorialOverlayTools {
public:
    // The in-data of a tutorial about tasks.
    class TasksTutorialData : public Popups::DummyPopupData {};

    // True while a tutorial popup is shown.
    static inline bool InTutorial = false;

    TutorialPopup() = default;
    TutorialPopup(const TutorialPopup& other) : DummyPopup(other), TutorialOverlayTools(other) {}

    static void Register(Engine::UI::UILayoutLoader& loader);

    using Popups::DummyPopup::Hide;
    using Popups::DummyPopup::Show;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;
    void HideOverlay(bool cancelled) override { Hide(cancelled); }
    void OnNextTutorialButtonClicked() {}

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription nextClick_;
};

} // namespace Corvella::Story
