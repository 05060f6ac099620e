#pragma once

// The innermost handler: turns a request into one WebRequest and the finished web request into a response.
// The request body is read once and handed over without another copy; the response body stays in the
// request's download buffer and is read through the response content.
//
// | web request ends with           | outcome                                                        |
// | success                         | response with body (none for HEAD)                              |
// | HTTP error status               | response with that status and no body                           |
// | error text "Request timeout"    | OperationCanceledException, inner TimeoutException              |
// | data processing error           | HttpRequestException with the error text                        |
// | connection error                | HttpRequestException, inner WebException ConnectFailure          |
//
// A cancelled token aborts the web request; every path disposes it.

#include "backend/http/HttpContent.h"
#include "backend/http/HttpMessageHandler.h"
#include "backend/http/WebRequest.h"
#include "framework/core/Clock.h"
#include "framework/platform/NativeArray.h"

#include <optional>
#include <span>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Http {

// A response body over a finished web request's download buffer (no copy).
class EngineWebRequestHttpContent final : public HttpContent {
public:
    explicit EngineWebRequestHttpContent(std::shared_ptr<std::string> data) : data_(std::move(data)) {}
    bool TryComputeLength(std::int64_t& length) const override {
        length = static_cast<std::int64_t>(data_->size());
        return true;
    }
    // Frees the buffer.
    void Dispose() override { data_ = std::make_shared<std::string>(); }

protected:
    std::span<const char> Data() const override { return {data_->data(), data_->size()}; }

private:
    std::shared_ptr<std::string> data_;
};

// A request body over native bytes; the transport sends them without copying.
class NativeArrayContent final : public HttpContent {
public:
    // ArgumentNullException "array".
    explicit NativeArrayContent(std::shared_ptr<const Corvella::NativeArray<std::uint8_t>> array);
    const std::shared_ptr<const Corvella::NativeArray<std::uint8_t>>& NativeArray() const noexcept { return array_; }
    bool TryComputeLength(std::int64_t& length) const override {
        length = array_->Length();
        return true;
    }

protected:
    std::span<const char> Data() const override {
        const auto bytes = array_->AsReadOnly();
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

private:
    std::shared_ptr<const Corvella::NativeArray<std::uint8_t>> array_;
};

// The bytes of a request body as the transport sends them, with whatever keeps them alive.
struct RequestData {
    std::shared_ptr<const void> Owner;
    std::span<const char> Bytes;
};

class EngineWebRequestHttpMessageHandler : public HttpMessageHandler {
public:
    // The engine's own time-out per request in seconds (0: none).
    explicit EngineWebRequestHttpMessageHandler(std::int32_t timeoutSeconds = 0,
                                                std::shared_ptr<IClock> clock = nullptr);

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

    // The body bytes (a NativeArrayContent without a copy), or none when there are none.
    static Task<std::optional<RequestData>> ReadRequestContentAsync(HttpRequestPtr request,
                                                                    CancellationToken cancellationToken);
    WebRequest CreateWebRequest(const HttpRequestMessage& request, const std::optional<RequestData>& requestData) const;
    // Each header name once, its values joined by "," (content headers first).
    static void SetRequestHeaders(WebRequest& webRequest, const HttpHeaders& headers);
    static HttpResponsePtr CreateHttpResponse(const WebRequest& webRequest, const HttpRequestPtr& request,
                                              std::chrono::nanoseconds roundTrip);

private:
    static Task<HttpResponsePtr> SendCoreAsync(std::shared_ptr<EngineWebRequestHttpMessageHandler> self,
                                               HttpRequestPtr request, CancellationToken cancellationToken);

    std::int32_t timeout_;
    std::shared_ptr<IClock> clock_;
};

} // namespace Corvella::Http
