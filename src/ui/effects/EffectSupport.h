#pragma once

// Small helpers the effects share: the degraded-mode flag, world rotations about the z axis, timers that
// reach their effect only while it lives, and the remapping of scene references in a copied tree.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/EffectEnvironment.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Corvella::Effects::Support {

// True when the application's services are installed and say the game runs in degraded mode.
inline bool IsDegraded() {
    const EffectServices* services = EffectEnvironment::Current();
    return services != nullptr && services->IsDegradedMode();
}

// The mesh-rebuild interval of a playing skeleton: every second frame in degraded mode, else every frame;
// none while the application's services are not installed.
inline std::optional<std::int32_t> PlayingRebuildInterval() {
    if (EffectEnvironment::Current() == nullptr) {
        return std::nullopt;
    }
    return IsDegraded() ? 2 : 0;
}

// Turns `transform` so that its world rotation about z is `degrees`.
inline void SetWorldRotationZ(Engine::Transform& transform, float degrees) {
    const Engine::Transform* parent = transform.Parent();
    transform.SetLocalRotationZ(parent != nullptr ? degrees - parent->RotationZ() : degrees);
}

// A delayed call of `seconds` (unscaled unless `unscaled` is false) that runs `action(effect)` only while the
// effect lives: a timer the effect does not hold never reaches it once it is gone.
template <typename T, typename F> Engine::Tween CallLater(T& effect, float seconds, F action, bool unscaled = true) {
    Engine::ObjectPtr<T> self(&effect);
    return BaseEffect::Tweens().DelayedCall(
        seconds,
        [self, action = std::move(action)] {
            if (T* live = self.Get()) {
                action(*live);
            }
        },
        unscaled);
}

// A frame routine of `effect` that waits `seconds` of game time and then runs `action(effect)`; it ends with
// the effect's object (nothing starts while the effect is not active).
template <typename T, typename F> void AfterGameSeconds(T& effect, float seconds, F action) {
    if (!effect.IsActiveAndEnabled()) {
        return;
    }
    Engine::ObjectPtr<T> self(&effect);
    effect.StartCoroutine([self, seconds, action = std::move(action)]() -> Engine::Routine {
        Engine::WaitForSeconds pause{seconds};
        co_await pause;
        if (T* live = self.Get()) {
            action(*live);
        }
    });
}

// Plays a follow-up effect when it is set. Follow-ups that play one another at once (an effect set as its own
// follow-up in content, say) stop at a depth of MaxFollowUpDepth with an error, instead of overflowing the stack.
inline constexpr int MaxFollowUpDepth = 32;
void PlayFollowUp(const Engine::ObjectPtr<BaseEffect>& effect);

// Moves each scene reference of a copied component to the copy of what it named (see Component::OnCloned).
template <typename... Ptrs> void Remap(const Engine::CloneMap& map, Ptrs&... ptrs) {
    (ptrs.Reset(map.Remap(ptrs.Get())), ...);
}

} // namespace Corvella::Effects::Support
