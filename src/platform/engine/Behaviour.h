#pragma once

// A component with an enabled flag, lifecycle callbacks and routines. The engine calls, in this order:
//   Awake       once, when the component is added to an active object or when its object first becomes
//               active in the hierarchy (also for a disabled component)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, at the start of the first frame in which it is enabled, before its first Update
//   Update, LateUpdate              each frame while enabled and active
//   OnApplicationFocus/Pause/Quit   on application events, while enabled and active
//   OnDisable   each time it stops being enabled and active (including before OnDestroy)
//   OnDestroy   once, when it or its object is destroyed, if Awake was called
// An error thrown by a callback is written to the console; the frame goes on.

#include "framework/core/CancellationToken.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Corvella::Engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const noexcept {
        const GameObject* go = GetGameObject();
        return enabled_ && !destroying_ && go && go->ActiveInHierarchy();
    }

    // Starts a routine on this behaviour; its first step runs before this returns. A behaviour whose
    // object is inactive cannot start routines: the console gets an error and an empty handle is returned.
    Coroutine StartCoroutine(Routine routine);
    // Same, for a callable returning a Routine (a coroutine lambda); the callable is kept alive while the
    // routine runs.
    template <typename F>
    requires std::is_invocable_r_v < Routine, std::decay_t<F>
    & > Coroutine StartCoroutine(F&& factory) {
        auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(factory));
        Routine routine = (*holder)();
        return StartCoroutineKeeping(std::move(routine), std::move(holder));
    }
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // A token cancelled when this behaviour is destroyed (right after its OnDestroy); already cancelled
    // once it has been destroyed.
    CancellationToken DestroyCancellationToken();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's parent changed, or the set or order of its children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class EngineRuntime;
    friend class RoutineScheduler;

    // Each frame while enabled and active, in the classes that override them (in any section). Behaviour's own are
    // reached only by a class without one: the engine then stops calling it. They are private so that no override
    // can call them as inherited ones.
    virtual void Update() { ownUpdate_ = false; }
    virtual void LateUpdate() { ownLateUpdate_ = false; }

    Coroutine StartCoroutineKeeping(Routine routine, std::shared_ptr<void> keepAlive);
    void CancelDestroyToken() noexcept;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroyNotified_ = false;
    bool destroying_ = false;
    bool ownUpdate_ = true;
    bool ownLateUpdate_ = true;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
    // Its places in the engine's lists of behaviours with an Update or a LateUpdate of their own (none: its class
    // has none, or it is not registered).
    std::size_t updateIndex_ = static_cast<std::size_t>(-1);
    std::size_t lateUpdateIndex_ = static_cast<std::size_t>(-1);
    std::unique_ptr<CancellationTokenSource> destroySource_;
    // The first and last of this behaviour's routines that have not ended, kept by the routine scheduler
    // (a copy starts with none).
    mutable detail::RoutineState* firstRoutine_ = nullptr;
    mutable detail::RoutineState* lastRoutine_ = nullptr;
};

} // namespace Corvella::Engine
