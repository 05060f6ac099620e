#pragma once

// The daily chase's completed popup ("daily_chase_completed_popup", 153), opened by the lobby button once the
// day's chase is done: "OK" turns non-interactable at once, plays its press reaction (interactable again when it
// ends) and hides the popup as cancelled. Hiding plays the animator's "out" (the popup object's own animator when
// none is named).
//
// Layout component "DailyChaseCompletedPopup" (besides the shared popup members): path _okButton; "clips", the
// animator's states ({name, frames, frameRate}; "out" is played).

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "ui/popups/framework/GenericPopup.h"

namespace Corvella::Tillora::Presentation {

class DailyChaseCompletedPopup : public Popups::DummyPopup {
public:
    static constexpr float ReactionSeconds = 0.2f;

    DailyChaseCompletedPopup() = default;
    DailyChaseCompletedPopup(const DailyChaseCompletedPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _okButton;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void OnOk();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Presentation
