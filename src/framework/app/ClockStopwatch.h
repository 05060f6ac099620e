/*
 * Measures running time across several Start and Stop pairs, adding finished intervals to a total
 * and the open one only when read. Its fields are unsynchronized, so callers on several threads
 * must serialize access.
 */
#pragma once

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella {

// A stopwatch over an injected clock's monotonic time: Start and Stop accumulate running time.
class ClockStopwatch {
public:
    explicit ClockStopwatch(std::shared_ptr<IClock> clock) : clock_(std::move(clock)) {}

    void Start() {
        // A repeated Start keeps the first start time, so no running time is lost.
        if (!running_) {
            running_ = true;
            startedAt_ = clock_->Monotonic();
        }
    }
    void Stop() {
        if (running_) {
            elapsed_ += clock_->Monotonic() - startedAt_;
            running_ = false;
        }
    }
    bool IsRunning() const noexcept { return running_; }
    // Started at 10 ms, stopped at 25, restarted at 40 and read at 45, it gives 15 + 5 = 20 ms.
    std::chrono::nanoseconds Elapsed() const {
        return running_ ? elapsed_ + (clock_->Monotonic() - startedAt_) : elapsed_;
    }
    std::int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
    }

private:
    std::shared_ptr<IClock> clock_;
    bool running_ = false;
    MonotonicTime startedAt_{};
    std::chrono::nanoseconds elapsed_{0};
};

} // namespace Corvella
