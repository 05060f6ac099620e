/*
 * Drives an animator from an effect: toggles its enabled state, sets a bool parameter or jumps to
 * a state. Each Play() runs the base play first, so the owner's completion is scheduled even when
 * the animator turns out to be missing. The delayed variants wait on their own tween or coroutine,
 * separate from that completion, and look their target up again when the wait ends.
 */
#include "ui/effects/AnimatorEffects.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

// ActivateAnimatorEffect

void ActivateAnimatorEffect::Start() {
    if (!autoenable || !transform) {
        return;
    }
    if (auto* component = transform->GetComponent<Engine::AnimatorComponent>()) {
        component->SetEnabled(activate);
    } else {
        Engine::Debug::LogWarning("<color=red>ANIMATOR IS NULL!</color>", this);
    }
}

void ActivateAnimatorEffect::Play() {
    BaseEffect::Play();
    if (Duration() <= 0 && Delay() <= 0) {
        Activate();
        return;
    }
    Engine::ObjectPtr<ActivateAnimatorEffect> self(this);
    // The tween's length is the duration and its start is pushed back by the delay, so delay 1 and
    // duration 0.5 apply the state after 1.5 seconds, on game time unless ignoreUpdate is set.
    delaytween_ = Tweens().DelayedCall(
        Duration(),
        [self] {
            if (auto* effect = self.Get()) {
                effect->Activate();
            }
        },
        ignoreUpdate);
    delaytween_.SetDelay(Delay());
}

void ActivateAnimatorEffect::Activate() {
    if (!transform) {
        return;
    }
    if (auto* component = transform->GetComponent<Engine::AnimatorComponent>()) {
        component->SetEnabled(activate);
    }
}

void ActivateAnimatorEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(delaytween_);
}

// AnimatorBoolEffect

void AnimatorBoolEffect::Play() {
    BaseEffect::Play();
    Engine::AnimatorComponent* component = animator.Get();
    // An animator that plays no state has no controller to take the parameter.
    if (component != nullptr && component->IsActiveAndEnabled() &&
        !component->GetAnimator().CurrentStateName().empty()) {
        component->GetAnimator().SetBool(paramName, state);
        return;
    }
    Engine::Debug::LogWarning("<color=red><b>[Animator is null or disable]</b></color> " + ClassName(), this);
}

// AnimatorSetStateEffect

void AnimatorSetStateEffect::Play() {
    BaseEffect::Play();
    if (!animator) {
        return;
    }
    if (delay == 0) {
        animator->GetAnimator().Play(statename, 0);
        return;
    }
    // The target and the state name are copied now, so changing the fields during the wait does
    // not alter the play already pending.
    Engine::ObjectPtr<Engine::AnimatorComponent> target = animator;
    const std::string state = statename;
    delayCoroutine_ = ComponentUtility::DelayedCall(*this, delay, [target, state] {
        if (auto* component = target.Get()) {
            component->GetAnimator().Play(state, 0);
        }
    });
}

void AnimatorSetStateEffect::Play(float value) {
    // This call and Play() below each schedule a completion; the callback is cleared by its first
    // run, so the second completion does not repeat it.
    BaseEffect::Play(value);
    if (animator) {
        animator->GetAnimator().SetSpeed(value);
    }
    Play();
}

void AnimatorSetStateEffect::Interrupting() {
    if (delayCoroutine_) {
        StopCoroutine(delayCoroutine_);
    }
}

bool AnimatorSetStateEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!animator) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "AnimatorSetStateEffect _animator is NULL", this);
    }
    // Both checks run before returning, so one call reports a missing animator and an empty state
    // name together.
    if (statename.empty()) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "AnimatorSetStateEffect cantains empty states", this);
    }
    return animator && !statename.empty();
}

} // namespace Corvella::Effects
