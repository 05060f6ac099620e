#include "backend/support/ServiceEndpoints.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <string>

namespace Corvella::Support {

namespace {

bool IsLoopbackHost(const std::string& host) {
    const std::string lower = AsciiText::ToLower(host);
    return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]" || lower == "::1";
}

} // namespace

bool ServiceEndpoints::IsAllowed(const Http::Uri& uri, const ServiceEndpointPolicy& policy) {
    if (!uri.IsAbsoluteUri() || uri.Host().empty()) {
        return false;
    }
    const std::string scheme = AsciiText::ToLower(uri.Scheme());
    if (scheme == "https") {
        return true;
    }
    return scheme == "http" && policy.AllowLoopbackHttp && IsLoopbackHost(uri.Host());
}

void ServiceEndpoints::EnsureAllowed(const Http::Uri& uri, const ServiceEndpointPolicy& policy) {
    if (IsAllowed(uri, policy)) {
        return;
    }
    std::string shown = uri.ToString();
    if (const auto query = shown.find('?'); query != std::string::npos) {
        shown.resize(query);
    }
    throw InvalidOperationException("The address " + shown + " is not allowed: identifiers are sent over https only.");
}

} // namespace Corvella::Support
