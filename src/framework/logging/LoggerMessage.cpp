#include "framework/logging/LoggerMessage.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ObjectPool.h"

namespace Corvella::Logging {

// Creates empty entries; takes an entry back only when no reference is left, after clearing it.
class LoggerMessagePoolPolicy final : public IPooledObjectPolicy<LoggerMessage> {
public:
    std::unique_ptr<LoggerMessage> Create() override { return std::make_unique<LoggerMessage>(); }
    bool Return(LoggerMessage& message) override {
        if (message.RefCount() >= 1) {
            return false;
        }
        message.Reset();
        return true;
    }
};

namespace {
std::atomic<std::int64_t> outstanding{0};

ObjectPool<LoggerMessage>& Pool() {
    // Never destroyed: background writers may release entries while the process shuts down.
    static auto* pool = new ObjectPool<LoggerMessage>(std::make_shared<LoggerMessagePoolPolicy>());
    return *pool;
}
} // namespace

void LoggerMessage::Reset() noexcept {
    timestamp_ = UtcTime{};
    level_ = LogLevel::Trace;
    refCount_.store(0, std::memory_order_relaxed);
    category_.clear();
    eventId_ = 0;
    eventName_.clear();
    message_.clear();
    messageTemplate_.clear();
    exception_ = nullptr;
    properties_.Clear();
}

void LoggerMessage::EnumerateProperties(const std::function<void(std::string_view, const LogValue&)>& action) const {
    if (!action) {
        throw ArgumentNullException("action");
    }
    for (const auto& [name, value] : properties_) {
        action(name, value);
    }
}

LoggerMessage* LoggerMessage::GetInstance(std::int32_t refCount) {
    LoggerMessage* message = Pool().Get().release();
    outstanding.fetch_add(1, std::memory_order_relaxed);
    message->refCount_.store(refCount, std::memory_order_release);
    return message;
}

LoggerMessage* LoggerMessage::GetInstance(UtcTime timestamp, LogLevel level, std::string_view category, EventId eventId,
                                          std::string_view message, std::exception_ptr exception,
                                          std::int32_t refCount) {
    LoggerMessage* entry = GetInstance(refCount);
    entry->Fill(timestamp, level, category, eventId, std::move(exception));
    entry->message_.assign(message);
    return entry;
}

void LoggerMessage::Fill(UtcTime timestamp, LogLevel level, std::string_view category, EventId eventId,
                         std::exception_ptr exception) {
    timestamp_ = timestamp;
    level_ = level;
    category_.assign(category);
    eventId_ = eventId.Id;
    eventName_.assign(eventId.Name);
    exception_ = std::move(exception);
}

void LoggerMessage::Release() noexcept {
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        outstanding.fetch_sub(1, std::memory_order_relaxed);
        std::unique_ptr<LoggerMessage> owned(this);
        try {
            Pool().Return(std::move(owned));
        } catch (...) {
            // The pool could not keep it (no memory to grow): the entry is freed instead of reused, by
            // whichever of the two holds it now.
        }
    }
}

std::size_t LoggerMessage::PoolIdleCount() {
    return Pool().IdleCount();
}

std::int64_t LoggerMessage::OutstandingCount() noexcept {
    return outstanding.load(std::memory_order_relaxed);
}

} // namespace Corvella::Logging
