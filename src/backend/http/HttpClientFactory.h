#pragma once

// Named HTTP clients over one shared inner handler. Each client gets a thin chain of its own in front of
// that handler: an optional logging handler (when tracing is on) and the proxy that routes requests through
// the shared action queues. Disposing a client leaves the shared chain usable; disposing the factory
// disposes the shared handler when the factory owns it.

#include "backend/http/HttpClient.h"
#include "backend/http/HttpLoggerHandler.h"
#include "backend/http/HttpMessageHandler.h"
#include "framework/app/IHttpClientFactory.h"
#include "framework/common/Disposable.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Http {

// A client with the name it was created with.
class HttpClientProxy final : public HttpClient {
public:
    HttpClientProxy(std::shared_ptr<HttpMessageHandler> handler, std::string name)
        : HttpClient(std::move(handler), true), Name(std::move(name)) {}
    const std::string Name;
};

// The application root keeps the factory as the framework's IHttpClientFactory; the HTTP layer adds clients.
class IHttpClientFactory : public Corvella::IHttpClientFactory {
public:
    virtual std::shared_ptr<HttpClient> CreateClient(const std::string& name) = 0;
};

class HttpClientFactory final : public Disposable, public IHttpClientFactory {
public:
    // The factory owns the handler. ArgumentNullException "loggerFactory" / "messageHandler".
    HttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                      std::shared_ptr<HttpMessageHandler> messageHandler);
    HttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                      std::shared_ptr<HttpMessageHandler> messageHandler, bool disposeHandler);
    // The settings of `other` over the given handler.
    HttpClientFactory(const HttpClientFactory& other, std::shared_ptr<HttpMessageHandler> messageHandler,
                      bool disposeHandler);

    void Dispose() override { Disposable::Dispose(); }

    bool UseRequestQueue() const noexcept { return useRequestQueue_; }
    void SetUseRequestQueue(bool value) noexcept { useRequestQueue_ = value; }
    void SetTraceFlags(HttpLoggerHandler::Flags flags) noexcept { traceFlags_ = flags; }
    void SetTraceRequests(bool value) noexcept { traceRequests_ = value; }
    void SetCollectRequestMetrics(bool value) noexcept { collectRequestMetrics_ = value; }
    void SetProtocolVersion(std::optional<std::string> version) { protocolVersion_ = std::move(version); }
    // The tick source of request metrics (the system clock unless set).
    void SetClock(std::shared_ptr<IClock> clock) { clock_ = std::move(clock); }

    // ObjectDisposedException once disposed.
    std::shared_ptr<HttpClient> CreateClient(const std::string& name) override;
    std::shared_ptr<HttpClientProxy> CreateClient(const std::string& name,
                                                  std::shared_ptr<HttpMessageHandler> messageHandler);
    // The per-client chain over the inner handler.
    std::shared_ptr<HttpMessageHandler> CreateHandler(const std::string& name,
                                                      std::shared_ptr<HttpMessageHandler> innerHandler);

    // A factory with these settings over another handler, which it does not own.
    std::shared_ptr<HttpClientFactory> WithMessageHandler(std::shared_ptr<HttpMessageHandler> messageHandler) const;
    // A factory with these settings over the same handler, which it does not own.
    std::shared_ptr<HttpClientFactory> Clone() const;

protected:
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<HttpMessageHandler> messageHandler_;
    bool disposeHandler_;
    std::optional<std::string> protocolVersion_;
    HttpLoggerHandler::Flags traceFlags_ = HttpLoggerHandler::Flags::NoTracing;
    bool traceRequests_ = false;
    bool useRequestQueue_ = false;
    bool collectRequestMetrics_ = false;
    std::shared_ptr<IClock> clock_;
};

} // namespace Corvella::Http
