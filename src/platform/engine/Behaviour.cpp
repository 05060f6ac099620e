/*
 * Ties a behaviour to its object's lifecycle and to the runtime's routine scheduler. Routines are
 * started and stopped through the game object's runtime, so without an object a start fails with
 * an error and a stop does nothing. The destroy token's source is created on first request, and
 * cancelling before that has no effect.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/RoutineScheduler.h"

namespace Corvella::Engine {

Behaviour::~Behaviour() {
    RoutineScheduler::ForgetOwner(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (GetGameObject()) {
        GameObject::SyncLifecycle(*this);
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return StartCoroutineKeeping(std::move(routine), nullptr);
}

Coroutine Behaviour::StartCoroutineKeeping(Routine routine, std::shared_ptr<void> keepAlive) {
    GameObject* go = GetGameObject();
    if (!go || destroying_ || !go->ActiveInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the object '" + Name() + "' is inactive.", this);
        return {};
    }
    auto& runtime = go->Runtime();
    runtime.ThrowIfNotMainThread("StartCoroutine");
    return runtime.Routines().Start(*this, std::move(routine), std::move(keepAlive));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    const auto& state = routine.State();
    // An empty handle or another behaviour's routine is ignored.
    if (!state || state->owner != this || !GetGameObject()) {
        return;
    }
    GetGameObject()->Runtime().Routines().Stop(routine);
}

CancellationToken Behaviour::DestroyCancellationToken() {
    if (!destroySource_) {
        destroySource_ = std::make_unique<CancellationTokenSource>();
        // A token first requested during or after destruction is cancelled before it is handed
        // out.
        if (destroying_ || !IsAlive()) {
            CancelDestroyToken();
        }
    }
    return destroySource_->Token();
}

void Behaviour::CancelDestroyToken() noexcept {
    if (!destroySource_) {
        return;
    }
    try {
        // An exception leaving this noexcept function would end the program, so it is logged
        // instead.
        destroySource_->Cancel();
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
    }
}

void Behaviour::StopAllCoroutines() {
    if (GetGameObject()) {
        GetGameObject()->Runtime().Routines().StopAll(*this);
    }
}

} // namespace Corvella::Engine
