#include "framework/logging/LoggerMessage.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ObjectPool.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Corvella::Logging {

// Entries are pooled in two tiers: each thread keeps a few idle entries of its own, and a process-wide list
// takes or hands out the surplus a batch at a time. A background writer that releases the entries a producer
// took thus meets the producer at the shared list once per batch instead of once per entry.
class LoggerMessagePoolPolicy final {
public:
    static void Clear(LoggerMessage& message) noexcept { message.Reset(); }
};

namespace {
std::atomic<std::int64_t> outstanding{0};

constexpr std::size_t ThreadCacheCapacity = 64;
constexpr std::size_t TransferBatch = ThreadCacheCapacity / 2;

struct SharedIdleList {
    std::mutex mutex;
    std::vector<LoggerMessage*> idle;
    std::size_t maximumRetained = 0;
};

SharedIdleList& Shared() {
    // Never destroyed: background writers may release entries while the process shuts down.
    static auto* list = [] {
        auto* created = new SharedIdleList();
        created->maximumRetained = std::max<std::size_t>(DefaultPoolRetention(), 1024);
        return created;
    }();
    return *list;
}

// Moves entries to the shared list; those it cannot keep (full, or no memory to grow) are freed.
void GiveToShared(LoggerMessage* const* entries, std::size_t count) noexcept {
    SharedIdleList& shared = Shared();
    std::size_t kept = 0;
    {
        std::lock_guard lock(shared.mutex);
        try {
            while (kept < count && shared.idle.size() < shared.maximumRetained) {
                shared.idle.push_back(entries[kept]);
                ++kept;
            }
        } catch (...) {
            // No memory to grow the list: the rest is freed below.
        }
    }
    for (std::size_t i = kept; i < count; ++i) {
        delete entries[i];
    }
}

struct ThreadCache;
// Set once the calling thread's cache is destroyed (thread exit): from then on the thread uses the shared
// list directly. Trivially destructible, so it can be read at any time.
thread_local bool threadCacheGone = false;

struct ThreadCache {
    LoggerMessage* entries[ThreadCacheCapacity];
    std::size_t count = 0;

    ~ThreadCache() {
        GiveToShared(entries, count);
        count = 0;
        threadCacheGone = true;
    }
};

thread_local ThreadCache threadCache;

LoggerMessage* TakeIdle() {
    if (!threadCacheGone) {
        ThreadCache& cache = threadCache;
        if (cache.count == 0) {
            SharedIdleList& shared = Shared();
            std::lock_guard lock(shared.mutex);
            const std::size_t take = std::min(TransferBatch, shared.idle.size());
            for (std::size_t i = 0; i < take; ++i) {
                cache.entries[cache.count++] = shared.idle.back();
                shared.idle.pop_back();
            }
        }
        if (cache.count > 0) {
            return cache.entries[--cache.count];
        }
    } else {
        SharedIdleList& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (!shared.idle.empty()) {
            LoggerMessage* entry = shared.idle.back();
            shared.idle.pop_back();
            return entry;
        }
    }
    return new LoggerMessage();
}

void GiveBack(LoggerMessage* entry) noexcept {
    if (threadCacheGone) {
        GiveToShared(&entry, 1);
        return;
    }
    ThreadCache& cache = threadCache;
    if (cache.count == ThreadCacheCapacity) {
        // Half of the cache goes to the shared list at once.
        cache.count -= TransferBatch;
        GiveToShared(cache.entries + cache.count, TransferBatch);
    }
    cache.entries[cache.count++] = entry;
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
    LoggerMessage* message = TakeIdle();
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
        LoggerMessagePoolPolicy::Clear(*this);
        // When the pool cannot keep it (no memory to grow), the entry is freed instead of reused.
        GiveBack(this);
    }
}

std::size_t LoggerMessage::PoolIdleCount() {
    SharedIdleList& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.idle.size() + (threadCacheGone ? 0 : threadCache.count);
}

std::int64_t LoggerMessage::OutstandingCount() noexcept {
    return outstanding.load(std::memory_order_relaxed);
}

} // namespace Corvella::Logging
