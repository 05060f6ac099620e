/*
 * Splits an address into its parts once, at construction, and builds new addresses from those
 * parts. The constructor never rejects a text: one without a scheme and "://" becomes relative,
 * with just path and query filled. Combine joins the base's parts with the other text and parses
 * the result again, while WithoutQueryParameter works on plain text and needs no Uri.
 */
#include "backend/http/Uri.h"

#include "framework/core/AsciiText.h"

#include <cctype>
#include <charconv>

namespace Corvella::Http {

namespace {

// Sets `end` to the scheme's length only on success. "mailto:x" fails here, as "://" must follow
// the scheme.
bool ParseScheme(std::string_view text, std::size_t& end) {
    // The cast matters: the <cctype> functions are undefined for negative char values.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    std::size_t i = 1;
    while (i < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.')) {
        ++i;
    }
    if (text.substr(i, 3) != "://") {
        return false;
    }
    end = i;
    return true;
}

} // namespace

Uri::Uri(std::string text) : text_(std::move(text)) {
    // The parts are cut from views into text_, which keeps the fragment that the parts leave out.
    std::string_view view = text_;
    const auto fragment = view.find('#');
    const std::string_view noFragment = view.substr(0, fragment);
    std::size_t schemeEnd = 0;
    absolute_ = ParseScheme(noFragment, schemeEnd);
    std::string_view rest = noFragment;
    if (absolute_) {
        scheme_ = AsciiText::ToLower(noFragment.substr(0, schemeEnd));
        rest = noFragment.substr(schemeEnd + 3);
        const auto authorityEnd = rest.find_first_of("/?");
        authority_ = std::string(rest.substr(0, authorityEnd));
        rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
        std::string_view hostPort = authority_;
        // User information stays in authority_ but is left out of the host.
        if (const auto at = hostPort.rfind('@'); at != std::string_view::npos) {
            hostPort = hostPort.substr(at + 1);
        }
        const auto bracket = hostPort.rfind(']');
        const auto colon = hostPort.rfind(':');
        // A colon inside brackets belongs to an IPv6 address: "[::1]:8080" gives host "[::1]" and
        // port 8080, "[::1]" alone has no port.
        if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
            host_ = AsciiText::ToLower(hostPort.substr(0, colon));
            const auto portText = hostPort.substr(colon + 1);
            std::int32_t port = -1;
            if (std::from_chars(portText.data(), portText.data() + portText.size(), port).ec == std::errc{}) {
                port_ = port;
            }
        } else {
            host_ = AsciiText::ToLower(hostPort);
        }
        if (port_ < 0) {
            port_ = scheme_ == "http" ? 80 : scheme_ == "https" ? 443 : -1;
        }
    }
    const auto queryStart = rest.find('?');
    path_ = std::string(rest.substr(0, queryStart));
    if (queryStart != std::string_view::npos) {
        query_ = std::string(rest.substr(queryStart));
    }
    if (absolute_ && path_.empty()) {
        path_ = "/";
    }
}

Uri Uri::Combine(const Uri& baseUri, const Uri& relative) {
    if (relative.IsAbsoluteUri() || !baseUri.IsAbsoluteUri()) {
        return relative;
    }
    // The authority is reused as written, so an explicit port and user information carry over.
    const std::string root = baseUri.scheme_ + "://" + baseUri.authority_;
    const std::string& text = relative.text_;
    if (text.empty()) {
        return baseUri;
    }
    if (text[0] == '/') {
        return Uri(root + text);
    }
    if (text[0] == '?') {
        return Uri(root + baseUri.path_ + text);
    }
    // An absolute base's path starts with "/", so a slash is found: "/a/b" with "c" gives "/a/c".
    const auto slash = baseUri.path_.rfind('/');
    return Uri(root + baseUri.path_.substr(0, slash + 1) + text);
}

std::string Uri::WithoutQueryParameter(std::string_view uri, std::string_view name) {
    const auto queryStart = uri.find('?');
    if (queryStart == std::string_view::npos || name.empty()) {
        return std::string(uri);
    }
    const auto fragmentStart = uri.find('#', queryStart);
    const std::string_view query =
        uri.substr(queryStart + 1,
                   fragmentStart == std::string_view::npos ? std::string_view::npos : fragmentStart - queryStart - 1);
    std::string kept;
    std::size_t pos = 0;
    // With `name` "a", "a=1&b=2" drops the first segment, keeps "b=2" and ends at pos 8, past the
    // size of 7.
    while (pos <= query.size()) {
        auto end = query.find('&', pos);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        const auto segment = query.substr(pos, end - pos);
        // Without "=" the whole segment is the key. The comparison is case-sensitive and decodes
        // no percent escapes.
        const auto key = segment.substr(0, segment.find('='));
        if (!segment.empty() && key != name) {
            if (!kept.empty()) {
                kept += '&';
            }
            kept += segment;
        }
        pos = end + 1;
    }
    std::string result(uri.substr(0, queryStart));
    // The "?" goes too when no parameter is left; the fragment is put back either way.
    if (!kept.empty()) {
        result += '?';
        result += kept;
    }
    if (fragmentStart != std::string_view::npos) {
        result += uri.substr(fragmentStart);
    }
    return result;
}

} // namespace Corvella::Http
