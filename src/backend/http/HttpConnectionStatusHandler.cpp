/*
 * Derives one connection status from two sources, real requests watched by ObserveAsync and HEAD
 * probes sent by PingLoopAsync, both of which report through SetConnectionStatus. That method also
 * stamps the time of the report, which the loop reads to postpone its next probe. The handler
 * begins paused, so reports are ignored until Start is called. The status and the timestamp are
 * atomics used without the mutex that guards the lifecycle. The handler has to be owned by a
 * shared_ptr, because starting, sending and raising the event take shared or weak pointers to it.
 */
#include "backend/http/HttpConnectionStatusHandler.h"

#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskUtilities.h"
#include "framework/core/UnobservedErrors.h"

#include <algorithm>

#include <ifaddrs.h>
#include <net/if.h>

namespace Corvella::Http {

void HttpConnectionStatusOptions::SetPingInterval(std::chrono::milliseconds interval) {
    if (interval < std::chrono::milliseconds{1000} || interval > std::chrono::milliseconds{600000}) {
        throw ArgumentOutOfRangeException("PingInterval");
    }
    // The narrowing cannot lose anything, since the range check caps the count at 600000.
    pingIntervalMs_ = static_cast<std::int32_t>(interval.count());
}

HttpConnectionStatusHandler::HttpConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                                         SynchronizationContext* synchronizationContext,
                                                         const HttpConnectionStatusOptions& options)
    : DelegatingHandler(std::move(innerHandler)), synchronizationContext_(synchronizationContext),
      pingUri_(options.PingUri()), pingIntervalMs_(options.PingIntervalMs()), pingTimeoutMs_(options.PingTimeoutMs()),
      clock_(options.Clock ? options.Clock : SystemClock::Shared()),
      isNetworkAvailable_(options.IsNetworkAvailable ? options.IsNetworkAvailable : &AnyNetworkInterfaceUp) {
    // The first probe is timed from construction, not from Start. With an interval of 10000 ms, a
    // Start 4000 ms after construction waits 6000 ms more, and one after 12000 ms probes at once.
    connectionStatusUpdateTs_.store(NowMs());
}

// Once the destructor runs, the loop's weak pointer can no longer be locked, so the loop cannot
// reach this object. Cancelling wakes it from its wait instead of letting it sleep out the delay.
HttpConnectionStatusHandler::~HttpConnectionStatusHandler() {
    std::shared_ptr<CancellationTokenSource> source;
    {
        std::lock_guard lock(pingMutex_);
        source = std::move(pingCts_);
    }
    CancelQuietly(source, false);
}

void HttpConnectionStatusHandler::CancelQuietly(const std::shared_ptr<CancellationTokenSource>& source, bool report) {
    if (!source) {
        return;
    }
    try {
        // Cancel can run callbacks registered on the token. An exception from one of them must not
        // escape into Start, Stop, Dispose or the destructor, where it would end the process.
        source->Cancel();
    } catch (...) {
        if (report) {
            UnobservedErrors::Report(std::current_exception());
        }
    }
}

bool HttpConnectionStatusHandler::AnyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return true; // unknown: do not claim that there is no network
    }
    bool up = false;
    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Loopback is left out because it is normally up even on a machine without any network.
        // IFF_RUNNING is required as well, since an interface can be enabled without being
        // operational.
        if ((entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    // The list is allocated by getifaddrs, so the loop above leaves with break, not return, to get
    // here.
    freeifaddrs(list);
    return up;
}

std::int64_t HttpConnectionStatusHandler::NowMs() const {
    // Only differences between these values are used, so the starting point of the clock does not
    // matter.
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_->Monotonic().time_since_epoch()).count();
}

bool HttpConnectionStatusHandler::NetworkAvailable() const {
    try {
        return isNetworkAvailable_();
    } catch (...) {
        // A check that throws counts as a network being present, so a failure is then reported as
        // NotAvailable and not as NoNetwork.
        return true;
    }
}

std::int32_t HttpConnectionStatusHandler::GetRetryDelay(std::int32_t failureCount) const noexcept {
    if (failureCount < 1) {
        return pingIntervalMs_;
    }
    // The product is formed in 64 bits because it can pass the 32-bit range before the cap
    // applies: 4000 failures at 600000 ms make 2400000000. With an interval of 10000 ms, 3
    // failures give 30000 and 7 give 60000.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(failureCount) * pingIntervalMs_, 60000));
}

