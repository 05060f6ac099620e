#pragma once

// A client over a handler chain: resolves relative addresses against its base address, adds its default
// headers and limits every request by its overall time-out (100 seconds unless set; InfiniteTimeSpan for
// none). A request that runs out of time ends with an OperationCanceledException whose inner error is a
// TimeoutException.

#include "backend/http/HttpMessageHandler.h"
#include "framework/core/TimerQueue.h"

#include <chrono>
#include <optional>

namespace Corvella::Http {

class HttpClient : public HttpMessageInvoker {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{100'000};

    explicit HttpClient(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler = true)
        : HttpMessageInvoker(std::move(handler), disposeHandler) {}

    const std::optional<Uri>& BaseAddress() const noexcept { return baseAddress_; }
    // ArgumentException "value" for a relative address.
    void SetBaseAddress(std::optional<Uri> baseAddress);
    HttpRequestHeaders& DefaultRequestHeaders() noexcept { return defaultHeaders_; }
    std::chrono::milliseconds Timeout() const noexcept { return timeout_; }
    // Positive, or InfiniteTimeSpan; ArgumentOutOfRangeException "value" otherwise.
    void SetTimeout(std::chrono::milliseconds timeout);

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

private:
    static Task<HttpResponsePtr> SendWithTimeoutAsync(std::shared_ptr<HttpMessageHandler> handler,
                                                      HttpRequestPtr request, std::chrono::milliseconds timeout,
                                                      CancellationToken cancellationToken);
    void Prepare(HttpRequestMessage& request) const;

    std::optional<Uri> baseAddress_;
    HttpRequestHeaders defaultHeaders_;
    std::chrono::milliseconds timeout_ = DefaultTimeout;
};

} // namespace Corvella::Http
