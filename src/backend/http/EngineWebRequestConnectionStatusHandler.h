#pragma once

// The connection-status handler the game uses: its probe is a bare HEAD web request (no body handlers)
// with a time-out in whole seconds; any non-error answer counts as reachable, whatever its status.

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpConnectionStatusHandler.h"

namespace Corvella::Http {

class EngineWebRequestConnectionStatusHandler final : public HttpConnectionStatusHandler {
public:
    // Change events go to the engine's main-thread context.
    EngineWebRequestConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                            const HttpConnectionStatusOptions& options);
    EngineWebRequestConnectionStatusHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                            SynchronizationContext* synchronizationContext,
                                            const HttpConnectionStatusOptions& options)
        : HttpConnectionStatusHandler(std::move(innerHandler), synchronizationContext, options) {}

protected:
    Task<bool> PingAsync(Uri uri, std::int32_t timeoutMs, CancellationToken cancellationToken) override;
};

} // namespace Corvella::Http
