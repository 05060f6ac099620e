/*
 * Decides when a request is sent, then sends it down the chain. SendAsync either calls SendCore
 * directly or wraps the request in an HttpRequestAction, whose InvokeAsync calls the same SendCore
 * later, so version and metrics are handled alike on both paths. Metrics are timed inside
 * SendCore, which leaves the wait in the queue out.
 */
#include "backend/http/HttpMessageHandlerProxy.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "framework/app/AsyncActionQueue.h"

#include <mutex>

namespace Corvella::Http {

HttpMessageHandlerProxy::HttpMessageHandlerProxy(std::shared_ptr<HttpMessageHandler> innerHandler,
                                                 std::optional<std::string> requestVersion, bool useRequestQueue,
                                                 bool collectRequestMetrics, std::shared_ptr<IClock> clock)
    : DelegatingHandler(std::move(innerHandler)), requestVersion_(std::move(requestVersion)),
      useRequestQueue_(useRequestQueue), collectRequestMetrics_(collectRequestMetrics),
      clock_(clock ? std::move(clock) : SystemClock::Shared()) {}

std::shared_ptr<IAsyncActionQueue> HttpMessageHandlerProxy::SelectQueue(const HttpRequestMessage& request) {
    // The cast yields null for a plain HttpRequestMessage, which then counts as Normal and lands
    // in the default branch.
    const auto* metadata = dynamic_cast<const HttpRequestMessageWithMetadata*>(&request);
    const auto priority = metadata ? metadata->Priority() : HttpRequestPriority::Normal;
    switch (priority) {
    case HttpRequestPriority::Realtime:
        return nullptr;
    case HttpRequestPriority::Foreground:
        return AsyncActionQueue::ForegroundQueue();
    case HttpRequestPriority::Background:
        return AsyncActionQueue::LargeContentQueue();
    default:
        return AsyncActionQueue::BackgroundQueue();
    }
}

Task<HttpResponsePtr> HttpMessageHandlerProxy::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    if (!useRequestQueue_) {
        return SendCore(std::move(request), std::move(cancellationToken));
    }
    // This local pointer holds the queue while SendQueuedAsync uses it by reference.
    const auto queue = SelectQueue(*request);
    if (!queue) {
        return SendCore(std::move(request), std::move(cancellationToken));
    }
    return SendQueuedAsync(std::move(request), *queue, std::move(cancellationToken));
}

Task<HttpResponsePtr> HttpMessageHandlerProxy::SendQueuedAsync(HttpRequestPtr request, IAsyncActionQueue& queue,
                                                               CancellationToken cancellationToken) {
    // The action shares ownership of the proxy and the request, so both outlive this call while
    // the action waits. SharedThis needs the proxy to be owned by a shared_ptr already; otherwise
    // shared_from_this throws.
    auto action = std::make_shared<HttpRequestAction>(SharedThis(this), std::move(request));
    try {
        // The task is returned, not awaited, so the catch sees only what InvokeAsync throws during
        // the call itself. An InvalidOperationException stored in the task reaches the awaiting
        // caller unchanged.
        return queue.InvokeAsync(std::move(action), cancellationToken);
    } catch (const InvalidOperationException&) {
        throw OperationCanceledException("The operation was canceled because of the request queue overflow.",
                                         cancellationToken, std::current_exception());
    }
}

Task<HttpResponsePtr> HttpMessageHandlerProxy::SendCore(HttpRequestPtr request, CancellationToken cancellationToken) {
    // Overwrites the version on the caller's own request object; without a configured version the
    // request keeps the one it has.
    if (requestVersion_) {
        request->SetVersion(*requestVersion_);
    }
    if (collectRequestMetrics_) {
        return SendWithMetricsAsync(InnerHandler(), clock_, std::move(request), std::move(cancellationToken));
    }
    return Inner().SendAsync(std::move(request), std::move(cancellationToken));
}

// A static coroutine with by-value parameters: its frame owns the inner handler, clock and
// request, so they stay alive across the suspension even if the proxy is released meanwhile.
Task<HttpResponsePtr> HttpMessageHandlerProxy::SendWithMetricsAsync(std::shared_ptr<HttpMessageHandler> inner,
                                                                    std::shared_ptr<IClock> clock,
                                                                    HttpRequestPtr request,
                                                                    CancellationToken cancellationToken) {
    const auto start = clock->Monotonic();
    auto metrics = std::make_shared<HttpRequestMetrics>();
    // Attached before the send so that handlers further down can fill in the same record. If the
    // send throws, the lines after the await don't run and RequestTime stays zero.
    HttpClientExtensions::SetMetrics(*request, metrics);
    auto response = co_await inner->SendAsync(request, std::move(cancellationToken)).ConfigureAwait(false);
    // Cut to whole milliseconds though the field holds nanoseconds: 12.9 ms is stored as 12 ms.
    metrics->RequestTime = std::chrono::duration_cast<std::chrono::milliseconds>(clock->Monotonic() - start);
    HttpRequestMetrics::Duration serverTime{};
    if (metrics->ServerProcessingTime == HttpRequestMetrics::Duration{0} &&
        HttpClientExtensions::TryGetServerProcessingTime(*response, serverTime)) {
        metrics->ServerProcessingTime = serverTime;
    }
    // Zero means nobody below measured it, so the full request time stands in. With 120 ms in
    // total and 20 ms on the server, ClientProcessingTime is then 0 and Latency is (120 - 20) / 2
    // = 50 ms.
    if (metrics->RoundTripTime == HttpRequestMetrics::Duration{0}) {
        metrics->RoundTripTime = metrics->RequestTime;
    }
    co_return response;
}

std::string HttpRequestAction::ToString() const {
    // Concurrent callers wait for one computation, and later changes to the request don't alter
    // the text. Without an address the result is the method and a trailing space.
    std::call_once(once_, [this] {
        const auto& uri = request_->RequestUri();
        toStringResult_ = request_->Method() + " " + (uri ? HttpLogRedaction::RedactedUri(*request_) : std::string{});
    });
    return toStringResult_;
}

} // namespace Corvella::Http
