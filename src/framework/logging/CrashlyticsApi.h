#pragma once

// Crash reporting over the cloud SDK. Until the SDK is ready, lines and exceptions are kept in order and
// forwarded, in that order, once it is; from then on every call goes straight to the SDK. One lock
// serialises calls with that hand-over, so the crash log receives entries in call order.
//
// The cache is bounded (MaxCachedEntries by default): beyond it the oldest entries are dropped, and the
// crash log gets one line saying how many were lost. When the SDK fails to start, or the API is disposed
// before it was ready, the cache is dropped and nothing more is cached. User metadata set before the SDK is
// ready is kept (the last text of each key) and handed over first when it is ready; after a failed start or
// a disposal before it, it is dropped like the cache.

#include "framework/core/CancellationToken.h"
#include "framework/core/IDisposable.h"
#include "framework/logging/ICrashlyticsApi.h"
#include "platform/cloud/CrashReporting.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Corvella::Logging {

class CrashlyticsApi final : public ICrashlyticsApi, public IDisposable {
public:
    static constexpr std::size_t MaxCachedEntries = 512;

    // A cached line or exception.
    class LogEntry {
    public:
        void SetToMessage(std::string message) { value_ = std::move(message); }
        void SetToException(std::exception_ptr exception) { value_ = std::move(exception); }
        bool TryGetMessage(std::string& message) const;
        bool TryGetException(std::exception_ptr& exception) const;

    private:
        std::variant<std::string, std::exception_ptr> value_;
    };

    enum class ApiState { Caching, Forwarding, Failed, Disposed };

    explicit CrashlyticsApi(std::shared_ptr<Cloud::CrashReporting> sdk,
                            std::size_t maxCachedEntries = MaxCachedEntries);
    ~CrashlyticsApi() override;

    void Log(std::string_view message) override;
    void LogException(const std::exception_ptr& exception) override;
    void SetUserMetadata(std::string_view key, std::string_view value) override;

    // The SDK is ready: forwards the cache in order, then forwards directly. When forwarding fails, the rest of
    // the cache is dropped, the API still counts as ready, and the failure is thrown.
    void CompleteInitialization();
    // The SDK will not become ready: drops the cache and stops caching.
    void FailInitialization();
    // Cancels the dispose token (a pending wait for the SDK ends cancelled); before the SDK was ready, also
    // drops the cache and stops caching. Idempotent.
    void Dispose() override;
    // Cancelled by Dispose.
    CancellationToken DisposeToken() const noexcept { return disposeToken_; }

    ApiState State() const;
    std::size_t CachedCount() const;
    std::uint64_t DroppedCount() const;

private:
    void Add(LogEntry entry);
    void Forward(const LogEntry& entry);

    std::shared_ptr<Cloud::CrashReporting> sdk_;
    std::size_t maxCachedEntries_;
    CancellationTokenSource disposeSource_;
    CancellationToken disposeToken_;
    bool disposed_ = false;
    mutable std::mutex mutex_;
    ApiState state_ = ApiState::Caching;
    std::deque<LogEntry> cache_;
    std::map<std::string, std::string, std::less<>> pendingMetadata_;
    std::uint64_t dropped_ = 0;
};

} // namespace Corvella::Logging
