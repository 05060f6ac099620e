/*
 * Wires the two buttons in Awake and, on hiding, starts the closing animation before handing over
 * to the base popup. The campaign in the in-data isn't read here, only passed on.
 */
#include "wordgame/levelrush/LevelRushTimeOut.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

LevelRushTimeOut::LevelRushTimeOut(const LevelRushTimeOut& other)
    : GenericPopup(other), _continue(other._continue), _quit(other._quit), _mainAnimator(other._mainAnimator) {}

// The base remaps its own parts first; the three references copied by the constructor follow.
void LevelRushTimeOut::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _continue.Reset(map.Remap(_continue.Get()));
    _quit.Reset(map.Remap(_quit.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void LevelRushTimeOut::Awake() {
    GenericPopup::Awake();
    // The handlers hold an object pointer, not a raw this, and test it on each click, so a click
    // after the popup is gone does nothing.
    Engine::ObjectPtr<LevelRushTimeOut> self(this);
    UISafeTool::AddListenerToButton(_continue.Get(), [self] {
        if (LevelRushTimeOut* popup = self.Get()) {
            popup->Continue();
        }
    });
    UISafeTool::AddListenerToButton(_quit.Get(), [self] {
        if (LevelRushTimeOut* popup = self.Get()) {
            popup->Quit();
        }
    });
}

void LevelRushTimeOut::OnHiding() {
    // Without an animator, or without an "out" state, the popup hides with no animation from here.
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get();
        animator != nullptr && animator->GetAnimator().HasState(OutState)) {
        animator->GetAnimator().Play(OutState);
    }
    GenericPopup::OnHiding();
}

void LevelRushTimeOut::OnDisable() {
    GenericPopup::OnDisable();
}

void LevelRushTimeOut::OnShowing(std::shared_ptr<LevelRushPopupInData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

} // namespace Corvella::Tillora::Presentation
