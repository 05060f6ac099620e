#include "backend/http/EngineWebRequestUtility.h"

#include "backend/http/EngineWebRequestConnectionStatusHandler.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"

namespace Corvella::Http {

std::shared_ptr<HttpMessageHandler> EngineWebRequestUtility::CreateHttpMessageHandler() {
    return std::make_shared<EngineWebRequestHttpMessageHandler>(0);
}

std::shared_ptr<HttpConnectionStatusHandler>
EngineWebRequestUtility::CreateHttpConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                                           const HttpConnectionStatusOptions& options) {
    return std::make_shared<EngineWebRequestConnectionStatusHandler>(std::move(innerHandler), options);
}

std::shared_ptr<HttpClientFactory>
EngineWebRequestUtility::CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory) {
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    return std::make_shared<HttpClientFactory>(std::move(loggerFactory), CreateHttpMessageHandler());
}

} // namespace Corvella::Http
