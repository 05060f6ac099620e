/*
 * Schedules and delivers the one-shot completion that effect owners wait for. Play() starts a
 * delayed call that goes through Complete() while the effect lives and straight to the shared
 * state once it is gone; both ways end in RunCallback(). The other Play overloads here, except the
 * vector one, end in the same scheduling.
 */
#include "ui/effects/BaseEffect.h"

#include "framework/common/TypeNames.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/TweenerExtensions.h"

#include <typeinfo>
#include <utility>

namespace Corvella::Effects {

// completion_ is left out of the list and so gets a fresh state; sharing the pointer would let the
// copy's completion run and clear the original's callback.
BaseEffect::BaseEffect(const BaseEffect& other)
    : UIBehaviour(other), autostart(other.autostart), ignoreUpdate(other.ignoreUpdate), delay(other.delay),
      duration(other.duration), isLooped(other.isLooped), loops(other.loops), isDebug(other.isDebug),
      IsResetOnComplete(other.IsResetOnComplete) {}

void BaseEffect::CompletionState::RunCallback() {
    // Run, then clear: a callback that assigns a new one during its run is cleared too.
    if (onCompleteAction) {
        // A copy is run because the callback may assign onCompleteAction, which would destroy the
        // function while it executes.
        auto action = onCompleteAction;
        action();
    }
    onCompleteAction = nullptr;
}

void BaseEffect::SetOnCompleteAction(std::function<void()> action) {
    completion_->onCompleteAction = std::move(action);
}

void BaseEffect::AddOnCompleteAction(std::function<void()> action) {
    if (!action) {
        return;
    }
    auto& current = completion_->onCompleteAction;
    if (!current) {
        current = std::move(action);
        return;
    }
    // Chaining nests the pairs, so adding A, B and C runs them in that order, as ((A, B), C).
    current = [first = std::move(current), second = std::move(action)] {
        first();
        second();
    };
}

void BaseEffect::Start() {
    if (autostart) {
        Play();
    }
}

void BaseEffect::Play() {
    // Without the tween layer (the engine is shutting down) nothing can fall due.
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    const float total = Duration() + Delay();
    Engine::ObjectPtr<BaseEffect> self(this);
    auto state = completion_;
    completion_->delayTween = Tweens().DelayedCall(
        total,
        [self, state] {
            if (BaseEffect* effect = self.Get()) {
                effect->Complete();
            } else {
                state->RunCallback();
            }
        },
        true);
}

void BaseEffect::Play(float value) {
    (void)value;
    BaseEffect::Play();
}

void BaseEffect::Play(float delayValue, float durationValue) {
    delay = delayValue;
    duration = durationValue;
    BaseEffect::Play();
}

// This base version schedules no completion, so the owner's callback does not fall due through it.
void BaseEffect::Play(Engine::Vector3 vector, bool forced) {
    (void)vector;
    (void)forced;
}

void BaseEffect::Play(bool forward) {
    (void)forward;
    // The qualified call avoids virtual dispatch: a derived Play() that forwards to its own
    // Play(bool) would otherwise be re-entered from here without end.
    BaseEffect::Play();
}

void BaseEffect::Play(AnimAction anim) {
    (void)anim;
    BaseEffect::Play();
}

bool BaseEffect::IsValid(const std::string& sender) {
    (void)sender;
    return true;
}

void BaseEffect::Complete() {
    auto state = completion_;
    state->RunCallback();
    if (IsResetOnComplete) {
        ResetState();
    }
}

void BaseEffect::RunCompletionCallback() {
    auto state = completion_;
    state->RunCallback();
}

std::int32_t BaseEffect::GetLoops() const {
    if (!isLooped) {
        return 0;
    }
    if (loops == 0) {
        return -1;
    }
    return loops < 0 ? 0 : loops;
}

void BaseEffect::Interrupting(float delayValue) {
    if (delayValue > 0) {
        auto state = completion_;
        // The handle is read when this call fires, so it cancels the completion pending at that
        // moment, even one from a play started during the wait. The callback itself stays set for
        // a later play.
        Tweens().DelayedCall(
            delayValue, [state] { TweenerExtensions::KillAndClear(state->delayTween); }, true);
    } else {
        TweenerExtensions::KillAndClear(completion_->delayTween);
    }
}

Engine::TweenManager& BaseEffect::Tweens() {
    return Engine::EngineTweens::Manager();
}

std::string BaseEffect::ObjectName() const {
    const Engine::GameObject* go = GetGameObject();
    return go && go->IsAlive() ? go->Name() : std::string{};
}

} // namespace Corvella::Effects

namespace Corvella::Effects {

// typeid of the object gives its derived class, so a shared check such as IsValidTarget names the
// effect that failed.
std::string BaseEffect::ClassName() const {
    return TypeNames::ShortName(typeid(*this));
}

} // namespace Corvella::Effects
