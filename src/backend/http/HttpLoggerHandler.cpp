#include "backend/http/HttpLoggerHandler.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpLogRedaction.h"
#include "framework/logging/LoggerExtensions.h"

#include <cstdio>

namespace Corvella::Http {

namespace {

using Logging::LogLevel;

bool Has(HttpLoggerHandler::Flags flags, HttpLoggerHandler::Flags bit) {
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(bit)) != 0;
}

std::string ContentLengthText(const HttpContent& content) {
    if (const auto length = content.Headers().ContentLength()) {
        return std::to_string(*length);
    }
    std::int64_t length = 0;
    return content.TryComputeLength(length) ? std::to_string(length) : std::string{};
}

Logging::LoggerStateBuilder Builder(Logging::ILogger& logger, const std::string& message,
                                    const HttpRequestMessage& request, std::int32_t requestId) {
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    builder.AddProperty("RequestId", requestId);
    builder.AddProperty("Method", std::string_view(request.Method()));
    builder.AddProperty("Version", std::string_view(request.Version()));
    if (request.RequestUri()) {
        builder.AddProperty("Uri", std::string_view(HttpLogRedaction::RedactedUri(request)));
        builder.AddProperty("Path", std::string_view(request.RequestUri()->AbsolutePath()));
    }
    return builder;
}

std::string Prefix(const HttpRequestMessage& request, std::int32_t requestId) {
    return request.Method() + " (" + std::to_string(requestId) + ")";
}

void AppendHeaders(std::string& text, const HttpHeaders& headers, const HttpRequestMessage* request) {
    for (const auto& [name, values] : headers.Entries()) {
        text += name;
        text += ": ";
        if (HttpLogRedaction::IsRedactedHeader(request, name)) {
            text += HttpLogRedaction::Placeholder;
        } else {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0) {
                    text += ", ";
                }
                text += values[i];
            }
        }
        text += "; ";
    }
}

std::string Seconds(HttpRequestMetrics::Duration duration) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::chrono::duration<double>(duration).count());
    return buffer;
}

} // namespace

HttpLoggerHandler::HttpLoggerHandler(std::shared_ptr<Logging::ILogger> logger,
                                     std::shared_ptr<HttpMessageHandler> innerHandler, Flags flags)
    : DelegatingHandler(std::move(innerHandler)), logger_(std::move(logger)),
      traceMetrics_(Has(flags, Flags::TraceMetrics)), traceRequestHeaders_(Has(flags, Flags::TraceRequestHeaders)),
      traceRequestContent_(Has(flags, Flags::TraceRequestContent)),
      traceResponseContent_(Has(flags, Flags::TraceResponseContent)),
      traceResponseHeaders_(Has(flags, Flags::TraceResponseHeaders)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

bool HttpLoggerHandler::IsTextMediaType(const std::string& mediaType) {
    if (mediaType.rfind("text/", 0) == 0) {
        return true;
    }
    return mediaType.rfind("application/", 0) == 0 &&
           (mediaType.find("json") != std::string::npos || mediaType.find("xml") != std::string::npos);
}

bool HttpLoggerHandler::CanTraceRequestContent(const HttpRequestMessage& request) {
    if (!request.Content()) {
        return false;
    }
    const auto type = request.Content()->Headers().ContentType();
    return type && !type->MediaType.empty() && IsTextMediaType(type->MediaType);
}

bool HttpLoggerHandler::CanTraceResponseContent(const HttpResponseMessage& response) {
    if (!response.IsSuccessStatusCode() || !response.Content()) {
        return false;
    }
    const auto type = response.Content()->Headers().ContentType();
    if (type && !type->MediaType.empty()) {
        return IsTextMediaType(type->MediaType);
    }
    const auto* metadata = dynamic_cast<const HttpRequestMessageWithMetadata*>(response.RequestMessage().get());
    return metadata != nullptr && metadata->IsText();
}

Task<HttpResponsePtr> HttpLoggerHandler::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    return TraceAsync(SharedThis(this), std::move(request), std::move(cancellationToken));
}

Task<HttpResponsePtr> HttpLoggerHandler::TraceAsync(std::shared_ptr<HttpLoggerHandler> self, HttpRequestPtr request,
                                                    CancellationToken cancellationToken) {
    auto& logger = *self->logger_;
    const std::int32_t requestId = self->requestCounter_.fetch_add(1) + 1;
    HttpClientLoggerExtensions::LogRequest(logger, *request, requestId);
    if (self->traceRequestHeaders_) {
        HttpClientLoggerExtensions::LogRequestHeaders(logger, *request, requestId);
    }
    if (self->traceRequestContent_ && CanTraceRequestContent(*request)) {
        const auto content = co_await request->Content()->ReadAsStringAsync(cancellationToken).ConfigureAwait(false);
        HttpClientLoggerExtensions::LogResponseContent(logger, *request, requestId, content);
    }
    std::exception_ptr canceled;
    try {
        auto response = co_await self->Inner().SendAsync(request, cancellationToken).ConfigureAwait(false);
        HttpClientLoggerExtensions::LogResponse(logger, *response, *request, requestId);
        std::shared_ptr<HttpRequestMetrics> metrics;
        if (self->traceMetrics_ && HttpClientExtensions::TryGetMetrics(*request, metrics)) {
            HttpClientLoggerExtensions::LogRequestMetrics(logger, *request, requestId, *metrics);
        }
        if (self->traceResponseHeaders_) {
            HttpClientLoggerExtensions::LogResponseHeaders(logger, *response, *request, requestId);
        }
        if (self->traceResponseContent_ && CanTraceResponseContent(*response)) {
            const auto content =
                co_await response->Content()->ReadAsStringAsync(cancellationToken).ConfigureAwait(false);
            HttpClientLoggerExtensions::LogResponseContent(logger, *request, requestId, content);
        }
        co_return response;
    } catch (const OperationCanceledException&) {
        canceled = std::current_exception();
    }
    HttpClientLoggerExtensions::LogCanceled(logger, *request, requestId, ExceptionMessage(canceled));
    std::rethrow_exception(canceled);
}

