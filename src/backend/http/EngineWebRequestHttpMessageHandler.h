#pragma once

// The innermost handler: turns a request into one WebRequest and the finished web request into a response.
// The request body is read once and handed over without another copy; the response body stays in the
// request's download buffer and is read through the response content, or, for a request with a response
// file (HttpRequestOptions), is written to that file as it arrives.
//
// | web request ends with           | outcome                                                        |
// | success                         | response with body (none for HEAD)                              |
// | HTTP error status               | response with that status and no body                           |
// | error text "Request timeout"    | OperationCanceledException, inner TimeoutException              |
// | data processing error           | HttpRequestException with the error text                        |
// | connection error                | HttpRequestException, inner WebException ConnectFailure          |
// | no operation from the engine    | InvalidOperationException "SendWebRequest returned NULL."      |
//
// A body longer than the request's MaxResponseContentBufferSize is not received further: the response
// keeps its status and headers, and reading its content fails with an HttpRequestException. A response
// file that cannot be written gives a response whose file content carries the IOException.
//
// After redirects the request's address is the final one. A cancelled token aborts the web request; every
// path disposes it, and a failed send returns only once the engine has let go of it.

#include "backend/http/HttpContent.h"
#include "backend/http/HttpMessageHandler.h"
#include "backend/http/WebRequest.h"
#include "framework/core/Clock.h"
#include "framework/platform/NativeArray.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Corvella::Http {

// A response body over a finished web request's download buffer (no copy). With a read error, every reader
// fails with it (a body that went beyond its limit).
class EngineWebRequestHttpContent final : public HttpContent {
public:
    explicit EngineWebRequestHttpContent(std::shared_ptr<std::string> data, std::exception_ptr readError = nullptr)
        : data_(std::move(data)), readError_(std::move(readError)) {}
    Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {}) override;
    Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {}) override;
    Task<std::shared_ptr<HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {}) override;
    bool TryComputeLength(std::int64_t& length) const override {
        length = static_cast<std::int64_t>(data_->size());
        return !readError_;
    }
    // Frees the buffer.
    void Dispose() override { data_ = std::make_shared<std::string>(); }

protected:
    std::span<const char> Data() const override { return {data_->data(), data_->size()}; }

private:
    std::shared_ptr<std::string> data_;
    std::exception_ptr readError_;
};

// A response body the transport wrote to a file. The file belongs to whoever asked for it (it is not
// removed with the content). With a write error, the file is gone and every reader fails with the error.
class EngineWebRequestFileContent final : public HttpContent {
public:
    EngineWebRequestFileContent(std::filesystem::path file, std::exception_ptr writeError)
        : file_(std::move(file)), writeError_(std::move(writeError)) {}

    const std::filesystem::path& File() const noexcept { return file_; }
    const std::exception_ptr& WriteError() const noexcept { return writeError_; }

    Task<std::string> ReadAsStringAsync(CancellationToken cancellationToken = {}) override;
    Task<> CopyToAsync(std::ostream& stream, CancellationToken cancellationToken = {}) override;
    Task<std::shared_ptr<HttpContentStream>> ReadAsStreamAsync(CancellationToken cancellationToken = {}) override;
    bool TryComputeLength(std::int64_t& length) const override;

protected:
    // Never read: every reader above goes to the file.
    std::span<const char> Data() const override { return {}; }

private:
    std::filesystem::path file_;
    std::exception_ptr writeError_;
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

    // The body bytes (a NativeArrayContent without a copy), or none when there are none. A seekable body is
    // read in one read of its exact length: a shorter read fails with IOException "Failed to read the entire
    // content ({0} of {1} bytes read).".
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
