#pragma once

// Tweens of a scene object's transform on a tween manager (the engine's by default). The transform is the
// tween's target (for KillByTarget); once the object is destroyed the tween no longer reads or writes it.
// Rotations are about the z axis, in degrees, and may run beyond 360.

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenManager.h"

namespace Corvella::Engine {

struct TransformTweens {
    static Tween MoveTo(Transform& transform, Vector3 position, float duration);
    static Tween MoveTo(TweenManager& manager, Transform& transform, Vector3 position, float duration);
    static Tween LocalMoveTo(Transform& transform, Vector3 position, float duration);
    static Tween LocalMoveTo(TweenManager& manager, Transform& transform, Vector3 position, float duration);
    static Tween ScaleTo(Transform& transform, Vector3 scale, float duration);
    static Tween ScaleTo(TweenManager& manager, Transform& transform, Vector3 scale, float duration);
    static Tween LocalRotateTo(Transform& transform, float degrees, float duration);
    static Tween LocalRotateTo(TweenManager& manager, Transform& transform, float degrees, float duration);
    // Out by `punch` from the local position and back, `vibrato` times, swinging past by `elasticity`.
    static Tween PunchPosition(TweenManager& manager, Transform& transform, Vector3 punch, float duration,
                               std::int32_t vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(TweenManager& manager, Transform& transform, float degrees, float duration,
                               std::int32_t vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(TweenManager& manager, Transform& transform, Vector3 strength, float duration,
                               std::int32_t vibrato = 10);
    // Kills every tween of the transform; with `complete` they first jump to their end.
    static std::int32_t Kill(Transform& transform, bool complete = false);
    static std::int32_t Kill(TweenManager& manager, Transform& transform, bool complete = false);
};

} // namespace Corvella::Engine
