/*
 * Builds the default set of clock, wait and thread functions, and reads time from whichever clock
 * a runtime carries.
 */
#include "ads/core/AdRuntime.h"

#include "framework/app/TickCounter.h"
#include "framework/core/TaskUtilities.h"
#include "framework/platform/SyncContextUtility.h"

namespace Corvella::Ads {

// The static local is built once, on the first call, and C++ makes that initialization
// thread-safe. Designated initializers must follow the order in which the fields are declared.
const AdRuntime& AdRuntime::Default() {
    static const AdRuntime runtime{
        .Clock = SystemClock::Shared(),
        .Wait = [](std::chrono::milliseconds delay,
                   CancellationToken cancellationToken) { return Task<>::Delay(delay, std::move(cancellationToken)); },
        .RunInBackground = [](std::function<Task<>()> work) { Forget(Task<>::Run(std::move(work))); },
        .InvokeOnMainThread =
            [](std::function<void()> callback) { SyncContextUtility::InvokeOnEngineThread(callback); },
    };
    return runtime;
}

// A null Clock falls back to the system clock. The function fields have no such fallback: calling
// an empty one throws std::bad_function_call.
std::int32_t AdRuntime::TickCount() const {
    return TickCounter::Now(Clock ? *Clock : *SystemClock::Shared());
}

UtcTime AdRuntime::UtcNow() const {
    return Clock ? Clock->UtcNow() : SystemClock::Shared()->UtcNow();
}

} // namespace Corvella::Ads