void HttpClientLoggerExtensions::LogRequest(Logging::ILogger& logger, const HttpRequestMessage& request,
                                            std::int32_t requestId) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    std::string message =
        Prefix(request, requestId) + " " + HttpLogRedaction::RedactedUri(request) + " HTTP/" + request.Version();
    std::optional<MediaTypeHeaderValue> type;
    std::string length;
    if (request.Content()) {
        type = request.Content()->Headers().ContentType();
        length = ContentLengthText(*request.Content());
    }
    if (type) {
        message += " (" + type->MediaType + ", " + length + ")";
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    if (type) {
        builder.AddProperty("ContentType", std::string_view(type->MediaType));
        builder.AddProperty("ContentLength", std::string_view(length));
    }
    builder.AddProperty("RequestId", requestId);
    builder.AddProperty("Method", std::string_view(request.Method()));
    builder.AddProperty("Version", std::string_view(request.Version()));
    if (request.RequestUri()) {
        builder.AddProperty("Uri", std::string_view(HttpLogRedaction::RedactedUri(request)));
        builder.AddProperty("Path", std::string_view(request.RequestUri()->AbsolutePath()));
    }
    builder.Log(LogLevel::Debug, Logging::EventId{10100, "RequestStart"}, nullptr);
}

void HttpClientLoggerExtensions::LogResponse(Logging::ILogger& logger, const HttpResponseMessage& response,
                                             const HttpRequestMessage& request, std::int32_t requestId) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    std::string message = Prefix(request, requestId) + " completed: HTTP/" + request.Version() + " " +
                          std::to_string(response.StatusCode()) + " " + response.ReasonPhrase();
    std::optional<MediaTypeHeaderValue> type;
    std::string length;
    if (response.IsSuccessStatusCode() && response.Content()) {
        type = response.Content()->Headers().ContentType();
        length = ContentLengthText(*response.Content());
    }
    if (type && !type->MediaType.empty()) {
        message += " (" + type->MediaType + ", " + length + ")";
    }
    auto builder = Builder(logger, message, request, requestId);
    builder.AddProperty("StatusCode", response.StatusCode());
    builder.AddProperty("ReasonPhrase", std::string_view(response.ReasonPhrase()));
    if (type && !type->MediaType.empty()) {
        builder.AddProperty("ContentType", std::string_view(type->MediaType));
        builder.AddProperty("ContentLength", std::string_view(length));
    }
    builder.Log(LogLevel::Debug, Logging::EventId{10101, "RequestEnd"}, nullptr);
}

void HttpClientLoggerExtensions::LogRequestMetrics(Logging::ILogger& logger, const HttpRequestMessage& request,
                                                   std::int32_t requestId, const HttpRequestMetrics& metrics) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    auto builder = Builder(logger,
                           Prefix(request, requestId) + " metrics: RoundTripTime=" + Seconds(metrics.RoundTripTime) +
                               "s, Latency=" + Seconds(metrics.Latency()) + "s",
                           request, requestId);
    builder.AddProperty("RequestTime", metrics.RequestTime);
    builder.AddProperty("RoundTripTime", metrics.RoundTripTime);
    builder.AddProperty("ServerProcessingTime", metrics.ServerProcessingTime);
    builder.AddProperty("ClientProcessingTime", metrics.ClientProcessingTime());
    builder.AddProperty("Latency", metrics.Latency());
    builder.Log(LogLevel::Debug, nullptr);
}

void HttpClientLoggerExtensions::LogRequestHeaders(Logging::ILogger& logger, const HttpRequestMessage& request,
                                                   std::int32_t requestId) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    std::string text;
    if (request.Content()) {
        AppendHeaders(text, request.Content()->Headers(), &request);
    }
    AppendHeaders(text, request.Headers(), &request);
    Builder(logger, Prefix(request, requestId) + " request headers: " + text, request, requestId)
        .Log(LogLevel::Debug, nullptr);
}

void HttpClientLoggerExtensions::LogResponseHeaders(Logging::ILogger& logger, const HttpResponseMessage& response,
                                                    const HttpRequestMessage& request, std::int32_t requestId) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    std::string text;
    if (response.Content()) {
        AppendHeaders(text, response.Content()->Headers(), nullptr);
    }
    AppendHeaders(text, response.Headers(), nullptr);
    Builder(logger, Prefix(request, requestId) + " response headers: " + text, request, requestId)
        .Log(LogLevel::Debug, nullptr);
}

void HttpClientLoggerExtensions::LogResponseContent(Logging::ILogger& logger, const HttpRequestMessage& request,
                                                    std::int32_t requestId, const std::string& content) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    Builder(logger,
            Prefix(request, requestId) + " response content: " + HttpLogRedaction::RedactedContent(request, content),
            request, requestId)
        .Log(LogLevel::Debug, nullptr);
}

void HttpClientLoggerExtensions::LogCanceled(Logging::ILogger& logger, const HttpRequestMessage& request,
                                             std::int32_t requestId, const std::string& message) {
    if (!logger.IsEnabled(LogLevel::Debug)) {
        return;
    }
    Builder(logger, Prefix(request, requestId) + " canceled: " + message, request, requestId)
        .Log(LogLevel::Debug, nullptr);
}

} // namespace Corvella::Http
