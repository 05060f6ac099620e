#include "backend/http/EngineWebRequestConnectionStatusHandler.h"

#include "backend/http/WebRequest.h"
#include "framework/core/TaskExtensions.h"
#include "framework/platform/SyncContextUtility.h"

namespace Corvella::Http {

EngineWebRequestConnectionStatusHandler::EngineWebRequestConnectionStatusHandler(
    std::shared_ptr<HttpMessageHandler> innerHandler, const HttpConnectionStatusOptions& options)
    : HttpConnectionStatusHandler(std::move(innerHandler), SyncContextUtility::EngineSynchronizationContext(),
                                  options) {}

Task<bool> EngineWebRequestConnectionStatusHandler::PingAsync(Uri uri, std::int32_t timeoutMs,
                                                              CancellationToken cancellationToken) {
    WebRequest webRequest(uri.ToString(), "HEAD");
    webRequest.SetTimeout(timeoutMs / 1000);
    std::exception_ptr failure;
    bool reachable = false;
    try {
        auto operation = webRequest.SendWebRequest();
        if (!operation.IsValid()) {
            throw InvalidOperationException("SendWebRequest returned NULL.");
        }
        co_await TaskExtensions::WithCancellation(operation, cancellationToken).ConfigureAwait(false);
        const auto result = webRequest.Result();
        reachable = result == WebRequestResult::Success || result == WebRequestResult::DataProcessingError;
    } catch (...) {
        failure = std::current_exception();
    }
    webRequest.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return reachable;
}

} // namespace Corvella::Http
