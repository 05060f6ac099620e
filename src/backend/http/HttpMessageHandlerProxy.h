#pragma once

// The head of every client's chain: routes each request through one of the shared action queues by its
// priority (when the request queue is on), stamps the protocol version and measures request metrics.
//
// | priority                     | queue                          |
// | Realtime                     | none: sent at once             |
// | Foreground                   | "ForegroundQueue"              |
// | Background                   | "LargeContentQueue"            |
// | Normal, other, plain request | "BackgroundQueue"              |
//
// A queue that is not set sends at once. A full queue fails the send with an OperationCanceledException
// "The operation was canceled because of the request queue overflow." holding the queue's error. Disposing
// the proxy never disposes the shared inner chain.

#include "backend/http/HttpMessageHandler.h"
#include "framework/app/IAsyncActionQueue.h"
#include "framework/core/Clock.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Http {

class HttpMessageHandlerProxy final : public DelegatingHandler {
public:
    HttpMessageHandlerProxy(std::shared_ptr<HttpMessageHandler> innerHandler, std::optional<std::string> requestVersion,
                            bool useRequestQueue, bool collectRequestMetrics, std::shared_ptr<IClock> clock = nullptr);

    void Dispose() override { HttpMessageHandler::Dispose(); }
    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

    // The send without queueing; what a queued request runs when its turn comes.
    Task<HttpResponsePtr> SendCore(HttpRequestPtr request, CancellationToken cancellationToken);

    // The shared queue a request goes to, or null when it is sent at once.
    static std::shared_ptr<IAsyncActionQueue> SelectQueue(const HttpRequestMessage& request);

protected:
    // Never disposes the inner handler: it is shared by every client of the factory.
    void Dispose(bool disposing) override { HttpMessageHandler::Dispose(disposing); }

private:
    Task<HttpResponsePtr> SendQueuedAsync(HttpRequestPtr request, IAsyncActionQueue& queue,
                                          CancellationToken cancellationToken);
    static Task<HttpResponsePtr> SendWithMetricsAsync(std::shared_ptr<HttpMessageHandler> inner,
                                                      std::shared_ptr<IClock> clock, HttpRequestPtr request,
                                                      CancellationToken cancellationToken);

    std::optional<std::string> requestVersion_;
    bool useRequestQueue_;
    bool collectRequestMetrics_;
    std::shared_ptr<IClock> clock_;
};

// The queued form of one request.
class HttpRequestAction final : public IAsyncAction<HttpResponsePtr> {
public:
    HttpRequestAction(std::shared_ptr<HttpMessageHandlerProxy> httpClient, HttpRequestPtr request)
        : httpClient_(std::move(httpClient)), request_(std::move(request)) {}

    Task<HttpResponsePtr> InvokeAsync(CancellationToken cancellationToken) override {
        return httpClient_->SendCore(request_, std::move(cancellationToken));
    }
    // "{method} {uri}", computed on first use; parameters that carry credentials are left out.
    std::string ToString() const override;

    const HttpRequestPtr& Request() const noexcept { return request_; }

private:
    std::shared_ptr<HttpMessageHandlerProxy> httpClient_;
    HttpRequestPtr request_;
    mutable std::once_flag once_;
    mutable std::string toStringResult_;
};

} // namespace Corvella::Http
