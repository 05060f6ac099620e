#pragma once

// The attribution SDK's start, once per process: InitializeAsync makes the hidden scene object
// "SingularSDKObject" (inactive, kept across scene loads), adds the SDK component, hands it the key, the secret
// and the logging flag, the custom user id (when not empty), the session time-out and the tracking-consent wait
// (each in whole seconds, when above zero), and activates the object: the SDK starts at its first frame. A
// second start fails with InvalidOperationException "InitializeAsync has already been called". Waiters
// (WaitInitializedAsync) complete once the component exists. Main thread.
//
//   SingularInitializer::Initialize(options);                       // the start-up; a failure is thrown
//   co_await SingularInitializer::WaitInitializedAsync(token);      // the attribution provider's replay

#include "analytics/SingularOptions.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/attribution/AttributionSdk.h"

namespace Corvella::Analytics {

struct SingularInitializer {
    static constexpr const char* SdkObjectName = "SingularSDKObject";

    // Starts InitializeAsync without waiting; its failure is thrown here (the start is synchronous).
    static void Initialize(const SingularOptions& options);
    // A completed task; failed with "InitializeAsync has already been called" when the SDK exists, cancelled
    // when the token is.
    static Task<> InitializeAsync(const SingularOptions& options, CancellationToken cancellationToken);
    // Completes when the SDK component has been made (at once when it has). The token is not observed.
    static Task<> WaitInitializedAsync(CancellationToken cancellationToken);
    // The SDK component; null before InitializeAsync and once its object is gone (with its engine runtime: a
    // new runtime may start the SDK again).
    static Attribution::AttributionSdk* Sdk();
};

} // namespace Corvella::Analytics
