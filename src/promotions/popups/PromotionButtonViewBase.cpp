/*
 * Drives a promotion button's clicks and its periodic refresh, while the subclass supplies the
 * rules. Start wires the click, enables the rules and restarts the countdown that Update runs
 * down. Disabling or destroying ends the click subscription.
 */
#include "promotions/popups/PromotionButtonViewBase.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora {

PromotionButtonViewBase::PromotionButtonViewBase(const PromotionButtonViewBase& other)
    : Behaviour(other), _root(other._root), _button(other._button), _timerText(other._timerText) {}

void PromotionButtonViewBase::Start() {
    // OnEnable also runs Start, so the earlier subscription is ended before another is made.
    click_.Dispose();
    if (Engine::UI::Button* button = _button.Get()) {
        Engine::ObjectPtr<PromotionButtonViewBase> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (PromotionButtonViewBase* view = self.Get(); view != nullptr && view->HasRules()) {
                view->Press();
            }
        });
    }
    if (HasRules()) {
        EnableRules();
    }
    nextRefreshIn_ = 1;
}

void PromotionButtonViewBase::OnEnable() {
    Start();
}

void PromotionButtonViewBase::OnDisable() {
    click_.Dispose();
}

void PromotionButtonViewBase::OnDestroy() {
    click_.Dispose();
}

void PromotionButtonViewBase::Update() {
    nextRefreshIn_ -= Engine::Time::UnscaledDeltaTime();
    if (nextRefreshIn_ > 0) {
        return;
    }
    nextRefreshIn_ = 1;
    if (HasRules()) {
        RefreshRules();
    }
}

} // namespace Corvella::Tillora
