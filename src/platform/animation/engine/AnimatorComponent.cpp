/*
 * Hands the animator one time step per Update, choosing the clock on every call, so
 * SetUnscaledTime applies from the next Update.
 */
#include "platform/animation/engine/AnimatorComponent.h"

#include "platform/engine/EngineRuntime.h"

namespace Corvella::Engine {

void AnimatorComponent::Update() {
    const EngineRuntime& runtime = GetGameObject()->Runtime();
    animator_.Update(unscaled_ ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
}

} // namespace Corvella::Engine
