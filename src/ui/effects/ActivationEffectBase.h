#pragma once

// What the show-and-hide effects share: the target object, switching it on or off, and their two timers
// (the wait before the action and the action's length), killed when the effect is destroyed.

#include "platform/engine/Transform.h"
#include "ui/effects/BaseEffect.h"

#include <functional>

namespace Corvella::Effects {

class ActivationEffectBase : public BaseEffect {
public:
    // The target whose object is switched on and off.
    Engine::ObjectPtr<Engine::Transform> transform;

    // Switch the target's own active flag; skipped without a target.
    virtual void Enable();
    virtual void Disable();

    const Engine::Tween& TweenDelay() const noexcept { return tweenDelay_; }
    const Engine::Tween& TweenDo() const noexcept { return tweenDo_; }

protected:
    ActivationEffectBase() = default;
    ActivationEffectBase(const ActivationEffectBase& other) : BaseEffect(other), transform(other.transform) {}

    // Runs `action` (a member of the effect) after `seconds` of unscaled time.
    void StartDelay(float seconds, void (ActivationEffectBase::*action)());
    // A timer of `seconds` on game time (unscaled with `ignoreUpdate`) that runs `action` when it ends.
    void StartDuration(float seconds, void (ActivationEffectBase::*action)());
    void KillHandles();
    bool IsValidTarget(const std::string& warning);

    void OnDestroy() override { KillHandles(); }
    void OnCloned(const Engine::CloneMap& map) override { transform.Reset(map.Remap(transform.Get())); }

    Engine::Tween tweenDelay_;
    Engine::Tween tweenDo_;

private:
    std::function<void()> Bound(void (ActivationEffectBase::*action)());
};

// Switches the target on after the delay and, with a duration, off again after it.
class ActivateEffect : public ActivationEffectBase {
public:
    ActivateEffect() = default;
    ActivateEffect(const ActivateEffect&) = default;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Rewind() override { Disable(); }
    bool IsValid(const std::string& sender) override;
    void Interrupting() override;
    void Do();

protected:
    // Does nothing: `autostart` has no effect here.
    void Start() override {}
};

// Switches the target off after the delay, or after the delay plus the duration.
class DeactivateEffect : public ActivationEffectBase {
public:
    DeactivateEffect() = default;
    DeactivateEffect(const DeactivateEffect&) = default;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Rewind() override { Enable(); }
    bool IsValid(const std::string& sender) override;
    void Interrupting() override;
    void Do();
    void Disable() override;
    void Enable() override;
    void KillAndClear() { KillHandles(); }

protected:
    void OnDisable() override { KillHandles(); }

private:
    bool OwnObjectExists() const;
};

// Switches the target on after a random wait from [lowDelay, highDelay]; every read of Delay() draws anew.
class RandomActivateEffect : public ActivationEffectBase {
public:
    RandomActivateEffect() = default;
    RandomActivateEffect(const RandomActivateEffect&) = default;

    float lowDelay = 0;
    float highDelay = 2;

    using BaseEffect::Play;
    void Play() override;
    void Rewind() override { Disable(); }
    bool IsValid(const std::string& sender) override;
    float Delay() override;
    void Do();
};

} // namespace Corvella::Effects
