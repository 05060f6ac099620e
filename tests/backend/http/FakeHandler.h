/*
 * Ends a handler chain without a network: each request is recorded, then given to a responder
 * function whose task becomes the answer. One mutex guards the responder and the recorded list, so
 * a test can replace the one or read the other while requests arrive on other threads. With no
 * responder set, the answer is status 200.
 */
#pragma once

// An innermost handler that answers from a function and remembers what it was sent.

#include "backend/http/HttpMessageHandler.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Corvella::Testing {

class FakeHandler final : public Http::HttpMessageHandler {
public:
    using Responder = std::function<Task<Http::HttpResponsePtr>(Http::HttpRequestPtr, CancellationToken)>;

    explicit FakeHandler(Responder responder = {}) : responder_(std::move(responder)) {}

    // A responder answering every request with the status (and the request attached).
    static Responder Status(Http::HttpStatusCode status) {
        // Builds a new response per call, since each one carries its own request.
        return [status](Http::HttpRequestPtr request, CancellationToken) {
            auto response = std::make_shared<Http::HttpResponseMessage>(status);
            response->SetRequestMessage(std::move(request));
            return Task<Http::HttpResponsePtr>::FromResult(response);
        };
    }
    // A responder failing every request with the error.
    template <typename E> static Responder Throw(E error) {
        // The error comes back inside the task, not as a throw from SendAsync. It is copied as
        // type E, so pass the concrete exception type.
        return [error](Http::HttpRequestPtr, CancellationToken) -> Task<Http::HttpResponsePtr> {
            return Task<Http::HttpResponsePtr>::FromException(std::make_exception_ptr(error));
        };
    }

    void SetResponder(Responder responder) {
        std::lock_guard lock(mutex_);
        responder_ = std::move(responder);
    }

    Task<Http::HttpResponsePtr> SendAsync(Http::HttpRequestPtr request, CancellationToken token) override {
        Responder responder;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the responder runs, so requests that fail are counted too.
            requests_.push_back(request);
            responder = responder_ ? responder_ : Status(200);
        }
        // Called without the lock, so a responder may itself use this handler without a deadlock.
        return responder(std::move(request), std::move(token));
    }

    std::vector<Http::HttpRequestPtr> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }
    bool Disposed() const { return IsHandlerDisposed(); }

private:
    mutable std::mutex mutex_;
    Responder responder_;
    std::vector<Http::HttpRequestPtr> requests_;
};

} // namespace Corvella::Testing
