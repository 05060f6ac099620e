#pragma once

// Errors of the HTTP stack. Transport failures are HttpRequestException; a connection failure carries a
// WebException with WebExceptionStatus::ConnectFailure inside. Time-outs and queue overflow are
// cancellations (OperationCanceledException).

#include "backend/http/HttpStatusCode.h"
#include "framework/core/Exceptions.h"

#include <cstdint>
#include <optional>

namespace Corvella::Http {

class HttpRequestException : public Exception {
public:
    explicit HttpRequestException(std::string message, std::exception_ptr inner = nullptr,
                                  std::optional<HttpStatusCode> statusCode = std::nullopt)
        : Exception(std::move(message), std::move(inner)), statusCode_(statusCode) {}
    // The status of an unsuccessful response, when the error stands for one.
    const std::optional<HttpStatusCode>& StatusCode() const noexcept { return statusCode_; }
    CORVELLA_EXCEPTION_KIND(HttpRequestException)

private:
    std::optional<HttpStatusCode> statusCode_;
};

enum class WebExceptionStatus : std::int32_t {
    Success = 0,
    NameResolutionFailure = 1,
    ConnectFailure = 2,
    ReceiveFailure = 3,
    SendFailure = 4,
    RequestCanceled = 6,
    ProtocolError = 7,
    Timeout = 14,
    UnknownError = 16,
};

class WebException : public Exception {
public:
    WebException(std::string message, WebExceptionStatus status, std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)), status_(status) {}
    WebExceptionStatus Status() const noexcept { return status_; }
    CORVELLA_EXCEPTION_KIND(WebException)

private:
    WebExceptionStatus status_;
};

} // namespace Corvella::Http
