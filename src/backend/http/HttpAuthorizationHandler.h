#pragma once

// Adds the player's backend token to every request: as a query parameter (percent-encoded; named
// parameterName, "access_token" when empty), as the "Authorization: Bearer" header (header mode without a
// name) or as a header of the given name. The token is registered for redaction, so no log shows it.
// A failure of the token provider becomes HttpRequestException "Failed to get the token." (cancellations
// pass unchanged); 401 and 403 answers are returned as they are.

#include "backend/http/HttpMessageHandler.h"
#include "backend/http/ITokenProvider.h"

#include <memory>
#include <string>

namespace Corvella::Http {

class HttpAuthorizationHandler : public DelegatingHandler {
public:
    // ArgumentNullException "tokenProvider".
    HttpAuthorizationHandler(std::shared_ptr<HttpMessageHandler> innerHandler,
                             std::shared_ptr<ITokenProvider> tokenProvider, std::string parameterName,
                             bool sendWithQuery);

    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;

protected:
    // Whether to ask the provider for a fresh token for this request.
    virtual bool ShouldForceTokenRefresh(const HttpRequestMessage& request) const;

private:
    static Task<HttpResponsePtr> SendWithTokenAsync(std::shared_ptr<HttpAuthorizationHandler> self,
                                                    HttpRequestPtr request, CancellationToken cancellationToken);

    std::shared_ptr<ITokenProvider> tokenProvider_;
    std::string parameterName_;
    bool sendWithQuery_;
};

} // namespace Corvella::Http
