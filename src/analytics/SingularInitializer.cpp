/*
 * Makes the one attribution SDK component on its own game object and tells those who wait for it.
 * InitializeAsync does all its work before it returns; WaitInitializedAsync may be called before
 * or after it and gives a pending or a finished task accordingly. Both meet in the static state
 * below.
 */
#include "analytics/SingularInitializer.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <optional>

namespace Corvella::Analytics {

namespace {

struct InitializerState {
    // Made on the first wait; completed and forgotten when the SDK is made.
    std::optional<TaskCompletionSource<>> initTcs;
    Engine::ObjectPtr<Attribution::AttributionSdk> singular;
};

InitializerState& State() {
    static InitializerState state;
    return state;
}

// Cuts off the fraction: 1500 ms gives 1.
std::int64_t WholeSeconds(std::chrono::nanoseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

} // namespace

void SingularInitializer::Initialize(const SingularOptions& options) {
    // The returned task has already ended, so its error can be read at once and thrown to the
    // caller. The empty token rules out a cancelled result.
    const Task<> started = InitializeAsync(options, CancellationToken::None());
    if (started.IsFaulted()) {
        std::rethrow_exception(started.Exception());
    }
}

Task<> SingularInitializer::InitializeAsync(const SingularOptions& options, CancellationToken cancellationToken) {
    InitializerState& state = State();
    if (state.singular) {
        return Task<>::FromException(
            std::make_exception_ptr(InvalidOperationException("InitializeAsync has already been called")));
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled(cancellationToken);
    }
    try {
        Engine::GameObject* object = Engine::GameObject::Create(SdkObjectName);
        // Kept inactive until the credentials and options are set, so the component does not start
        // without them; SetActive(true) below comes last for that reason.
        object->SetActive(false);
        // Keeps the object, and the SDK on it, through scene changes.
        Engine::Object::DontDestroyOnLoad(object);
        auto* sdk = object->AddComponent<Attribution::AttributionSdk>();
        state.singular.Reset(sdk);
        sdk->SetCredentials(options.ApiKey, options.ApiSecret);
        sdk->SetLogging(options.EnableLogging);
        if (!options.Uid.empty()) {
            sdk->SetCustomUserId(options.Uid);
        }
        // A zero or negative timeout is not passed on, which leaves the SDK's own setting in
        // place.
        if (options.SessionTimeout > std::chrono::nanoseconds::zero()) {
            sdk->SetSessionTimeoutSeconds(WholeSeconds(options.SessionTimeout));
        }
        if (options.WaitForAttTrackingTimeout > std::chrono::nanoseconds::zero()) {
            sdk->SetWaitForTrackingAuthorizationSeconds(WholeSeconds(options.WaitForAttTrackingTimeout));
        }
        object->SetActive(true);
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
    if (state.initTcs) {
        // Moved out and forgotten before it is completed: a waiter that resumes inside
        // TrySetResult and calls back in finds the SDK present and no old source.
        TaskCompletionSource<> waiters = std::move(*state.initTcs);
        state.initTcs.reset();
        waiters.TrySetResult();
    }
    return Task<>::CompletedTask();
}

Task<> SingularInitializer::WaitInitializedAsync(CancellationToken) {
    InitializerState& state = State();
    if (state.singular) {
        return Task<>::CompletedTask();
    }
    // All early waiters share one source, so a single completion releases them together.
    if (!state.initTcs) {
        state.initTcs.emplace();
    }
    return state.initTcs->Task();
}

Attribution::AttributionSdk* SingularInitializer::Sdk() {
    return State().singular.Get();
}

} // namespace Corvella::Analytics
