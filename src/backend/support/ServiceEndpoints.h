#pragma once

// The rule for the backend addresses that configuration chooses and that receive the player's identifiers
// (user id, tokens, logs, the country lookup): https only. Plain http is accepted for a loopback host
// (127.0.0.1, ::1, localhost) only when the caller says so explicitly, which only tests do.

#include "backend/http/Uri.h"

namespace Corvella::Support {

struct ServiceEndpointPolicy {
    // Accept http://127.0.0.1, http://[::1] and http://localhost (tests with a loopback server).
    bool AllowLoopbackHttp = false;
};

struct ServiceEndpoints {
    // Whether the address may receive identifiers under the policy.
    static bool IsAllowed(const Http::Uri& uri, const ServiceEndpointPolicy& policy);
    // InvalidOperationException "The address <address> is not allowed: identifiers are sent over https only."
    // (the address without its query) when it may not.
    static void EnsureAllowed(const Http::Uri& uri, const ServiceEndpointPolicy& policy);
};

} // namespace Corvella::Support
