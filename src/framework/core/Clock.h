#pragma once

// Time sources. Everything that needs the current time takes an IClock, so that tests drive time exactly.
// UtcNow() is wall-clock time in UTC; Monotonic() only ever moves forward and measures durations.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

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

// A clock that moves only when told to. Thread-safe.
class ManualClock final : public IClock {
public:
    explicit ManualClock(UtcTime start = UtcTime{std::chrono::seconds{1'700'000'000}}) : utc_(start) {}

    UtcTime UtcNow() const override {
        std::lock_guard lock(mutex_);
        return utc_;
    }
    MonotonicTime Monotonic() const override {
        std::lock_guard lock(mutex_);
        return MonotonicTime{} + elapsed_;
    }
    // Moves both clocks forward.
    void Advance(std::chrono::nanoseconds by) {
        std::lock_guard lock(mutex_);
        utc_ += std::chrono::duration_cast<UtcTime::duration>(by);
        elapsed_ += by;
    }
    // Sets wall-clock time only (the monotonic clock is unaffected, as when a device's time is changed).
    void SetUtcNow(UtcTime now) {
        std::lock_guard lock(mutex_);
        utc_ = now;
    }

private:
    mutable std::mutex mutex_;
    UtcTime utc_;
    std::chrono::nanoseconds elapsed_{0};
};

} // namespace Corvella
