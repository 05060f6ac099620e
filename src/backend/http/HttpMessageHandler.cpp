/*
 * Passes requests along a chain of handlers and hands disposal down the same way. The invoker is
 * the entry point: it checks its arguments and its own state, then calls the first handler, and
 * each delegating handler forwards to its inner one.
 */
#include "backend/http/HttpMessageHandler.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Http {

Task<HttpResponsePtr> DelegatingHandler::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    return Inner().SendAsync(std::move(request), std::move(cancellationToken));
}

HttpMessageHandler& DelegatingHandler::Inner() const {
    if (!innerHandler_) {
        throw InvalidOperationException("The inner handler has not been assigned.");
    }
    return *innerHandler_;
}

void DelegatingHandler::Dispose(bool disposing) {
    // Skipping the inner call once this handler is disposed keeps a repeated Dispose from reaching
    // the rest of the chain again.
    if (disposing && !IsDisposed() && innerHandler_) {
        innerHandler_->Dispose();
    }
    HttpMessageHandler::Dispose(disposing);
}

HttpMessageInvoker::HttpMessageInvoker(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler)
    : handler_(std::move(handler)), disposeHandler_(disposeHandler) {
    if (!handler_) {
        throw ArgumentNullException("handler");
    }
}

HttpMessageInvoker::~HttpMessageInvoker() = default;

Task<HttpResponsePtr> HttpMessageInvoker::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    if (disposed_) {
        throw ObjectDisposedException("HttpMessageInvoker");
    }
    return handler_->SendAsync(std::move(request), std::move(cancellationToken));
}

void HttpMessageInvoker::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the handler is disposed, so a nested or later call returns at once, even if that
    // disposal throws.
    disposed_ = true;
    if (disposeHandler_) {
        handler_->Dispose();
    }
}

} // namespace Corvella::Http
