#pragma once

// The handler chain: a handler turns a request into a response (or an error); a delegating handler does
// its part and passes the request to its inner handler. Disposing a delegating handler disposes its inner
// one. An invoker sends through a handler it may own.

#include "backend/http/HttpResponseMessage.h"
#include "framework/common/Disposable.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>

namespace Corvella::Http {

class HttpMessageHandler : public Disposable, public std::enable_shared_from_this<HttpMessageHandler> {
public:
    virtual Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) = 0;
    void Dispose() override { Disposable::Dispose(); }
    bool IsHandlerDisposed() const noexcept { return IsDisposed(); }

protected:
    void Dispose(bool disposing) override { Disposable::Dispose(disposing); }

    // This handler as its own type, kept alive by the returned pointer (handlers are always shared).
    template <typename T> std::shared_ptr<T> SharedThis(T* self) {
        return std::shared_ptr<T>(shared_from_this(), self);
    }
};

class DelegatingHandler : public HttpMessageHandler {
public:
    DelegatingHandler() = default;
    explicit DelegatingHandler(std::shared_ptr<HttpMessageHandler> innerHandler)
        : innerHandler_(std::move(innerHandler)) {}

    const std::shared_ptr<HttpMessageHandler>& InnerHandler() const noexcept { return innerHandler_; }
    void SetInnerHandler(std::shared_ptr<HttpMessageHandler> handler) { innerHandler_ = std::move(handler); }

    void Dispose() override { HttpMessageHandler::Dispose(); }
    // Passes the request on; InvalidOperationException without an inner handler.
    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

protected:
    void Dispose(bool disposing) override;
    HttpMessageHandler& Inner() const;

private:
    std::shared_ptr<HttpMessageHandler> innerHandler_;
};

class HttpMessageInvoker : public IDisposable {
public:
    explicit HttpMessageInvoker(std::shared_ptr<HttpMessageHandler> handler, bool disposeHandler = true);
    HttpMessageInvoker(const HttpMessageInvoker&) = delete;
    HttpMessageInvoker& operator=(const HttpMessageInvoker&) = delete;
    ~HttpMessageInvoker() override;

    virtual Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken);
    // Disposes the handler when the invoker owns it. Idempotent.
    void Dispose() override;

protected:
    const std::shared_ptr<HttpMessageHandler>& Handler() const noexcept { return handler_; }
    bool IsInvokerDisposed() const noexcept { return disposed_; }

private:
    std::shared_ptr<HttpMessageHandler> handler_;
    bool disposeHandler_;
    bool disposed_ = false;
};

} // namespace Corvella::Http
