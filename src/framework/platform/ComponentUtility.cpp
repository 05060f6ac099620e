/*
 * Runs a callback later in a component's routine; the callback is passed by value, so it lives in
 * the coroutine frame across the wait.
 */
#include "framework/platform/ComponentUtility.h"

#include "platform/engine/Debug.h"

namespace Corvella {

Engine::Coroutine ComponentUtility::DelayedCall(Engine::Behaviour& component, float delaySeconds,
                                                std::function<void()> callback) {
    return component.StartCoroutine(DelayedCallEnum(delaySeconds, std::move(callback)));
}

Engine::Routine ComponentUtility::DelayedCallEnum(float delaySeconds, std::function<void()> callback) {
    // A NaN delay fails this test too and waits for the next frame.
    if (delaySeconds > 0.0f) {
        Engine::WaitForSeconds wait{delaySeconds};
        co_await wait;
    } else {
        Engine::NextFrame wait{};
        co_await wait;
    }
    if (!callback) {
        co_return;
    }
    try {
        callback();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace Corvella
