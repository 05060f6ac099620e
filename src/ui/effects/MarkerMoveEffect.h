#pragma once

// The move shared by RectTransitionMove and TransformMoveEffect: `RectToMove` goes from the `FromRect` marker
// (when set) to the `MoveToRect` marker, in world or local positions (`WorldOrLockal`), over the duration
// after the delay (a delayed call on unscaled time), shaped by the ease with its overshoot and loops or by
// the curve without loops, on unscaled time with `ignoreUpdate`. Without a duration it lands on the end
// marker's world position at once, whichever space is set.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

namespace Corvella::Effects {

class MarkerMoveEffect : public TweenBaseEffect {
public:
    Engine::ObjectPtr<Engine::Transform> MoveToRect;
    Engine::ObjectPtr<Engine::Transform> FromRect;
    Engine::ObjectPtr<Engine::Transform> RectToMove;
    bool WorldOrLockal = true;

    // Write-only settings: the markers' world positions, or other markers.
    void SetMoveToPosition(Engine::Vector3 world);
    void SetMoveFromPosition(Engine::Vector3 world);
    void SetMoveFromRect(Engine::Transform* from) { FromRect.Reset(from); }
    void SetMoveToRect(Engine::Transform* to) { MoveToRect.Reset(to); }

    void Move();
    // Kills the pending start and the move.
    void KillAndClear();

    const Engine::Tween& MoveTween() const noexcept { return tweenMove_; }

protected:
    MarkerMoveEffect() = default;
    MarkerMoveEffect(const MarkerMoveEffect&) = default;

    // Puts the moved object on the start marker (when there is one).
    void PutOnStart();
    // Puts the moved object on the end marker (world or local position).
    void PutOnTarget();
    // Moves after the delay, or at once without one.
    void MoveAfterDelay();

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> tweenDelay_;
    RunTime<Engine::Tween> tweenMove_;
};

} // namespace Corvella::Effects
