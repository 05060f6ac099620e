#include "backend/http/HttpClient.h"

#include "backend/http/HttpRequestOptions.h"
#include "framework/core/Exceptions.h"

#include <cstdio>

namespace Corvella::Http {

void HttpClient::SetBaseAddress(std::optional<Uri> baseAddress) {
    if (baseAddress && !baseAddress->IsAbsoluteUri()) {
        throw ArgumentException("The base address must be an absolute URI.", "value");
    }
    baseAddress_ = std::move(baseAddress);
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    if (timeout != InfiniteTimeSpan && timeout <= std::chrono::milliseconds{0}) {
        throw ArgumentOutOfRangeException("value");
    }
    timeout_ = timeout;
}

void HttpClient::SetMaxResponseContentBufferSize(std::int64_t bytes) {
    if (bytes <= 0) {
        throw ArgumentOutOfRangeException("value");
    }
    maxResponseContentBufferSize_ = bytes;
}

void HttpClient::Prepare(HttpRequestMessage& request) const {
    const auto& uri = request.RequestUri();
    if (!uri || uri->IsEmpty()) {
        if (!baseAddress_) {
            throw InvalidOperationException("An invalid request URI was provided. Either the request URI must be an "
                                            "absolute URI or BaseAddress must be set.");
        }
        request.SetRequestUri(baseAddress_);
    } else if (!uri->IsAbsoluteUri()) {
        if (!baseAddress_) {
            throw InvalidOperationException("An invalid request URI was provided. Either the request URI must be an "
                                            "absolute URI or BaseAddress must be set.");
        }
        request.SetRequestUri(Uri::Combine(*baseAddress_, *uri));
    }
    if (!HttpRequestOptions::MaxResponseContentBufferSize(request)) {
        HttpRequestOptions::SetMaxResponseContentBufferSize(request, maxResponseContentBufferSize_);
    }
    for (const auto& [name, values] : defaultHeaders_.Entries()) {
        if (!request.Headers().Contains(name)) {
            for (const auto& value : values) {
                request.Headers().TryAddWithoutValidation(name, value);
            }
        }
    }
}

Task<HttpResponsePtr> HttpClient::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    if (IsInvokerDisposed()) {
        throw ObjectDisposedException("HttpClient");
    }
    Prepare(*request);
    return SendWithTimeoutAsync(Handler(), std::move(request), timeout_, std::move(cancellationToken));
}

Task<HttpResponsePtr> HttpClient::SendWithTimeoutAsync(std::shared_ptr<HttpMessageHandler> handler,
                                                       HttpRequestPtr request, std::chrono::milliseconds timeout,
                                                       CancellationToken cancellationToken) {
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
    if (timeout != InfiniteTimeSpan) {
        linked.CancelAfter(timeout);
    }
    std::exception_ptr canceled;
    try {
        co_return co_await handler->SendAsync(request, linked.Token()).ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
        canceled = std::current_exception();
    }
    if (!cancellationToken.IsCancellationRequested() && linked.IsCancellationRequested()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(timeout.count()) / 1000.0);
        throw OperationCanceledException(
            std::string("The request was canceled due to the configured "
                        "HttpClient.Timeout of ") +
                seconds + " seconds elapsing.",
            cancellationToken, std::make_exception_ptr(TimeoutException("The operation has timed out.", canceled)));
    }
    std::rethrow_exception(canceled);
}

} // namespace Corvella::Http
