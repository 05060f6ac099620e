#pragma once

// Writes a Debug trace of each request: its start, its end, and on request its headers, bodies (text
// media types only) and metrics; cancellations are traced too. Nothing is built unless Debug is enabled
// (bodies asked for by the flags are read first). Credentials registered on the request never appear.

#include "backend/http/HttpMessageHandler.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Http {

class HttpLoggerHandler : public DelegatingHandler {
public:
    enum class Flags : std::int32_t {
        NoTracing = 0,
        TraceMetrics = 1,
        TraceRequestHeaders = 16,
        TraceRequestContent = 32,
        TraceRequest = 48,
        TraceResponseHeaders = 256,
        TraceResponseContent = 512,
        TraceResponse = 768,
    };

    HttpLoggerHandler(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<HttpMessageHandler> innerHandler,
                      Flags flags);

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

    // Whether a request body may be traced: it has content whose media type is text.
    static bool CanTraceRequestContent(const HttpRequestMessage& request);
    // Whether a response body may be traced: a success with content whose media type is text, or without
    // media type for a request marked IsText.
    static bool CanTraceResponseContent(const HttpResponseMessage& response);
    // "text/..." or "application/..." containing "json" or "xml" (ordinal, case-sensitive).
    static bool IsTextMediaType(const std::string& mediaType);

private:
    static Task<HttpResponsePtr> TraceAsync(std::shared_ptr<HttpLoggerHandler> self, HttpRequestPtr request,
                                            CancellationToken cancellationToken);

    std::shared_ptr<Logging::ILogger> logger_;
    bool traceMetrics_;
    bool traceRequestHeaders_;
    bool traceRequestContent_;
    bool traceResponseContent_;
    bool traceResponseHeaders_;
    std::atomic<std::int32_t> requestCounter_{0};
};

constexpr HttpLoggerHandler::Flags operator|(HttpLoggerHandler::Flags a, HttpLoggerHandler::Flags b) {
    return static_cast<HttpLoggerHandler::Flags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The trace records of HttpLoggerHandler; every one is written at Debug, only when Debug is enabled.
struct HttpClientLoggerExtensions {
    static void LogRequest(Logging::ILogger& logger, const HttpRequestMessage& request, std::int32_t requestId);
    static void LogResponse(Logging::ILogger& logger, const HttpResponseMessage& response,
                            const HttpRequestMessage& request, std::int32_t requestId);
    static void LogRequestMetrics(Logging::ILogger& logger, const HttpRequestMessage& request, std::int32_t requestId,
                                  const HttpRequestMetrics& metrics);
    static void LogRequestHeaders(Logging::ILogger& logger, const HttpRequestMessage& request, std::int32_t requestId);
    static void LogResponseHeaders(Logging::ILogger& logger, const HttpResponseMessage& response,
                                   const HttpRequestMessage& request, std::int32_t requestId);
    static void LogResponseContent(Logging::ILogger& logger, const HttpRequestMessage& request, std::int32_t requestId,
                                   const std::string& content);
    static void LogCanceled(Logging::ILogger& logger, const HttpRequestMessage& request, std::int32_t requestId,
                            const std::string& message);
};

} // namespace Corvella::Http
