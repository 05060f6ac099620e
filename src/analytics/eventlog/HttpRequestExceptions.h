#pragma once

// Whether an upload failure is a connectivity problem (the network, a connection, a time-out, a name lookup)
// rather than a fault of the request or the service. It decides only what the event log writes.

#include "backend/http/HttpRequestException.h"
#include "framework/core/CancellationToken.h"

#include <exception>

namespace Corvella::Analytics::EventLog {

struct HttpRequestExceptions {
    // Without an inner error: the message names the network, a connection, a time-out, a socket or a name
    // lookup. With one: an inner socket, web-request, input/output or time-out error, else the inner error by
    // the any-error rule.
    static bool IsWeakInternetConnectionException(const Http::HttpRequestException& error);
    // Without an inner error: the message names a time-out, the network, a connection or a failed connect.
    // With one: as above.
    static bool IsWeakInternetConnectionException(const OperationCanceledException& error);
    // The first HTTP request failure or cancellation of the chain from `error` through its inner errors,
    // judged as above; false when the chain holds neither.
    static bool IsWeakInternetConnectionException(const std::exception_ptr& error);
};

} // namespace Corvella::Analytics::EventLog
