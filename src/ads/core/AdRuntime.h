#pragma once

// The clock and the threads the ads framework runs on, injected so that tests drive every time-out:
//
// - Clock: the millisecond tick count (its monotonic time) and the UTC time of the event logs.
// - Wait: the watchdog's wait between two checks, ending early (cancelled) with its token.
// - RunInBackground: starts the watchdog's loop away from the main thread.
// - InvokeOnMainThread: hands the watchdog's time-out reports and completions to the main thread (at once
//   when called there).
//
// Default() is the machine's clock, Task<>::Delay, the thread pool and the engine's main thread.

#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Ads {

struct AdRuntime {
    std::shared_ptr<const IClock> Clock;
    std::function<Task<>(std::chrono::milliseconds delay, CancellationToken cancellationToken)> Wait;
    std::function<void(std::function<Task<>()> work)> RunInBackground;
    std::function<void(std::function<void()> callback)> InvokeOnMainThread;

    static const AdRuntime& Default();

    // The clock's monotonic milliseconds as a wrapping 32-bit count.
    std::int32_t TickCount() const;
    UtcTime UtcNow() const;

    // now - since on the wrapping tick count, computed unsigned (the count wraps every 49.7 days).
    static constexpr std::int32_t Elapsed(std::int32_t now, std::int32_t since) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
    }
};

} // namespace Corvella::Ads
