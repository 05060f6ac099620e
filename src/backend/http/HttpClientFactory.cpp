/*
 * Builds named clients whose handler chains all end in a handler supplied from outside, either the
 * factory's own or one given for a single client. Control runs from CreateClient through
 * CreateHandler, which reads the tracing, protocol, queue, metrics and clock settings while it
 * assembles the chain, so they should be set before clients are created. Derived factories take
 * over these settings but not the duty to dispose the handler.
 */
#include "backend/http/HttpClientFactory.h"

#include "backend/http/HttpMessageHandlerProxy.h"

namespace Corvella::Http {

HttpClientFactory::HttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                     std::shared_ptr<HttpMessageHandler> messageHandler)
    : HttpClientFactory(std::move(loggerFactory), std::move(messageHandler), true) {}

HttpClientFactory::HttpClientFactory(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                     std::shared_ptr<HttpMessageHandler> messageHandler, bool disposeHandler)
    : loggerFactory_(std::move(loggerFactory)), messageHandler_(std::move(messageHandler)),
      disposeHandler_(disposeHandler) {
    // The checks read the members because the parameters have already been moved from and would be
    // empty here.
    if (!loggerFactory_) {
        throw ArgumentNullException("loggerFactory");
    }
    if (!messageHandler_) {
        throw ArgumentNullException("messageHandler");
    }
}

HttpClientFactory::HttpClientFactory(const HttpClientFactory& other, std::shared_ptr<HttpMessageHandler> messageHandler,
                                     bool disposeHandler)
    : HttpClientFactory(other.loggerFactory_, std::move(messageHandler), disposeHandler) {
    // The delegated constructor leaves the settings at their defaults, so they are copied one by
    // one. A setting added to the class has to be added here too, or WithMessageHandler and Clone
    // would lose it.
    protocolVersion_ = other.protocolVersion_;
    traceFlags_ = other.traceFlags_;
    useRequestQueue_ = other.useRequestQueue_;
    traceRequests_ = other.traceRequests_;
    collectRequestMetrics_ = other.collectRequestMetrics_;
    clock_ = other.clock_;
}

std::shared_ptr<HttpClient> HttpClientFactory::CreateClient(const std::string& name) {
    ThrowIfDisposed();
    return CreateClient(name, messageHandler_);
}

std::shared_ptr<HttpClientProxy> HttpClientFactory::CreateClient(const std::string& name,
                                                                 std::shared_ptr<HttpMessageHandler> messageHandler) {
    return std::make_shared<HttpClientProxy>(CreateHandler(name, std::move(messageHandler)), name);
}

std::shared_ptr<HttpMessageHandler> HttpClientFactory::CreateHandler(const std::string& name,
                                                                     std::shared_ptr<HttpMessageHandler> innerHandler) {
    // Either switch is enough: with traceRequests_ set, the logger is inserted even when the flags
    // say NoTracing. It sits beneath the proxy, next to the inner handler, and logs under the
    // client's name.
    if (traceRequests_ || traceFlags_ != HttpLoggerHandler::Flags::NoTracing) {
        innerHandler = std::make_shared<HttpLoggerHandler>(loggerFactory_->CreateLogger(name), std::move(innerHandler),
                                                           traceFlags_);
    }
    return std::make_shared<HttpMessageHandlerProxy>(std::move(innerHandler), protocolVersion_, useRequestQueue_,
                                                     collectRequestMetrics_, clock_);
}

std::shared_ptr<HttpClientFactory>
HttpClientFactory::WithMessageHandler(std::shared_ptr<HttpMessageHandler> messageHandler) const {
    if (!messageHandler) {
        throw ArgumentNullException("messageHandler");
    }
    return std::make_shared<HttpClientFactory>(*this, std::move(messageHandler), false);
}

std::shared_ptr<HttpClientFactory> HttpClientFactory::Clone() const {
    return std::make_shared<HttpClientFactory>(*this, messageHandler_, false);
}

void HttpClientFactory::Dispose(bool disposing) {
    // The handler is left alone when disposing is false, when the factory is already disposed, or
    // when it came from Clone or WithMessageHandler.
    if (disposing && !IsDisposed() && disposeHandler_) {
        messageHandler_->Dispose();
    }
    Disposable::Dispose(disposing);
}

} // namespace Corvella::Http
