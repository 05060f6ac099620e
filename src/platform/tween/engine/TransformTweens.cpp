/*
 * Make assembles every tween here from a getter and setter for one transform property and a
 * `create` functor that passes them to the manager's To, Punch or Shake. Overloads without a
 * manager use EngineTweens::Manager, and so throw when none is installed. The address Make sets as
 * the target is the key that Kill later searches by.
 */
#include "platform/tween/engine/TransformTweens.h"

#include "platform/engine/Object.h"
#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Engine {
namespace {

// Reads and writes one property of a transform that may be destroyed while the tween runs.
template <typename T, typename Get, typename Set>
Tween Make(TweenManager& manager, Transform& transform, Get get, Set set, auto create) {
    // Both lambdas copy this handle and ask it again on every call, because the transform can be
    // destroyed between two updates. Capturing `transform` itself would leave them with a dangling
    // reference.
    ObjectPtr<Transform> weak(&transform);
    auto getter = [weak, get]() -> T {
        Transform* t = weak.Get();
        // A getter must return something even when the transform is gone. The default value does
        // no harm to the scene, as the setter then writes nothing.
        return t != nullptr ? get(*t) : T{};
    };
    auto setter = [weak, set](const T& value) {
        if (Transform* t = weak.Get()) {
            set(*t, value);
        }
    };
    // Kill has to pass the same Transform address for its search to match.
    return create(manager, std::move(getter), std::move(setter)).SetTarget(&transform);
}

// Each getter is paired with the setter of the same property and space. Mixing world and local
// would make a tween start from a value that does not fit what it writes.
constexpr auto Position = [](const Transform& t) { return t.Position(); };
constexpr auto SetPosition = [](Transform& t, const Vector3& v) { t.SetPosition(v); };
constexpr auto LocalPosition = [](const Transform& t) { return t.LocalPosition(); };
constexpr auto SetLocalPosition = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
constexpr auto LocalScale = [](const Transform& t) { return t.LocalScale(); };
constexpr auto SetLocalScale = [](Transform& t, const Vector3& v) { t.SetLocalScale(v); };
constexpr auto LocalRotation = [](const Transform& t) { return t.LocalRotationZ(); };
constexpr auto SetLocalRotation = [](Transform& t, const float& v) { t.SetLocalRotationZ(v); };

// The type of `end` selects To<T>, so it has to match the type given to Make. Both arguments are
// captured by copy because the returned lambda outlives this call.
template <typename T> auto ToEnd(T end, float duration) {
    return [end, duration](TweenManager& m, auto getter, auto setter) {
        return m.To<T>(std::move(getter), std::move(setter), end, duration);
    };
}

} // namespace

Tween TransformTweens::MoveTo(Transform& transform, Vector3 position, float duration) {
    return MoveTo(EngineTweens::Manager(), transform, position, duration);
}
Tween TransformTweens::MoveTo(TweenManager& manager, Transform& transform, Vector3 position, float duration) {
    return Make<Vector3>(manager, transform, Position, SetPosition, ToEnd(position, duration));
}
Tween TransformTweens::LocalMoveTo(Transform& transform, Vector3 position, float duration) {
    return LocalMoveTo(EngineTweens::Manager(), transform, position, duration);
}
Tween TransformTweens::LocalMoveTo(TweenManager& manager, Transform& transform, Vector3 position, float duration) {
    return Make<Vector3>(manager, transform, LocalPosition, SetLocalPosition, ToEnd(position, duration));
}
Tween TransformTweens::ScaleTo(Transform& transform, Vector3 scale, float duration) {
    return ScaleTo(EngineTweens::Manager(), transform, scale, duration);
}
Tween TransformTweens::ScaleTo(TweenManager& manager, Transform& transform, Vector3 scale, float duration) {
    return Make<Vector3>(manager, transform, LocalScale, SetLocalScale, ToEnd(scale, duration));
}
Tween TransformTweens::LocalRotateTo(Transform& transform, float degrees, float duration) {
    return LocalRotateTo(EngineTweens::Manager(), transform, degrees, duration);
}
Tween TransformTweens::LocalRotateTo(TweenManager& manager, Transform& transform, float degrees, float duration) {
    // The angle is animated as a plain number, with no search for the shortest way round: from
    // 350, an end of 370 turns 20 degrees forward, while an end of 10 turns 340 degrees back.
    return Make<float>(manager, transform, LocalRotation, SetLocalRotation, ToEnd(degrees, duration));
}

Tween TransformTweens::PunchPosition(TweenManager& manager, Transform& transform, Vector3 punch, float duration,
                                     std::int32_t vibrato, float elasticity) {
    // Capturing by reference is enough here, since Make calls the lambda before it returns and
    // does not keep it.
    return Make<Vector3>(manager, transform, LocalPosition, SetLocalPosition, [&](TweenManager& m, auto g, auto s) {
        return m.Punch<Vector3>(std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    });
}
Tween TransformTweens::PunchRotation(TweenManager& manager, Transform& transform, float degrees, float duration,
                                     std::int32_t vibrato, float elasticity) {
    return Make<float>(manager, transform, LocalRotation, SetLocalRotation, [&](TweenManager& m, auto g, auto s) {
        return m.Punch<float>(std::move(g), std::move(s), degrees, duration, vibrato, elasticity);
    });
}
Tween TransformTweens::ShakePosition(TweenManager& manager, Transform& transform, Vector3 strength, float duration,
                                     std::int32_t vibrato) {
    // Works on the local position, so a parent that moves during the shake still carries the
    // transform along.
    return Make<Vector3>(manager, transform, LocalPosition, SetLocalPosition, [&](TweenManager& m, auto g, auto s) {
        return m.Shake<Vector3>(std::move(g), std::move(s), strength, duration, vibrato);
    });
}

std::int32_t TransformTweens::Kill(Transform& transform, bool complete) {
    return Kill(EngineTweens::Manager(), transform, complete);
}
// Reaches only the tweens of `manager`. Those made on EngineTweens::FixedManager need this
// overload with that manager, as the shorter one searches the frame manager.
std::int32_t TransformTweens::Kill(TweenManager& manager, Transform& transform, bool complete) {
    return manager.KillByTarget(&transform, complete);
}

} // namespace Corvella::Engine