// Start, Stop and Dispose change the running state and the probe loop's source together under pingMutex_, so
// that the loop a Start launches is always the one the next Stop or Dispose cancels. The loop itself is launched
// and sources are cancelled outside the lock: both may run subscriber code that calls back into the handler.
void HttpConnectionStatusHandler::Start() {
    std::shared_ptr<CancellationTokenSource> previous;
    std::shared_ptr<CancellationTokenSource> source;
    {
        std::lock_guard lock(pingMutex_);
        if (disposed_.load()) {
            ThrowDisposed();
        }
        // A second Start while running does nothing, which keeps a second loop from being launched
        // beside the first.
        if (paused_.load() == 0) {
            return;
        }
        paused_.store(0);
        previous = std::move(pingCts_);
        if (pingUri_) { // without a probe address only real requests report
            source = std::make_shared<CancellationTokenSource>();
            pingCts_ = source;
        }
    }
    CancelQuietly(previous, true);
    // The loop is handed its own source instead of reading pingCts_, so a later Start that
    // installs a new source cannot revive an old loop.
    if (source) {
        // Stopped or disposed in the meantime: the source is already cancelled and the loop ends at once.
        Forget(PingLoopAsync(std::weak_ptr<HttpConnectionStatusHandler>(SharedThis(this)), source));
    }
}

void HttpConnectionStatusHandler::Stop() {
    std::shared_ptr<CancellationTokenSource> source;
    {
        std::lock_guard lock(pingMutex_);
        if (disposed_.load()) {
            ThrowDisposed();
        }
        if (paused_.load() != 0) {
            return;
        }
        // Once this is stored, SetConnectionStatus drops reports, including those of requests
        // still in flight. The source is moved out in the same locked step, so a repeated Stop
        // finds nothing to cancel.
        paused_.store(1);
        source = std::move(pingCts_);
    }
    CancelQuietly(source, true);
}

void HttpConnectionStatusHandler::Dispose(bool disposing) {
    if (disposing) {
        std::shared_ptr<CancellationTokenSource> source;
        {
            std::lock_guard lock(pingMutex_);
            // The exchange lets the first disposal alone take the source; later calls go straight
            // on to the base class.
            if (!disposed_.exchange(true)) {
                source = std::move(pingCts_);
            }
        }
        CancelQuietly(source, true);
    }
    DelegatingHandler::Dispose(disposing);
}

void HttpConnectionStatusHandler::SetConnectionStatus(HttpConnectionStatus status) {
    if (disposed_.load() || paused_.load() != 0) {
        return;
    }
    // Callers report a plain failure, and it is refined here: a transport error while no interface
    // is up becomes NoNetwork.
    if (status == HttpConnectionStatus::NotAvailable && !NetworkAvailable()) {
        status = HttpConnectionStatus::NoNetwork;
    }
    // The stamp is set before the comparison, so a report that changes nothing still postpones the
    // probe. With an interval of 10000 ms, successful requests every 4000 ms keep probes from
    // being sent.
    connectionStatusUpdateTs_.store(NowMs());
    // The exchange makes sure that, when two threads report the same new status at once, one of
    // them raises the event and the other returns.
    if (connectionStatus_.exchange(status) == status) {
        return;
    }
    OnConnectionStatusChanged(status);
}

