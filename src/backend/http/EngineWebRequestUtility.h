#pragma once

// Makers of the engine transport, of the connection-status handler over it and of the default client
// factory. The application root's default factory lives here, with the HTTP stack, rather than in the
// framework (which knows no HTTP): a root that wants it returns CreateHttpClientFactory from its
// CreateHttpClientFactory override, as the game's root does.

#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpConnectionStatusHandler.h"
#include "backend/http/HttpMessageHandler.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>

namespace Corvella::Http {

struct EngineWebRequestUtility {
    // The transport without engine time-out.
    static std::shared_ptr<HttpMessageHandler> CreateHttpMessageHandler();
    // The game's connection-status handler (probe by bare engine web request, events on the main thread).
    static std::shared_ptr<HttpConnectionStatusHandler>
    CreateHttpConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                      const HttpConnectionStatusOptions& options);
    // A factory over the logger factory and a new transport, which it owns. ArgumentNullException
    // "loggerFactory".
    static std::shared_ptr<HttpClientFactory>
    CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory);
};

} // namespace Corvella::Http
