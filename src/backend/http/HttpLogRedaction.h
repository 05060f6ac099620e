#pragma once

// Credentials that handlers put on a request (a token as a query parameter or a header) are registered on
// the request, so that nothing that logs the request writes them: addresses are logged without those
// parameters and those headers are logged with a placeholder value. A request whose JSON bodies carry
// credentials registers those member names too: traced bodies show the placeholder in their values (at any
// depth), and a body that does not read as JSON is not shown at all.

#include "backend/http/HttpRequestMessage.h"

#include <string>
#include <string_view>

namespace Corvella::Http {

struct HttpLogRedaction {
    static constexpr std::string_view Placeholder = "[redacted]";

    static void AddQueryParameter(HttpRequestMessage& request, std::string_view name);
    static void AddHeader(HttpRequestMessage& request, std::string_view name);
    static void AddContentField(HttpRequestMessage& request, std::string_view name);

    // The request address without the registered query parameters (empty without an address).
    static std::string RedactedUri(const HttpRequestMessage& request);
    // Whether the header's values must not be logged.
    static bool IsRedactedHeader(const HttpRequestMessage* request, std::string_view name);
    // A body of the request or its response as it may be logged.
    static std::string RedactedContent(const HttpRequestMessage& request, const std::string& content);
};

} // namespace Corvella::Http
