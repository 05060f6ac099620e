/*
 * Turns a delayed call into a frame routine on the host behaviour.
 */
#include "ui/popups/framework/BehaviourCoroutines.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Popups {

void BehaviourCoroutines::CallAfter(float seconds, std::function<void()> callback) {
    Engine::Behaviour* host = host_.Get();
    // An empty callback is dropped here, since calling an empty std::function after the wait would
    // throw.
    if (host == nullptr || !callback || !host->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // The lambda takes its own values because the wait outlasts this call's parameters.
    host->StartCoroutine([seconds, callback = std::move(callback)]() -> Engine::Routine {
        Engine::WaitForSeconds wait{seconds};
        co_await wait;
        try {
            callback();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    });
}

} // namespace Corvella::Popups
