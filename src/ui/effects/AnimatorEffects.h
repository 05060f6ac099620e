#pragma once

// The effects that drive an animator: switch it on or off, set a bool parameter, jump to a state.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "ui/effects/BaseEffect.h"

#include <string>

namespace Corvella::Effects {

// Sets the enabled state of the animator on `transform`'s object after Delay() + Duration() (at once when
// both are 0 or less), and at start with `autoenable`.
class ActivateAnimatorEffect : public BaseEffect {
public:
    ActivateAnimatorEffect() = default;
    ActivateAnimatorEffect(const ActivateAnimatorEffect& other)
        : BaseEffect(other), transform(other.transform), activate(other.activate), autoenable(other.autoenable) {}

    Engine::ObjectPtr<Engine::Transform> transform;
    // The enabled state to apply.
    bool activate = false;
    // Apply at start.
    bool autoenable = false;

    using BaseEffect::Play;
    void Play() override;
    void Activate();

protected:
    // Replaces the base start: `autostart` has no effect here.
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override { transform.Reset(map.Remap(transform.Get())); }

private:
    Engine::Tween delaytween_;
};

// Sets a bool parameter of an animator at once.
class AnimatorBoolEffect : public BaseEffect {
public:
    AnimatorBoolEffect() = default;
    AnimatorBoolEffect(const AnimatorBoolEffect&) = default;

    Engine::ObjectPtr<Engine::AnimatorComponent> animator;
    std::string paramName;
    bool state = false;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override { animator.Reset(map.Remap(animator.Get())); }
};

// Makes an animator play a state from its start, at once for a `delay` of 0, otherwise after `delay` seconds
// of game time (a negative delay: the next frame).
class AnimatorSetStateEffect : public BaseEffect {
public:
    AnimatorSetStateEffect() = default;
    AnimatorSetStateEffect(const AnimatorSetStateEffect& other)
        : BaseEffect(other), animator(other.animator), statename(other.statename) {}

    Engine::ObjectPtr<Engine::AnimatorComponent> animator;
    std::string statename;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    // Sets the animator's speed to `value`, then plays.
    void Play(float value) override;
    bool IsValid(const std::string& sender) override;
    void Interrupting() override;

protected:
    void OnCloned(const Engine::CloneMap& map) override { animator.Reset(map.Remap(animator.Get())); }

private:
    Engine::Coroutine delayCoroutine_;
};

} // namespace Corvella::Effects
