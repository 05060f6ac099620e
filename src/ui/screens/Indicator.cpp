/*
 * Applies the controller's answer to a badge's view and keeps a badge bobbing. Enabling, starting
 * and change events all lead to one routine that polls until the controller is ready, sets the
 * view once and ends. The bob is a two-part tween sequence whose completion starts the next one.
 * Callbacks look their component up through an object pointer first and do nothing when it is
 * gone.
 */
#include "ui/screens/Indicator.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Screens {

void Indicator::Start() {
    if (auto controller = controller_.lock()) {
        Engine::ObjectPtr<Indicator> self(this);
        changed_ = controller->Changed().Subscribe([self] {
            if (Indicator* indicator = self.Get()) {
                indicator->UpdateIndicator();
            }
        });
    }
    UpdateIndicator();
}

void Indicator::UpdateIndicator() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (pending_.IsRunning()) {
        // At most one wait runs at a time: a newer request replaces the older one.
        StopCoroutine(pending_);
    }
    pending_ = StartCoroutine(WaitAndApply(controller_));
}

Engine::Routine Indicator::WaitAndApply(std::weak_ptr<IndicatorsController> weak) {
    for (;;) {
        const auto controller = weak.lock();
        if (!controller) {
            co_return;
        }
        // For None this stays false, so the routine goes on polling and never touches the view.
        if (controller->IsInited(currentIndicatorType)) {
            if (Engine::GameObject* view = indicatorView.Get()) {
                view->SetActive(controller->IsEnabled(currentIndicatorType));
            }
            co_return;
        }
        Engine::NextFrame frame;
        co_await frame;
    }
}

void IndicatorAnimator::Awake() {
    if (Engine::UI::RectTransform* rect = indicator.Get()) {
        // Each bob is computed from this resting place, so one cut short does not shift the badge.
        initialPosition_ = rect->AnchoredPosition();
    }
    if (playOnAwake) {
        PlayAnimation();
    }
}

Engine::Tween IndicatorAnimator::MoveY(float y, float seconds) {
    Engine::ObjectPtr<Engine::UI::RectTransform> weak(indicator.Get());
    Engine::Tween tween = Engine::EngineTweens::Manager().To<float>(
        [weak] {
            const Engine::UI::RectTransform* rect = weak.Get();
            return rect ? rect->AnchoredPosition().y : 0.0f;
        },
        [weak](float value) {
            if (Engine::UI::RectTransform* rect = weak.Get()) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
            }
        },
        y, seconds);
    if (!animationCurve.Empty()) {
        tween.SetEase(animationCurve);
    }
    return tween;
}

void IndicatorAnimator::PlayAnimation() {
    if (!indicator || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    bob_.Kill();
    bob_ = Engine::EngineTweens::Manager().CreateSequence();
    // With a distance of 30 and a duration of 1, a badge at y 100 goes to 70 in 0.5 s, then back
    // to 100 in 0.5 s.
    bob_.Append(MoveY(initialPosition_.y - distance_, duration_ * 0.5f));
    bob_.Append(MoveY(initialPosition_.y, duration_ * 0.5f));
    Engine::ObjectPtr<IndicatorAnimator> self(this);
    bob_.OnComplete([self] {
        if (IndicatorAnimator* animator = self.Get()) {
            // Cleared first because PlayAnimation kills bob_, which must not be the sequence now
            // running this callback.
            animator->bob_ = Engine::Sequence{}; // this one is ending
            animator->PlayAnimation();
        }
    });
}

void IndicatorAnimator::OnDestroy() {
    bob_.Kill();
}

} // namespace Corvella::Screens