// The callback holds the handler weakly because it may be posted and run after the handler is
// gone, in which case it does nothing. The status is not passed along, so subscribers read
// whatever is current when the callback runs, which may already be a later one.
void HttpConnectionStatusHandler::OnConnectionStatusChanged(HttpConnectionStatus) {
    auto raise = [weak = std::weak_ptr<HttpMessageHandler>(shared_from_this())] {
        auto self = std::static_pointer_cast<HttpConnectionStatusHandler>(weak.lock());
        if (!self) {
            return;
        }
        // A throwing subscriber must not fail the request or end the probe loop that happened to
        // report the change.
        try {
            self->connectionStatusChanged_.Raise(*self);
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
    };
    // Without a context, or when already on it, the event is raised synchronously inside
    // SetConnectionStatus. Otherwise the reporting thread goes on without waiting for subscribers.
    if (synchronizationContext_ != nullptr && SynchronizationContext::Current() != synchronizationContext_) {
        synchronizationContext_->Post(std::move(raise));
    } else {
        raise();
    }
}

Task<HttpResponsePtr> HttpConnectionStatusHandler::SendAsync(HttpRequestPtr request,
                                                             CancellationToken cancellationToken) {
    // The coroutine receives a shared pointer so that the handler outlives the request, even if
    // its owner drops it meanwhile.
    return ObserveAsync(SharedThis(this), std::move(request), std::move(cancellationToken));
}

Task<HttpResponsePtr> HttpConnectionStatusHandler::ObserveAsync(std::shared_ptr<HttpConnectionStatusHandler> self,
                                                                HttpRequestPtr request,
                                                                CancellationToken cancellationToken) {
    HttpResponsePtr response;
    try {
        response =
            co_await self->Inner().SendAsync(std::move(request), std::move(cancellationToken)).ConfigureAwait(false);
    } catch (const HttpRequestException&) {
        // Other exceptions pass through without a report, because a cancelled request says nothing
        // about the backend.
        self->SetConnectionStatus(HttpConnectionStatus::NotAvailable);
        throw;
    }
    // A 404 still proves that the backend answers, so it counts as Available. A 503 neither
    // changes the status nor postpones the probe.
    if (response->StatusCode() < 500) {
        self->SetConnectionStatus(HttpConnectionStatus::Available);
    }
    co_return response;
}

Task<bool> HttpConnectionStatusHandler::PingAsync(Uri uri, std::int32_t timeoutMs,
                                                  CancellationToken cancellationToken) {
    auto self = SharedThis(this);
    // The linked source is cancelled by whichever comes first, the caller's token or the timeout.
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
    linked.CancelAfter(std::chrono::milliseconds{timeoutMs});
    auto request = std::make_shared<HttpRequestMessage>(HttpMethods::Head, std::optional<Uri>(std::move(uri)));
    bool success = false;
    try {
        // Going to the inner handler directly keeps the probe out of ObserveAsync, so its outcome
        // is reported once, by the loop.
        auto response = co_await self->Inner().SendAsync(request, linked.Token()).ConfigureAwait(false);
        success = response->IsSuccessStatusCode();
        response->Dispose();
    } catch (...) {
        // Timeout, cancellation and transport errors all end up as false. The loop therefore has
        // to check its own token afterwards to tell a stop from an unreachable backend.
        success = false;
    }
    request->Dispose();
    co_return success;
}

// The loop holds its handler weakly: a handler dropped without Stop is destroyed (which cancels the loop's
// source), and the loop then ends at its next step instead of probing for ever.
Task<> HttpConnectionStatusHandler::PingLoopAsync(std::weak_ptr<HttpConnectionStatusHandler> weak,
                                                  std::shared_ptr<CancellationTokenSource> source) {
    const auto token = source->Token();
    if (token.IsCancellationRequested()) {
        co_return; // stopped before the loop got going
    }
    std::int32_t failures = 0;
    try {
        // A missing network is reported right away, without waiting for the first probe to fall
        // due.
        if (auto self = weak.lock(); self && !self->NetworkAvailable()) {
            self->SetConnectionStatus(HttpConnectionStatus::NoNetwork);
        }
        while (!token.IsCancellationRequested()) {
            // Any report in the meantime pushes the probe back.
            for (;;) {
                std::int64_t wait = 0;
                if (auto self = weak.lock()) {
                    // With an interval of 10000 ms and a last report 4000 ms ago, the wait is 6000
                    // ms. It is computed again after each delay, because a request may have moved
                    // the stamp in the meantime.
                    wait = self->connectionStatusUpdateTs_.load() + self->pingIntervalMs_ - self->NowMs();
                } else {
                    co_return;
                }
                if (wait <= 0) {
                    break;
                }
                co_await Task<>::Delay(std::chrono::milliseconds{wait}, token).ConfigureAwait(false);
            }
            auto self = weak.lock();
            if (!self) {
                co_return;
            }
            std::int32_t delay;
            if (!self->NetworkAvailable()) {
                self->SetConnectionStatus(HttpConnectionStatus::NoNetwork);
                // The counter is raised before use, so the first failure waits one interval, not
                // zero. A missing network lengthens the wait just as a failed probe does.
                delay = self->GetRetryDelay(++failures);
            } else {
                bool reachable = false;
                try {
                    reachable =
                        co_await self->PingAsync(*self->pingUri_, self->pingTimeoutMs_, token).ConfigureAwait(false);
                } catch (...) {
                    reachable = false;
                }
                if (token.IsCancellationRequested()) {
                    break; // stopped during the probe: report nothing
                }
                if (reachable) {
                    self->SetConnectionStatus(HttpConnectionStatus::Available);
                    failures = 0;
                    delay = self->pingIntervalMs_;
                } else {
                    self->SetConnectionStatus(HttpConnectionStatus::NotAvailable);
                    delay = self->GetRetryDelay(++failures);
                }
            }
            self.reset(); // not held across the wait
            // This delay comes on top of the check at the head of the loop, which still demands a
            // full interval since the last report. With an interval of 120000 ms, a failed probe
            // gives a delay of 60000 ms here and then about 60000 ms more there.
            co_await Task<>::Delay(std::chrono::milliseconds{delay}, token).ConfigureAwait(false);
        }
    } catch (...) {
        // Above all the cancellation of a wait by Stop or disposal: the loop ends quietly.
    }
}

} // namespace Corvella::Http
