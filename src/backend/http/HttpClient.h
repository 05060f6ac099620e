#pragma once

// A client over a handler chain: resolves relative addresses against its base address, adds its default
// headers and limits every request by its overall time-out (100 seconds unless set; InfiniteTimeSpan for
// none). A request that runs out of time ends with an OperationCanceledException whose inner error is a
// TimeoutException.
//
// A body held in memory (every answer except a file download, which streams to its file) may be at most
// MaxResponseContentBufferSize bytes (8 MiB unless set, several times the largest document the game reads
// as text); reading a longer one fails with an HttpRequestException and the transport stops receiving it.

#include "backend/http/HttpMessageHandler.h"
#include "framework/core/TimerQueue.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace Corvella::Http {

class HttpClient : public HttpMessageInvoker {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{100'000};
    static constexpr std::int64_t DefaultMaxResponseContentBufferSize = 8 * 1024 * 1024;

    explicit HttpClient(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler = true)
        : HttpMessageInvoker(std::move(handler), disposeHandler) {}

    const std::optional<Uri>& BaseAddress() const noexcept { return baseAddress_; }
    // ArgumentException "value" for a relative address.
    void SetBaseAddress(std::optional<Uri> baseAddress);
    HttpRequestHeaders& DefaultRequestHeaders() noexcept { return defaultHeaders_; }
    std::chrono::milliseconds Timeout() const noexcept { return timeout_; }
    // Positive, or InfiniteTimeSpan; ArgumentOutOfRangeException "value" otherwise.
    void SetTimeout(std::chrono::milliseconds timeout);
    std::int64_t MaxResponseContentBufferSize() const noexcept { return maxResponseContentBufferSize_; }
    // Positive; ArgumentOutOfRangeException "value" otherwise.
    void SetMaxResponseContentBufferSize(std::int64_t bytes);

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

private:
    static Task<HttpResponsePtr> SendWithTimeoutAsync(std::shared_ptr<HttpMessageHandler> handler,
                                                      HttpRequestPtr request, std::chrono::milliseconds timeout,
                                                      CancellationToken cancellationToken);
    void Prepare(HttpRequestMessage& request) const;

    std::optional<Uri> baseAddress_;
    HttpRequestHeaders defaultHeaders_;
    std::chrono::milliseconds timeout_ = DefaultTimeout;
    std::int64_t maxResponseContentBufferSize_ = DefaultMaxResponseContentBufferSize;
};

} // namespace Corvella::Http
