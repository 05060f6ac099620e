#include "backend/http/HttpAuthorizationHandler.h"

#include "backend/http/HttpLogRedaction.h"
#include "backend/http/HttpRequestException.h"
#include "framework/common/UriExtensions.h"

namespace Corvella::Http {

HttpAuthorizationHandler::HttpAuthorizationHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                                                   std::shared_ptr<ITokenProvider> tokenProvider,
                                                   std::string parameterName, bool sendWithQuery)
    : DelegatingHandler(std::move(innerHandler)), tokenProvider_(std::move(tokenProvider)),
      parameterName_(std::move(parameterName)), sendWithQuery_(sendWithQuery) {
    if (!tokenProvider_) {
        throw ArgumentNullException("tokenProvider");
    }
}

bool HttpAuthorizationHandler::ShouldForceTokenRefresh(const HttpRequestMessage&) const {
    return false;
}

Task<HttpResponsePtr> HttpAuthorizationHandler::SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) {
    if (!request) {
        throw ArgumentNullException("request");
    }
    return SendWithTokenAsync(SharedThis(this), std::move(request), std::move(cancellationToken));
}

Task<HttpResponsePtr> HttpAuthorizationHandler::SendWithTokenAsync(std::shared_ptr<HttpAuthorizationHandler> self,
                                                                   HttpRequestPtr request,
                                                                   CancellationToken cancellationToken) {
    const bool forceRefresh = self->ShouldForceTokenRefresh(*request);
    std::string token;
    std::exception_ptr failure;
    try {
        token = co_await self->tokenProvider_->GetTokenAsync(forceRefresh, cancellationToken).ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw HttpRequestException("Failed to get the token.", failure);
    }

    if (self->sendWithQuery_) {
        if (!request->RequestUri() || request->RequestUri()->IsEmpty()) {
            throw InvalidOperationException("The request URI is not set.");
        }
        const std::string name = self->parameterName_.empty() ? std::string("access_token") : self->parameterName_;
        request->SetRequestUri(Uri(UriExtensions::AppendQuery(request->RequestUri()->ToString(), name, token)));
        HttpLogRedaction::AddQueryParameter(*request, UriExtensions::EscapeDataString(name));
    } else if (self->parameterName_.empty()) {
        request->Headers().SetAuthorization("Bearer", token);
    } else {
        request->Headers().Remove(self->parameterName_);
        request->Headers().Add(self->parameterName_, token);
        HttpLogRedaction::AddHeader(*request, self->parameterName_);
    }
    co_return co_await self->Inner().SendAsync(std::move(request), std::move(cancellationToken)).ConfigureAwait(false);
}

} // namespace Corvella::Http
