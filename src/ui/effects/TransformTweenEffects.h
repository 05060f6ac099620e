#pragma once

// Effects that animate where a scene or UI object is or how it is turned: a move between two marker objects
// that toggles between playing and jumping to its end, an elastic punch of a position or of a rotation, a
// swing shaped by a curve, and a plain or endless rotation. Rotations are about the z axis (the z of the
// three-component settings), in degrees, and may run beyond 360. Waits are delayed calls on unscaled time.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "ui/effects/MarkerMoveEffect.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

#include <cstdint>

namespace Corvella::Effects {

// The move between two markers (see MarkerMoveEffect) that toggles: playing again while it moves (or
// interrupting it) puts the object on the end marker at once and starts nothing; the completion does the same.
class RectTransitionMove : public MarkerMoveEffect {
public:
    RectTransitionMove() = default;
    RectTransitionMove(const RectTransitionMove&) = default;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Complete() override;
    void Interrupting() override;
    void Do();
    void Init();

    bool IsMoved() const noexcept { return isMoved_; }

private:
    bool isMoved_ = false;
};

// Punches the position of `RectToMove` by `MoveToRect`'s position (world or local) over the duration after
// the delay, vibrating 10 times with elasticity 1; at the completion it returns to `FromRect` within 0.01 s.
class PunchRectTransitionMove : public TweenBaseEffect {
public:
    PunchRectTransitionMove() = default;
    PunchRectTransitionMove(const PunchRectTransitionMove&) = default;

    static constexpr std::int32_t Vibrato = 10;
    static constexpr float Elasticity = 1.0f;
    static constexpr float ReturnSeconds = 0.01f;

    Engine::ObjectPtr<Engine::Transform> MoveToRect;
    Engine::ObjectPtr<Engine::Transform> FromRect;
    Engine::ObjectPtr<Engine::Transform> RectToMove;
    bool WorldOrLockal = true;

    using BaseEffect::Play;
    void Play() override;
    void Complete() override;
    void Do();
    void Move();
    // Kills the pending start and the punch, and cancels the pending completion.
    void KillAndClear();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> pendingStart_;
    RunTime<Engine::Tween> rectToMoveTween_;
};

// Punches the rotation of `GetTransform` by `ToRotate` over the duration, after the `delay` field, on game
// time. Its Delay reads the duration, so it completes after twice the duration and then turns back to world
// rotation 0 within 0.05 s.
class PunchTweenRotate : public TweenBaseEffect {
public:
    PunchTweenRotate() = default;
    PunchTweenRotate(const PunchTweenRotate&) = default;

    static constexpr float ReturnSeconds = 0.05f;

    Engine::Vector3 ToRotate;
    Engine::ObjectPtr<Engine::Transform> GetTransform;
    std::int32_t vibrato = 10;
    float elasticity = 1;

    using BaseEffect::Play;
    void Play() override;
    void Complete() override;
    float Delay() override { return duration; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> punchTween_;
};

// A swing out and back: the world rotation of `GetTransform` follows its start rotation plus `ToRotate` x
// curve(progress), progress running 0 to 1 over the duration, starting a duration after the play (its Delay
// reads the duration). At the end it plays `completeEffect`, or turns back to its start rotation within 0.05 s.
class RotateCurved : public TweenBaseEffect {
public:
    RotateCurved() = default;
    RotateCurved(const RotateCurved&) = default;

    static constexpr float ReturnSeconds = 0.05f;

    Engine::Vector3 ToRotate;
    Engine::ObjectPtr<Engine::Transform> GetTransform;
    Engine::ObjectPtr<BaseEffect> completeEffect;

    using BaseEffect::Play;
    void Play() override;
    float Delay() override { return duration; }
    void Flow();
    // The swing's own end (not the base completion).
    void CompleteSwing();

    float Progress() const noexcept { return progress_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float startRotation_ = 0;
    float progress_ = 0;
    RunTime<Engine::Tween> tweenDo_;
};

// Turns `RotationTransform` over the duration at once (no delay), looping as set: with incremental loops by
// `ToRotateVector` about its own axis per pass (an endless loop spins for ever), otherwise to `ToRotateVector`
// (local or world). With `restarted` each play first resets the world rotation to 0.
class RotateEffect : public TweenBaseEffect {
public:
    RotateEffect() = default;
    RotateEffect(const RotateEffect&) = default;

    Engine::ObjectPtr<Engine::Transform> RotationTransform;
    Engine::Vector3 ToRotateVector{1, 1, 1};
    bool isLockal = false;
    bool restarted = false;

    using BaseEffect::Play;
    void Play() override;

    const Engine::Tween& RotationTween() const noexcept { return tween_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> tween_;
};

} // namespace Corvella::Effects
