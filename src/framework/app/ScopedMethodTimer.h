#pragma once

// Logs the start of an operation ("{MethodName}") and, when it ends, its completion with the duration
// ("{MethodName} completed in {Timer:N}s"), both at one level (Trace by default). Writes nothing when the
// logger is absent or not enabled for the level. The time comes from the given clock's tick counter.
//
//   ScopedMethodTimer timer(logger.get(), "OnStarted", clock);   // completion logged when the scope ends

#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvella {

class ScopedMethodTimer {
public:
    ScopedMethodTimer(Logging::ILogger* logger, std::string memberName, const IClock& clock);
    ScopedMethodTimer(Logging::ILogger* logger, Logging::LogLevel logLevel, std::string memberName,
                      const IClock& clock);
    // A failing log line at the end of a scope is dropped.
    ~ScopedMethodTimer() {
        try {
            Dispose();
        } catch (...) {
        }
    }
    ScopedMethodTimer(ScopedMethodTimer&& other) noexcept;
    ScopedMethodTimer(const ScopedMethodTimer&) = delete;
    ScopedMethodTimer& operator=(const ScopedMethodTimer&) = delete;
    ScopedMethodTimer& operator=(ScopedMethodTimer&&) = delete;

    // Logs the completion; later calls do nothing.
    void Dispose();

    std::int32_t ElapsedTimeMs() const;
    float ElapsedTimeSeconds() const { return static_cast<float>(ElapsedTimeMs()) / 1000.0f; }
    std::chrono::milliseconds ElapsedTime() const { return std::chrono::milliseconds(ElapsedTimeMs()); }
    const std::string& MemberName() const noexcept { return memberName_; }

private:
    Logging::ILogger* logger_;
    Logging::LogLevel logLevel_;
    std::string memberName_;
    const IClock* clock_;
    std::int32_t startTime_;
    bool disposed_ = false;
};

} // namespace Corvella
