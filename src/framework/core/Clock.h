#pragma once

// Time sources. Everything that needs the current time takes an IClock, so that tests drive time exactly.
// UtcNow() is wall-clock time in UTC; Monotonic() only ever moves forward and measures durations.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex> // not used here any more, but files that reach it through this header rely on it

namespace Corvella {

using UtcTime = std::chrono::system_clock::time_point;
using MonotonicTime = std::chrono::steady_clock::time_point;

class IClock {
public:
    virtual ~IClock() = default;
    virtual UtcTime UtcNow() const = 0;
    virtual MonotonicTime Monotonic() const = 0;

    // Unix seconds of UtcNow().
    std::int64_t UnixSecondsNow() const {
        return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
    }
};

// The machine's clocks.
class SystemClock final : public IClock {
public:
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
    MonotonicTime Monotonic() const override { return std::chrono::steady_clock::now(); }
    static std::shared_ptr<SystemClock> Shared();
};

// A clock that moves only when told to. Thread-safe, and reading it takes no lock (games read it on every
// move).
class ManualClock final : public IClock {
public:
    explicit ManualClock(UtcTime start = UtcTime{std::chrono::seconds{1'700'000'000}})
        : utc_(start.time_since_epoch().count()) {}

    UtcTime UtcNow() const override { return UtcTime{UtcTime::duration{utc_.load()}}; }
    MonotonicTime Monotonic() const override { return MonotonicTime{} + std::chrono::nanoseconds{elapsed_.load()}; }
    // Moves both clocks forward.
    void Advance(std::chrono::nanoseconds by) {
        utc_ += std::chrono::duration_cast<UtcTime::duration>(by).count();
        elapsed_ += by.count();
    }
    // Sets wall-clock time only (the monotonic clock is unaffected, as when a device's time is changed).
    void SetUtcNow(UtcTime now) { utc_ = now.time_since_epoch().count(); }

private:
    std::atomic<UtcTime::rep> utc_;
    std::atomic<std::chrono::nanoseconds::rep> elapsed_{0};
};

} // namespace Corvella
