// The header block of an HTTP answer, one received line after another as the transport hands them over: the
// status line and the headers of the answer being received (a Location header marks a redirect), the
// redirect decision for its Location, then the headers sorted into the response and content collections as
// the transport's message handler does, and what the client reads from them: entity tags, media types,
// lengths, the Server-Timing metric and the request metrics.

#include "FuzzSupport.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpContent.h"
#include "backend/http/HttpHeaders.h"
#include "backend/http/HttpRequestMessageWithMetadata.h"
#include "backend/http/HttpResponseMessage.h"
#include "backend/http/Uri.h"
#include "backend/http/WebRequest.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

using namespace Corvella;
using namespace Corvella::Http;

namespace {

// Takes the input through the two stages a received header block passes: WebResponseHead collects
// the lines, then the collected headers fill an HttpResponseMessage. Between the stages every
// header value, whatever its name, goes through the entity tag, media type and timing parsers, and
// Location values also go through the redirect decision. The last part reads the response through
// its typed headers and the metrics helpers, which depend on the request and its metrics having
// been attached beforehand.
void CheckRedirect(const std::string& location) {
    for (const char* from : {"https://api.example.test/v1/levels?lang=en", "http://cdn.example.test:8080/banks/"}) {
        const Uri source(from);
        // Built from the Location alone, not resolved against the source, so a relative value such
        // as "/v2" must not be followed.
        const Uri target(location);
        const WebRequestRedirect redirect = WebRequest::DecideRedirect(from, location);
        if (!redirect.Follow) {
            Fuzz::Check(!redirect.KeepCredentials, "credentials kept for a redirect that is not followed");
            continue;
        }
        Fuzz::Check(target.IsAbsoluteUri() && (target.Scheme() == "http" || target.Scheme() == "https"),
                    "a redirect followed to an address that is not http or https: " + location);
        Fuzz::Check(!(source.Scheme() == "https" && target.Scheme() == "http"),
                    "a redirect followed from https down to http: " + location);
        if (redirect.KeepCredentials) {
            Fuzz::Check(target.Host() == source.Host() && target.Port() == source.Port(),
                        "credentials kept for a redirect to another host or port: " + location);
        }
    }
}

void CheckValue(const std::string& value) {
    if (const auto tag = EntityTagHeaderValue::TryParse(value)) {
        const auto again = EntityTagHeaderValue::TryParse(tag->ToString());
        Fuzz::Check(again && again->Tag == tag->Tag && again->IsWeak == tag->IsWeak,
                    "an entity tag does not read back as itself: " + value);
        const auto bare = HttpClientExtensions::GetETag(tag->ToString());
        // Tag includes its quotes: "abc" with them has 5 characters, and substr(1, 3) leaves abc.
        // A tag of two quotes alone gives substr(1, 0), the empty string.
        Fuzz::Check(bare && *bare == tag->Tag.substr(1, tag->Tag.size() - 2),
                    "the bare entity tag is not the tag without its quotes: " + value);
    }
    if (const auto media = MediaTypeHeaderValue::TryParse(value)) {
        const auto again = MediaTypeHeaderValue::TryParse(media->ToString());
        // The parsed parts are compared, not the text, so ToString may space or order the value
        // differently from the input.
        Fuzz::Check(again && again->MediaType == media->MediaType && again->CharSet == media->CharSet,
                    "a media type does not read back as itself: " + value);
    }
    // Called for values that hold no metric too, so unreadable text must also give a finite number
    // of zero or more.
    const double milliseconds = HttpClientExtensions::ParseTimingMetricValue(value);
    Fuzz::Check(std::isfinite(milliseconds) && milliseconds >= 0, "a timing metric that is no duration: " + value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The transport's reading of the lines.
    WebResponseHead head;
    std::string_view text = Fuzz::AsText(data, size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        // The newline stays with its line, and a last line without one is passed as it is.
        // "HTTP/1.1 200 OK\r\nETag: x" gives pieces of 17 and 7 bytes. Each piece has at least one
        // byte, so the loop ends.
        const auto length = end == std::string_view::npos ? text.size() : end + 1;
        head.ReadLine(text.substr(0, length));
        text.remove_prefix(length);
    }
    for (const auto& [name, value] : head.Headers) {
        CheckValue(value);
        std::string lower(name);
        for (char& c : lower) {
            // Lowered by hand for ASCII letters only: the name may hold any byte, and std::tolower
            // is undefined for negative char values.
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        if (lower == "location") {
            Fuzz::Check(head.HasLocation, "a Location header that does not mark a redirect");
            CheckRedirect(value);
        }
    }

    // The message handler's response.
    auto request =
        std::make_shared<HttpRequestMessageWithMetadata>(HttpMethods::Get, Uri("https://api.example.test/v1/levels"));
    auto metrics = std::make_shared<HttpRequestMetrics>();
    HttpClientExtensions::SetMetrics(*request, metrics);
    HttpResponseMessage response(static_cast<HttpStatusCode>(head.Status));
    // TryGetUpdateMetrics receives only the response and a duration, so this link to the request
    // is its way to the metrics set above.
    response.SetRequestMessage(request);
    response.SetContent(std::make_shared<EmptyContent>());
    for (const auto& [name, value] : head.Headers) {
        // The content collection is offered each header first and the response collection gets
        // what it turns down. That is why the length and type are read from the content below and
        // the entity tag from the response. A header refused by both is dropped.
        if (!response.Content()->Headers().TryAddWithoutValidation(name, value)) {
            response.Headers().TryAddWithoutValidation(name, value);
        }
    }
    if (const auto tag = response.Headers().ETag()) {
        Fuzz::Check(EntityTagHeaderValue::TryParse(tag->ToString()).has_value(),
                    "the response's entity tag is malformed");
    }
    static_cast<void>(response.Content()->Headers().ContentType());
    if (const auto length = response.Content()->Headers().ContentLength()) {
        Fuzz::Check(*length >= 0, "a negative content length");
    }
    HttpRequestMetrics::Duration server{};
    if (HttpClientExtensions::TryGetServerProcessingTime(response, server)) {
        Fuzz::Check(server >= HttpRequestMetrics::Duration::zero(), "a negative server processing time");
    }
    std::shared_ptr<HttpRequestMetrics> updated;
    // The pointer is tested as well as the result, because it is dereferenced in the body.
    if (HttpClientExtensions::TryGetUpdateMetrics(response, std::chrono::milliseconds{120}, updated) && updated) {
        Fuzz::Check(updated->ServerProcessingTime >= HttpRequestMetrics::Duration::zero(),
                    "request metrics with a negative server time");
        // No bound is checked on these two; they are called to show that they can be computed for
        // any headers.
        static_cast<void>(updated->Latency());
        static_cast<void>(updated->ClientProcessingTime());
    }
    return 0;
}
