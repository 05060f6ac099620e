/*
 * Adapts the shortcut overloads to the provider's own Subscribe: a callback is wrapped in an
 * ActionUpdatable, and the overloads without an interval pass zero.
 */
#include "framework/app/UpdateExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella {

std::shared_ptr<IDisposable> UpdateExtensions::Subscribe(IUpdateProvider& provider,
                                                         std::shared_ptr<IUpdatable> updatable) {
    return provider.Subscribe(std::move(updatable), std::chrono::nanoseconds::zero());
}

std::shared_ptr<IDisposable> UpdateExtensions::Subscribe(IUpdateProvider& provider, std::function<void()> action) {
    return Subscribe(provider, std::move(action), std::chrono::nanoseconds::zero());
}

std::shared_ptr<IDisposable> UpdateExtensions::Subscribe(IUpdateProvider& provider, std::function<void()> action,
                                                         std::chrono::nanoseconds interval) {
    // Checked while subscribing, because ActionUpdatable calls its function without a test and an
    // empty one would throw std::bad_function_call later, from Update.
    if (!action) {
        throw ArgumentNullException("action");
    }
    return provider.Subscribe(std::make_shared<ActionUpdatable>(std::move(action)), interval);
}

} // namespace Corvella
