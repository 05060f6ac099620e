/*
 * Switches a target object on or off through two timers. Play() first schedules the base
 * completion, then runs Do() at once or after the delay; Do() switches the target or starts the
 * duration timer, which ends in Disable(). The completion is a separate timer on unscaled time, so
 * it does not follow the action when game time is scaled. Interrupting an ActivateEffect or a
 * DeactivateEffect kills both timers and switches the target off.
 */
#include "ui/effects/ActivationEffectBase.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

// The callback holds an ObjectPtr and looks the effect up when the timer fires, so a timer that
// outlives its effect does nothing. The call through the member pointer still dispatches
// virtually: &ActivationEffectBase::Disable reaches DeactivateEffect's own Disable().
std::function<void()> ActivationEffectBase::Bound(void (ActivationEffectBase::*action)()) {
    Engine::ObjectPtr<ActivationEffectBase> self(this);
    return [self, action] {
        if (ActivationEffectBase* effect = self.Get()) {
            (effect->*action)();
        }
    };
}

void ActivationEffectBase::StartDelay(float seconds, void (ActivationEffectBase::*action)()) {
    tweenDelay_ = Tweens().DelayedCall(seconds, Bound(action), true);
}

void ActivationEffectBase::StartDuration(float seconds, void (ActivationEffectBase::*action)()) {
    // With game time at half speed, delay 1 and duration 2, this timer ends 1 + 4 = 5 real seconds
    // after Play(), while the base completion runs at 3. With ignoreUpdate both fall at 3.
    tweenDo_ = Tweens().DelayedCall(seconds, Bound(action), ignoreUpdate);
}

void ActivationEffectBase::KillHandles() {
    TweenerExtensions::KillAndClear(tweenDo_);
    TweenerExtensions::KillAndClear(tweenDelay_);
}

void ActivationEffectBase::Enable() {
    if (Engine::Transform* t = transform.Get()) {
        t->GetGameObject()->SetActive(true);
    }
}

void ActivationEffectBase::Disable() {
    if (Engine::Transform* t = transform.Get()) {
        t->GetGameObject()->SetActive(false);
    }
}

bool ActivationEffectBase::IsValidTarget(const std::string& warning) {
    if (transform) {
        return true;
    }
    Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + warning, this);
    return false;
}

// ActivateEffect

void ActivateEffect::Play() {
    BaseEffect::Play();
    if (delay <= 0) {
        Do();
    } else {
        StartDelay(Delay(), static_cast<void (ActivationEffectBase::*)()>(&ActivateEffect::Do));
    }
}

void ActivateEffect::Do() {
    const float length = Duration();
    Enable();
    if (length > 0) {
        StartDuration(length, &ActivationEffectBase::Disable);
    }
}

// Stops the action only; the completion scheduled by the base play stays pending, so the owner's
// callback still runs.
void ActivateEffect::Interrupting() {
    KillHandles();
    Disable();
}

bool ActivateEffect::IsValid(const std::string& sender) {
    (void)sender;
    return IsValidTarget(" _transform is NULL");
}

// DeactivateEffect

bool DeactivateEffect::OwnObjectExists() const {
    const Engine::GameObject* go = GetGameObject();
    return go != nullptr && go->IsAlive();
}

void DeactivateEffect::Play() {
    BaseEffect::Play();
    if (!OwnObjectExists()) {
        return;
    }
    if (Delay() > 0) {
        StartDelay(Delay(), static_cast<void (ActivationEffectBase::*)()>(&DeactivateEffect::Do));
    } else {
        Do();
    }
}

void DeactivateEffect::Do() {
    if (!OwnObjectExists()) {
        return;
    }
    const float length = Duration();
    if (length <= 0) {
        Disable();
    } else {
        // The target stays on until this timer ends: delay 1 and duration 2 switch it off after 3
        // seconds.
        StartDuration(length, &ActivationEffectBase::Disable);
    }
}

void DeactivateEffect::Disable() {
    Engine::Transform* t = transform.Get();
    if (!IsAlive() || !OwnObjectExists() || t == nullptr || t->GetGameObject() == nullptr) {
        return;
    }
    t->GetGameObject()->SetActive(false);
}

void DeactivateEffect::Enable() {
    Engine::Transform* t = transform.Get();
    if (t == nullptr || t->GetGameObject() == nullptr) {
        return;
    }
    t->GetGameObject()->SetActive(true);
}

void DeactivateEffect::Interrupting() {
    KillHandles();
    Disable();
}

bool DeactivateEffect::IsValid(const std::string& sender) {
    (void)sender;
    return IsValidTarget(" GetTransform is NULL");
}

// RandomActivateEffect

float RandomActivateEffect::Delay() {
    delay = Engine::Random::Range(lowDelay, highDelay);
    return delay;
}

void RandomActivateEffect::Play() {
    // The base play comes first because it reads Delay(), which stores a new draw in delay, and
    // the test below looks at that draw. StartDelay then draws once more for the wait itself.
    BaseEffect::Play();
    if (delay <= 0) {
        Do();
    } else {
        StartDelay(Delay(), static_cast<void (ActivationEffectBase::*)()>(&RandomActivateEffect::Do));
    }
}

void RandomActivateEffect::Do() {
    const float length = Duration();
    Enable();
    if (length > 0) {
        StartDuration(length, &ActivationEffectBase::Disable);
    }
}

bool RandomActivateEffect::IsValid(const std::string& sender) {
    (void)sender;
    return IsValidTarget(" _transform is NULL");
}

} // namespace Corvella::Effects
