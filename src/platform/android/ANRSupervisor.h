#pragma once

// The main thread's watchdog, the native class "ANRSupervisor" of the Android build: `create` makes the one
// supervisor with its limit and check interval, `start` starts its thread. The frame loop calls `Tick` every
// frame; the thread checks every interval and, when no tick came for the limit or longer, writes one line to
// the log (once per stall: it writes again only after the frame loop has ticked). The clock, the wait between
// checks and the log are injectable, so tests drive the thread step by step.
//
// Tick is cheap and may be called from any thread; create, start and Stop belong to the main thread.

#include "framework/core/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Corvella::Android {

class ANRSupervisor {
public:
    struct Options {
        // Monotonic time; the machine's clock when null.
        std::shared_ptr<IClock> Clock;
        // The wait between two checks; a wait that Stop interrupts when unset.
        std::function<void(std::chrono::milliseconds)> Sleep;
        // Where a stall is reported; the engine's console when unset.
        std::function<void(const std::string&)> Log;
    };

    ANRSupervisor(Options options, std::chrono::milliseconds limit, std::chrono::milliseconds interval);
    ~ANRSupervisor();
    ANRSupervisor(const ANRSupervisor&) = delete;
    ANRSupervisor& operator=(const ANRSupervisor&) = delete;

    // Starts the checking thread (once; later calls do nothing).
    void Start();
    // Ends the thread and waits for it. With an injected Sleep, the wait in progress must return by itself.
    void Stop();
    bool IsRunning() const noexcept { return thread_.joinable(); }
    // The frame loop is alive.
    void Tick() noexcept;
    // Stalls reported so far.
    std::int32_t StallCount() const noexcept { return stalls_.load(); }
    std::chrono::milliseconds Limit() const noexcept { return limit_; }
    std::chrono::milliseconds Interval() const noexcept { return interval_; }

    // The native calls. create(report, collectTraces, limitMs, intervalMs, newerPlatform) replaces the shared
    // supervisor (the flags only tell what the native side would collect); start starts it.
    static void create(bool report, bool collectTraces, std::int32_t limitMs, std::int32_t intervalMs,
                       bool newerPlatform);
    static void start();
    // The shared supervisor's tick; nothing without one.
    static void TickShared() noexcept;
    // The shared supervisor (null before create) and the options the next create uses (tests set them).
    static std::shared_ptr<ANRSupervisor> Shared();
    static void SetSharedOptions(Options options);
    // Stops and forgets the shared supervisor.
    static void ResetShared();

private:
    void Run();
    std::int64_t NowMs() const;

    Options options_;
    std::chrono::milliseconds limit_;
    std::chrono::milliseconds interval_;
    std::atomic<std::int64_t> lastTickMs_;
    std::atomic<std::int32_t> stalls_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};

} // namespace Corvella::Android
