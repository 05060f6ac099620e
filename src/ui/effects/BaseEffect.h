#pragma once

// BaseEffect: the scene component every visual effect derives from. Effects are configured in scenes and
// location content; their owners drive them only through the operations below and learn of the end through
// the one-shot completion callback.
//
// The base contract: Play() schedules Complete() after Duration() + Delay() seconds as a delayed call on
// unscaled time (never inside Play itself, also for 0); Complete() runs the callback once, clears it and,
// with IsResetOnComplete, resets the effect. Playing again only forgets the earlier pending completion, so
// it still runs. A derived Play() first runs its base Play(), then starts its own action after Delay()
// lasting Duration().
//
// A pending completion outlives the effect: when the effect is destroyed before it falls due, the owner's
// callback still runs then. The completion keeps the callback in a state it shares with the effect, so it
// never reads the destroyed effect.
//
// Derived classes that replace one Play or Interrupting overload bring the others back with
// `using BaseEffect::Play;` (C++ hides overloads otherwise). Main thread only.

#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Engine {
class TweenManager;
}

namespace Corvella::Effects {

// The phase a farm task-state effect is asked to show.
enum class AnimAction : std::int32_t { Idle = 0, Transition = 1, Disabled = 2 };

// The leading texts of the configuration checks' warnings.
struct EffectLog {
    static constexpr const char* Error = "<color=red><b>[Effect error]</b></color> ";
    static constexpr const char* Warning = "<color=yellow><b>[Effect warning]</b></color>  ";
};

class BaseEffect : public Engine::UI::UIBehaviour {
public:
    BaseEffect() = default;
    // A copy shares nothing of the original's run-time state.
    BaseEffect(const BaseEffect& other);
    ~BaseEffect() override = default;

    // Scene settings.
    bool autostart = false;
    // Value tweens of derived effects run on unscaled time.
    bool ignoreUpdate = false;
    float delay = 0;
    float duration = 0;
    bool isLooped = false;
    // Repetitions when looped; 0 means endless.
    std::int32_t loops = 0;
    bool isDebug = false;
    bool IsResetOnComplete = false;

    // The owner's completion callback: run once at completion, then cleared.
    const std::function<void()>& OnCompleteAction() const noexcept { return completion_->onCompleteAction; }
    void SetOnCompleteAction(std::function<void()> action);
    // Chains `action` after the callback already set.
    void AddOnCompleteAction(std::function<void()> action);

    virtual void ResetState() {}
    virtual void Play();
    virtual void Play(float value);
    virtual void Play(float delay, float duration);
    virtual void Play(Engine::Vector3 vector, bool forced);
    virtual void Play(bool forward);
    virtual void Play(AnimAction anim);
    virtual void Rewind() {}
    virtual bool IsValid(const std::string& sender);
    virtual void Complete();
    virtual float Duration() { return duration; }
    virtual void SetDuration(float value) { duration = value; }
    virtual float Delay() { return delay; }
    virtual void SetDelay(float value) { delay = value; }
    // 0 when not looped; otherwise `loops`, with 0 as -1 (endless) and negative values as 0.
    virtual std::int32_t GetLoops() const;
    virtual void Interrupting() {}
    // Cancels the pending completion, after `delay` seconds of unscaled time when above 0, otherwise at once.
    virtual void Interrupting(float delay);

    // The pending completion of the last play (inactive when none).
    const Engine::Tween& DelayTween() const noexcept { return completion_->delayTween; }

    // The tween manager the effects run on (the engine's).
    static Engine::TweenManager& Tweens();
    // The effect's object name, or "" once it is gone.
    std::string ObjectName() const;
    // The effect's class name without namespaces, as the configuration warnings show it.
    std::string ClassName() const;

protected:
    void Start() override;
    // Runs the owner's callback once and clears it (for effects that complete without Complete()).
    void RunCompletionCallback();

private:
    struct CompletionState {
        std::function<void()> onCompleteAction;
        Engine::Tween delayTween;
        void RunCallback();
    };

    std::shared_ptr<CompletionState> completion_ = std::make_shared<CompletionState>();
};

} // namespace Corvella::Effects
