/*
 * Runs the popup's "OK" press and its closing animation on top of the shared popup's life cycle.
 * Awake adds the button's listener and OnDestroy removes it; a press goes through OnOk to Hide.
 * Each override also runs the base version.
 */
#include "wordgame/dailychase/DailyChaseCompletedPopup.h"

#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

DailyChaseCompletedPopup::DailyChaseCompletedPopup(const DailyChaseCompletedPopup& other)
    : DummyPopup(other), _okButton(other._okButton), _mainAnimator(other._mainAnimator) {}

void DailyChaseCompletedPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // The copy constructor leaves both handles on the source's objects; remapping points them at
    // the clone's own button and animator.
    _okButton.Reset(map.Remap(_okButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void DailyChaseCompletedPopup::Awake() {
    DummyPopup::Awake();
    if (!_mainAnimator) {
        _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    }
    // The listener holds a handle instead of `this`, so a press that finds the popup gone does
    // nothing.
    Engine::ObjectPtr<DailyChaseCompletedPopup> self(this);
    UISafeTool::AddListenerToButton(_okButton.Get(), [self] {
        if (DailyChaseCompletedPopup* popup = self.Get()) {
            popup->OnOk();
        }
    });
}

void DailyChaseCompletedPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(_okButton.Get());
    DummyPopup::OnDestroy();
}

void DailyChaseCompletedPopup::OnHiding() {
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play("out");
    }
    DummyPopup::OnHiding();
}

void DailyChaseCompletedPopup::OnOk() {
    if (Engine::UI::Button* button = _okButton.Get()) {
        button->SetInteractable(false);
        Engine::ObjectPtr<Engine::UI::Button> held(button);
        Widgets::AnimationsUtils::PlayReactionAnimation(*button->GetGameObject()->GetTransform(), ReactionSeconds,
                                                        [held] {
                                                            // Hide is called right after the reaction starts, so
                                                            // the button may be gone when the reaction ends.
                                                            if (Engine::UI::Button* b = held.Get()) {
                                                                b->SetInteractable(true);
                                                            }
                                                        });
    }
    Hide(true);
}

} // namespace Corvella::Tillora::Presentation
