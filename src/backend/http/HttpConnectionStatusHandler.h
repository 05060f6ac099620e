#pragma once

// Learns whether the backend is reachable from every request that passes through it (a status below 500
// means Available, a transport failure NotAvailable, 5xx and cancellations nothing) and from a probe it sends
// itself once a whole interval has passed without any report. After failed probes the next one waits longer:
// 1, 2, 3 intervals, at most 60 seconds. While stopped (during a level) the status does not change at all.
// Changes are announced through ConnectionStatusChanged on the given synchronization context.
//
// Time comes from the injected clock (ticks of the last report) and the current timer queue (the waits), so
// that tests drive the probe with a ManualClock and a ManualTimerQueue over it.

#include "backend/http/HttpConnectionStatus.h"
#include "backend/http/HttpMessageHandler.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/SynchronizationContext.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Corvella::Http {

class HttpConnectionStatusOptions {
public:
    std::int32_t PingTimeoutMs() const noexcept { return pingTimeoutMs_; }
    void SetPingTimeoutMs(std::int32_t value) noexcept { pingTimeoutMs_ = value; }
    std::int32_t PingIntervalMs() const noexcept { return pingIntervalMs_; }
    // 1000 ms to 600000 ms inclusive; ArgumentOutOfRangeException "PingInterval" otherwise.
    void SetPingInterval(std::chrono::milliseconds interval);

    const std::optional<Uri>& PingUri() const noexcept { return pingUri_; }
    void SetPingUri(std::optional<Uri> uri) { pingUri_ = std::move(uri); }

    // The tick source of the handler (the system clock when unset).
    std::shared_ptr<IClock> Clock;
    // Whether the device has any network interface up (a check of the machine's interfaces when unset).
    std::function<bool()> IsNetworkAvailable;

private:
    std::int32_t pingTimeoutMs_ = 5000;
    std::int32_t pingIntervalMs_ = 10000;
    std::optional<Uri> pingUri_;
};

class HttpConnectionStatusHandler : public DelegatingHandler, public IHttpConnectionStatusProvider {
public:
    HttpConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                SynchronizationContext* synchronizationContext,
                                const HttpConnectionStatusOptions& options);
    ~HttpConnectionStatusHandler() override;

    void Dispose() override { HttpMessageHandler::Dispose(); }
    // Starts the probe loop when stopped; ObjectDisposedException once disposed.
    void Start();
    // Stops the probe loop and freezes the status; ObjectDisposedException once disposed.
    void Stop();
    bool IsRunning() const noexcept { return paused_.load() == 0; }

    HttpConnectionStatus ConnectionStatus() const override { return connectionStatus_.load(); }
    // Raised with this handler after each change; subscribers read ConnectionStatus.
    Event<IHttpConnectionStatusProvider&>& ConnectionStatusChanged() noexcept { return connectionStatusChanged_; }

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

    // 0 failures: the interval; otherwise min(failures x interval, 60000 ms).
    std::int32_t GetRetryDelay(std::int32_t failureCount) const noexcept;

    // The machine check used when the options give none: some interface other than loopback is up.
    static bool AnyNetworkInterfaceUp();

protected:
    void Dispose(bool disposing) override;
    virtual void OnConnectionStatusChanged(HttpConnectionStatus status);
    // Sends HEAD straight to the inner handler; true for a 2xx answer, false for anything else or an error.
    virtual Task<bool> PingAsync(Uri uri, std::int32_t timeoutMs, CancellationToken cancellationToken);

    void SetConnectionStatus(HttpConnectionStatus status);

private:
    static Task<HttpResponsePtr> ObserveAsync(std::shared_ptr<HttpConnectionStatusHandler> self, HttpRequestPtr request,
                                              CancellationToken cancellationToken);
    static Task<> PingLoopAsync(std::weak_ptr<HttpConnectionStatusHandler> weak,
                                std::shared_ptr<CancellationTokenSource> source);
    // Cancels the source when there is one; a failure goes to UnobservedErrors when `report`, else is dropped.
    static void CancelQuietly(const std::shared_ptr<CancellationTokenSource>& source, bool report);
    std::int64_t NowMs() const;
    bool NetworkAvailable() const;

    SynchronizationContext* synchronizationContext_;
    std::optional<Uri> pingUri_;
    std::int32_t pingIntervalMs_;
    std::int32_t pingTimeoutMs_;
    std::shared_ptr<IClock> clock_;
    std::function<bool()> isNetworkAvailable_;

    // Guards pingCts_ and every change of paused_ and disposed_ (read without it elsewhere).
    std::mutex pingMutex_;
    std::shared_ptr<CancellationTokenSource> pingCts_;
    std::atomic<std::int32_t> paused_{1};
    std::atomic<std::int64_t> connectionStatusUpdateTs_{0};
    std::atomic<HttpConnectionStatus> connectionStatus_{HttpConnectionStatus::Unknown};
    std::atomic<bool> disposed_{false};
    Event<IHttpConnectionStatusProvider&> connectionStatusChanged_;
};

} // namespace Corvella::Http
