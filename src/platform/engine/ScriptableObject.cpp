/*
 * Runs a data asset's callbacks in order, Awake and OnEnable from Begin, OnDisable and OnDestroy
 * from End, logging what one throws so that the next step still runs.
 */
#include "platform/engine/ScriptableObject.h"

#include "platform/engine/Debug.h"

namespace Corvella::Engine {

namespace {
template <typename F> void GuardedScriptableCall(const Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
}
} // namespace

void ScriptableObject::Begin() {
    GuardedScriptableCall(this, [this] { Awake(); });
    enabled_ = true;
    GuardedScriptableCall(this, [this] { OnEnable(); });
}

void ScriptableObject::End() {
    if (ended_) {
        return;
    }
    // Set before the callbacks, so an End reached from one of them, or from the deleter after
    // DestroyImmediate, does nothing.
    ended_ = true;
    if (enabled_) {
        enabled_ = false;
        GuardedScriptableCall(this, [this] { OnDisable(); });
    }
    GuardedScriptableCall(this, [this] { OnDestroy(); });
    MarkDestroyed();
}

} // namespace Corvella::Engine
