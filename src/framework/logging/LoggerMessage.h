#pragma once

// One log entry, shared by every target of a factory. Entries come from one process-wide pool and carry an
// atomic reference count: a logger takes an entry with one reference per target, each target gives its
// reference back with Release() exactly once (whether it wrote, dropped or failed on the entry, or after a
// background writer is done with it), and the last Release() returns the entry to the pool. Never touch an
// entry after releasing it.

#include "framework/core/Clock.h"
#include "framework/logging/LogLevel.h"
#include "framework/logging/LogProperties.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Corvella::Logging {

class LoggerMessage {
public:
    LoggerMessage() = default;
    LoggerMessage(const LoggerMessage&) = delete;
    LoggerMessage& operator=(const LoggerMessage&) = delete;

    UtcTime Timestamp() const noexcept { return timestamp_; }
    LogLevel Level() const noexcept { return level_; }
    const std::string& Category() const noexcept { return category_; }
    std::int32_t EventIdNumber() const noexcept { return eventId_; }
    const std::string& EventName() const noexcept { return eventName_; }
    const std::string& Message() const noexcept { return message_; }
    // The template the message was rendered from; set only when properties were captured.
    const std::string& MessageTemplate() const noexcept { return messageTemplate_; }
    void SetMessageTemplate(std::string_view value) { messageTemplate_.assign(value); }
    const std::exception_ptr& Exception() const noexcept { return exception_; }
    const LogProperties& PropertiesMap() const noexcept { return properties_; }
    LogProperties& MutablePropertiesMap() noexcept { return properties_; }
    std::string& MutableMessage() noexcept { return message_; }
    std::int32_t RefCount() const noexcept { return refCount_.load(std::memory_order_acquire); }

    // Calls the action with each property name and value; a null action fails with ArgumentNullException.
    void EnumerateProperties(const std::function<void(std::string_view, const LogValue&)>& action) const;

    // Takes an entry from the pool with the given number of references.
    static LoggerMessage* GetInstance(std::int32_t refCount);
    static LoggerMessage* GetInstance(UtcTime timestamp, LogLevel level, std::string_view category, EventId eventId,
                                      std::string_view message, std::exception_ptr exception, std::int32_t refCount);

    // Gives back one reference; the last one returns the entry to the pool (or frees it when the pool cannot
    // take it). Never throws.
    void Release() noexcept;

    // Fills the header fields of a taken entry.
    void Fill(UtcTime timestamp, LogLevel level, std::string_view category, EventId eventId,
              std::exception_ptr exception);
    // Replaces the reference count of an entry no target has seen yet.
    void ResetRefCount(std::int32_t refCount) noexcept { refCount_.store(refCount, std::memory_order_release); }

    // Idle entries kept by the pool (the shared list and the calling thread's own), and entries taken but not yet fully
    // released (for tests and diagnostics: a count that stays above zero after all targets are done means a lost
    // reference).
    static std::size_t PoolIdleCount();
    static std::int64_t OutstandingCount() noexcept;

private:
    friend class LoggerMessagePoolPolicy;
    void Reset() noexcept;

    UtcTime timestamp_{};
    LogLevel level_ = LogLevel::Trace;
    std::string category_;
    std::int32_t eventId_ = 0;
    std::string eventName_;
    std::string message_;
    std::string messageTemplate_;
    std::exception_ptr exception_;
    LogProperties properties_;
    std::atomic<std::int32_t> refCount_{0};
};

} // namespace Corvella::Logging
