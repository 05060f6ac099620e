/*
 * Wraps a callback in a coroutine that waits and then runs it; the shorter overload passes
 * AM::Instance() to the other as host.
 */
#include "app/modes/CoroutinesUtil.h"

#include "app/root/AM.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Corvella::App {

std::optional<Engine::Coroutine> CoroutinesUtil::CallAfter(float seconds, std::function<void()> action) {
    return CallAfter(AM::Instance(), seconds, std::move(action));
}

std::optional<Engine::Coroutine> CoroutinesUtil::CallAfter(Engine::Behaviour* root, float seconds,
                                                           std::function<void()> action) {
    // The null test must come first, since the activity check dereferences root.
    if (root == nullptr || !root->GetGameObject()->ActiveInHierarchy()) {
        return std::nullopt;
    }
    return root->StartCoroutine([seconds, action = std::move(action)]() -> Engine::Routine {
        Engine::WaitForSeconds wait{seconds};
        co_await wait;
        // An empty action is noticed only after the wait, so its caller still gets a coroutine.
        if (!action) {
            co_return;
        }
        try {
            action();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    });
}

} // namespace Corvella::App
