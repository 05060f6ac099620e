/*
 * Translates numeric status codes into two kinds of text from one constant table. Name and
 * ReasonPhrase share the lookup in Find and differ in the column they return and in what they give
 * for a code that isn't listed.
 */
#include "backend/http/HttpStatusCode.h"

#include <string_view>

namespace Corvella::Http {

namespace {

// One row of the table. The views point at string literals, which last for the whole program, so
// rows can be constexpr and own nothing.
struct StatusName {
    HttpStatusCode code;
    std::string_view name;
    std::string_view phrase;
};

// The name is an identifier and the phrase is the text for a status line, and they can differ by
// more than spacing: 302 is "Redirect" but "Found", 413 is "RequestEntityTooLarge" but "Payload
// Too Large". Change one column without assuming the other follows.
constexpr StatusName StatusNames[] = {
    {100, "Continue", "Continue"},
    {101, "SwitchingProtocols", "Switching Protocols"},
    {102, "Processing", "Processing"},
    {103, "EarlyHints", "Early Hints"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "NonAuthoritativeInformation", "Non-Authoritative Information"},
    {204, "NoContent", "No Content"},
    {205, "ResetContent", "Reset Content"},
    {206, "PartialContent", "Partial Content"},
    {207, "MultiStatus", "Multi-Status"},
    {208, "AlreadyReported", "Already Reported"},
    {226, "IMUsed", "IM Used"},
    {300, "Ambiguous", "Multiple Choices"},
    {301, "Moved", "Moved Permanently"},
    {302, "Redirect", "Found"},
    {303, "RedirectMethod", "See Other"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {306, "Unused", ""}, // reserved: no reason phrase
    {307, "TemporaryRedirect", "Temporary Redirect"},
    {308, "PermanentRedirect", "Permanent Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Payload Too Large"},
    {414, "RequestUriTooLong", "URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Range Not Satisfiable"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {421, "MisdirectedRequest", "Misdirected Request"},
    {422, "UnprocessableEntity", "Unprocessable Entity"},
    {423, "Locked", "Locked"},
    {424, "FailedDependency", "Failed Dependency"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {428, "PreconditionRequired", "Precondition Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large"},
    {451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
    {506, "VariantAlsoNegotiates", "Variant Also Negotiates"},
    {507, "InsufficientStorage", "Insufficient Storage"},
    {508, "LoopDetected", "Loop Detected"},
    {510, "NotExtended", "Not Extended"},
    {511, "NetworkAuthenticationRequired", "Network Authentication Required"},
};

// A linear scan, so the rows need no particular order for it to work; if a code were listed twice,
// the first row would win. The returned pointer refers into the static table and never dangles;
// null means the code has no row.
const StatusName* Find(HttpStatusCode code) {
    for (const auto& entry : StatusNames) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

// Never returns an empty string with this table: 404 gives "NotFound", while 418 has no row and
// gives "418".
std::string HttpStatusCodes::Name(HttpStatusCode code) {
    const auto* entry = Find(code);
    return entry ? std::string(entry->name) : std::to_string(code);
}

// Empty has two sources: a code without a row, such as 418, and 306, whose row has an empty
// phrase. Use Name to tell them apart, since it gives "418" and "Unused".
std::string HttpStatusCodes::ReasonPhrase(HttpStatusCode code) {
    const auto* entry = Find(code);
    return entry ? std::string(entry->phrase) : std::string{};
}

} // namespace Corvella::Http
