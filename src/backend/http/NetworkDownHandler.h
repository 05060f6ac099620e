#pragma once

// The innermost handler of a device whose network is down: nothing is sent, every request fails as the transport
// fails when the address cannot be resolved (an HttpRequestException "Could not resolve host: HOST" carrying a
// WebException with NameResolutionFailure), answered as a failed task. The play executable's "--offline" puts it
// in place of the real transport, so that the game sees a dropped network and the connection status goes down.

#include "backend/http/HttpMessageHandler.h"

#include <atomic>
#include <cstdint>

namespace Corvella::Http {

class NetworkDownHandler final : public HttpMessageHandler {
public:
    Task<HttpResponsePtr> SendAsync(HttpRequestPtr request, CancellationToken cancellationToken) override;
    // The requests refused so far.
    std::int64_t Refused() const noexcept { return refused_.load(); }

private:
    std::atomic<std::int64_t> refused_{0};
};

} // namespace Corvella::Http
