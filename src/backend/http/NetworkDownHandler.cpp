/*
 * Turns each request into an already failed task and counts it, with no wait and no look at the
 * cancellation token.
 */
#include "backend/http/NetworkDownHandler.h"

#include "backend/http/HttpRequestException.h"

namespace Corvella::Http {

Task<HttpResponsePtr> NetworkDownHandler::SendAsync(HttpRequestPtr request, CancellationToken) {
    refused_.fetch_add(1);
    std::string host = "(no address)";
    // A missing request or address still gets the same failure, with the placeholder as host.
    if (request && request->RequestUri()) {
        host = request->RequestUri()->Host();
    }
    const std::string message = "Could not resolve host: " + host;
    return Task<HttpResponsePtr>::FromException(std::make_exception_ptr(HttpRequestException(
        message, std::make_exception_ptr(WebException(message, WebExceptionStatus::NameResolutionFailure)))));
}

} // namespace Corvella::Http
