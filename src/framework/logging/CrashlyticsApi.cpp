/*
 * Buffers crash-log entries and user metadata until the SDK is ready, then passes calls straight
 * through. Log and LogException both wrap their input in a LogEntry and go through Add, which
 * forwards, caches or discards it depending on state_. CompleteInitialization, FailInitialization
 * and Dispose each move the state out of Caching at most once, and no path leads back. One mutex
 * guards the state, the cache and the metadata, and is held during the SDK calls too.
 */
#include "framework/logging/CrashlyticsApi.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Logging {

bool CrashlyticsApi::LogEntry::TryGetMessage(std::string& message) const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        message = *text;
        return true;
    }
    return false;
}

bool CrashlyticsApi::LogEntry::TryGetException(std::exception_ptr& exception) const {
    if (const auto* error = std::get_if<std::exception_ptr>(&value_)) {
        exception = *error;
        return true;
    }
    return false;
}

// A limit of 0 is raised to 1, because Add would otherwise call pop_front on an empty cache.
CrashlyticsApi::CrashlyticsApi(std::shared_ptr<Cloud::CrashReporting> sdk, std::size_t maxCachedEntries)
    : sdk_(std::move(sdk)), maxCachedEntries_(maxCachedEntries == 0 ? 1 : maxCachedEntries),
      disposeToken_(disposeSource_.Token()) {
    if (!sdk_) {
        throw ArgumentNullException("sdk");
    }
}

CrashlyticsApi::~CrashlyticsApi() = default;

// Runs with mutex_ held by Add or CompleteInitialization. The mutex is not recursive, so the SDK
// must not call back into this object on the same thread.
void CrashlyticsApi::Forward(const LogEntry& entry) {
    std::string message;
    std::exception_ptr exception;
    if (entry.TryGetMessage(message)) {
        sdk_->Log(message);
    } else if (entry.TryGetException(exception)) {
        sdk_->RecordException(exception);
    }
}

void CrashlyticsApi::Add(LogEntry entry) {
    std::lock_guard lock(mutex_);
    switch (state_) {
    case ApiState::Forwarding:
        Forward(entry);
        return;
    case ApiState::Caching:
        // With a limit of 2 and A and B cached, adding C removes A, raises dropped_ to 1 and
        // leaves B, C.
        if (cache_.size() >= maxCachedEntries_) {
            cache_.pop_front();
            ++dropped_;
        }
        cache_.push_back(std::move(entry));
        return;
    case ApiState::Failed:
    case ApiState::Disposed:
        return;
    }
}

void CrashlyticsApi::Log(std::string_view message) {
    LogEntry entry;
    entry.SetToMessage(std::string(message));
    Add(std::move(entry));
}

void CrashlyticsApi::LogException(const std::exception_ptr& exception) {
    LogEntry entry;
    entry.SetToException(exception);
    Add(std::move(entry));
}

void CrashlyticsApi::SetUserMetadata(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    switch (state_) {
    case ApiState::Forwarding:
        sdk_->SetUserMetadata(std::string(key), std::string(value));
        return;
    case ApiState::Caching:
        pendingMetadata_.insert_or_assign(std::string(key), std::string(value));
        return;
    case ApiState::Failed:
    case ApiState::Disposed:
        return;
    }
}

void CrashlyticsApi::CompleteInitialization() {
    std::lock_guard lock(mutex_);
    if (state_ != ApiState::Caching) {
        return;
    }
    // The cache is moved into locals and the state switched before the first SDK call, so a throw
    // below destroys the unsent entries and leaves the API forwarding.
    std::deque<LogEntry> cache;
    cache.swap(cache_);
    std::map<std::string, std::string, std::less<>> metadata;
    metadata.swap(pendingMetadata_);
    const std::uint64_t dropped = dropped_;
    state_ = ApiState::Forwarding;
    for (const auto& [key, value] : metadata) {
        sdk_->SetUserMetadata(key, value);
    }
    // The dropped entries are older than those still cached, so the note about them goes first.
    if (dropped > 0) {
        sdk_->Log(std::to_string(dropped) + " earlier crash log entries were dropped before crash reporting was ready");
    }
    for (const auto& entry : cache) {
        Forward(entry);
    }
}

void CrashlyticsApi::FailInitialization() {
    std::lock_guard lock(mutex_);
    if (state_ == ApiState::Caching) {
        state_ = ApiState::Failed;
        cache_.clear();
        pendingMetadata_.clear();
    }
}

void CrashlyticsApi::Dispose() {
    {
        std::lock_guard lock(mutex_);
        if (disposed_) {
            return;
        }
        disposed_ = true;
        if (state_ == ApiState::Caching) {
            state_ = ApiState::Disposed;
            cache_.clear();
            pendingMetadata_.clear();
        }
    }
    // Cancelling happens outside the lock: a wait that ends on this thread would reach
    // FailInitialization, which takes the same mutex. An API that was already forwarding keeps its
    // state and still passes calls to the SDK.
    try {
        disposeSource_.Cancel();
    } catch (...) {
    }
    disposeSource_.Dispose();
}

CrashlyticsApi::ApiState CrashlyticsApi::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::size_t CrashlyticsApi::CachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

std::uint64_t CrashlyticsApi::DroppedCount() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

} // namespace Corvella::Logging
