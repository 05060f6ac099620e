/*
 * Ties the booster buttons' animations to the hints behind them. The fireworks and magic wand
 * views subscribe to their hint's animation start event on set-up and receive a continuation,
 * which they call after a delay. The pending delays are kept in members so that they can be killed
 * when the view is destroyed or the hint is cancelled.
 */
#include "wordgame/boosters/BoosterHintViews.h"

#include "wordgame/hints/FireworksHint.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/hints/MagicWandHint.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Lexiweave {

// Disposing first keeps a single subscription when the view is set up again; a hint of another
// type leaves it with none.
void UIFireworksHint::OnHintSetUp() {
    animStarted_.Dispose();
    if (auto* fireworks = dynamic_cast<FireworksHint*>(Hint())) {
        Engine::ObjectPtr<UIFireworksHint> self(this);
        animStarted_ = fireworks->AnimStartEvent().Subscribe([self](std::function<void()> continuation) {
            if (UIFireworksHint* view = self.Get()) {
                view->OnAnimStarted(std::move(continuation));
            }
        });
    }
}

// Two timers start together: one runs the continuation at the reveal frame, the other enables the
// button again at the end frame. Dividing a frame number by the frame rate gives seconds.
void UIFireworksHint::OnAnimStarted(std::function<void()> continuation) {
    Engine::UI::Button* button = UseButton();
    if (button) {
        button->SetEnabled(false);
    }
    Engine::ObjectPtr<UIFireworksHint> self(this);
    reveal_ = Engine::EngineTweens::Manager().DelayedCall(RevealFrame / FrameRate, [continuation] {
        if (continuation) {
            continuation();
        }
    });
    end_ = Engine::EngineTweens::Manager().DelayedCall(EndFrame / FrameRate, [self] {
        if (UIFireworksHint* view = self.Get()) {
            if (Engine::UI::Button* used = view->UseButton()) {
                used->SetEnabled(true);
            }
        }
    });
}

void UIFireworksHint::OnDestroy() {
    animStarted_.Dispose();
    // The volley goes with its view: nothing lands on a board after it.
    if (reveal_) {
        reveal_.Kill();
    }
    if (end_) {
        end_.Kill();
    }
    UIHint::OnDestroy();
}

void UIMagicWandHint::OnHintSetUp() {
    animStarted_.Dispose();
    if (auto* wand = dynamic_cast<MagicWandHint*>(Hint())) {
        Engine::ObjectPtr<UIMagicWandHint> self(this);
        animStarted_ = wand->AnimStartEvent().Subscribe(
            [self](std::function<void()> continuation, std::vector<Tillora::WordBoardCell*> cells) {
                if (UIMagicWandHint* view = self.Get()) {
                    view->OnAnimStarted(std::move(continuation), std::move(cells));
                }
            });
    }
}

// A new start kills the wait still pending, so the earlier continuation is dropped, not run early.
void UIMagicWandHint::OnAnimStarted(std::function<void()> continuation, std::vector<Tillora::WordBoardCell*> cells) {
    if (animWait_) {
        animWait_.Kill();
    }
    // An empty list of cells ends at once; otherwise the reveal waits for the wand to land.
    if (cells.empty()) {
        if (continuation) {
            continuation();
        }
        return;
    }
    animWait_ = Engine::EngineTweens::Manager().DelayedCall(_wandFlyDuration, [continuation] {
        if (continuation) {
            continuation();
        }
    });
}

// The base class handles any SKU, but only the wand's own use ends the cell selection.
void UIMagicWandHint::OnHintUsed(Tillora::SkuId sku) {
    UIHint::OnHintUsed(sku);
    if (sku == Tillora::SkuId::MagicWand) {
        if (HintController* controller = GetHintController()) {
            controller->EndPlayerSelectingMagicWandHint(false);
        }
    }
}

void UIMagicWandHint::OnHintCanceled() {
    UIHint::OnHintCanceled();
    KillAndClear();
}

// Killing the wait first means that a cancelled wand cannot reveal anything later; the hint's own
// state is cleared after it.
void UIMagicWandHint::KillAndClear() {
    UIHint::KillAndClear();
    if (animWait_) {
        animWait_.Kill();
    }
    if (auto* wand = dynamic_cast<MagicWandHint*>(Hint())) {
        wand->KillAndClear();
    }
}

void UIMagicWandHint::OnDestroy() {
    animStarted_.Dispose();
    UIHint::OnDestroy();
}

// The parent is passed through the clone map so that a cloned button refers to its own copy, not
// to the source's object.
void UIPeckerHint::OnCloned(const Engine::CloneMap& map) {
    UIHint::OnCloned(map);
    _peckerObjectParent.Reset(map.Remap(_peckerObjectParent.Get()));
}

} // namespace Corvella::Lexiweave
