/*
 * Stores headers as a list of names, each with its own list of values, and matches names without
 * regard to ASCII case. A name has to pass the token check and then the kind check, which decides
 * whether it belongs in a request, response or content collection. Add throws on a refused name,
 * while TryAddWithoutValidation returns false. The typed getters parse the first stored value anew
 * on each call and return nullopt when it is absent or malformed. The typed setters remove the old
 * entry first, so that one value remains.
 */
#include "backend/http/HttpHeaders.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace Corvella::Http {

namespace {

// Strips spaces and tabs only, so line breaks stay in place for Add to find. The result is a view
// into the argument and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The one list that works as a permit: a content collection accepts these names and refuses the
// rest, custom names included.
constexpr std::string_view ContentNames[] = {
    "Allow",       "Content-Disposition", "Content-Encoding", "Content-Language", "Content-Length", "Content-Location",
    "Content-MD5", "Content-Range",       "Content-Type",     "Expires",          "Last-Modified"};
// Refused in requests. Names in none of the three lists, such as a custom "X-Trace", are accepted
// by both request and response collections.
constexpr std::string_view ResponseOnlyNames[] = {"Accept-Ranges",      "Age",         "ETag",   "Location",
                                                  "Proxy-Authenticate", "Retry-After", "Server", "Vary",
                                                  "WWW-Authenticate"};
constexpr std::string_view RequestOnlyNames[] = {"Accept",
                                                 "Accept-Charset",
                                                 "Accept-Encoding",
                                                 "Accept-Language",
                                                 "Authorization",
                                                 "Expect",
                                                 "From",
                                                 "Host",
                                                 "If-Match",
                                                 "If-Modified-Since",
                                                 "If-None-Match",
                                                 "If-Range",
                                                 "If-Unmodified-Since",
                                                 "Max-Forwards",
                                                 "Proxy-Authorization",
                                                 "Range",
                                                 "Referer",
                                                 "TE",
                                                 "User-Agent"};

template <typename List> bool InList(const List& list, std::string_view name) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](std::string_view n) { return AsciiText::EqualsIgnoreCase(n, name); });
}

// The characters of a header name (an HTTP token): visible ASCII except the separators.
constexpr std::array<bool, 256> TokenCharacters = [] {
    std::array<bool, 256> table{};
    // The range runs from 33 to 126, which leaves out the space (32) and DEL (127). Control
    // characters and bytes from 128 up keep the false they were initialised with.
    for (int c = 33; c < 127; ++c) {
        table[static_cast<std::size_t>(c)] =
            std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) == std::string_view::npos;
    }
    return table;
}();

} // namespace

std::optional<MediaTypeHeaderValue> MediaTypeHeaderValue::TryParse(std::string_view text) {
    const auto semicolon = text.find(';');
    // Without a semicolon the position is npos, and substr then takes the whole text.
    const auto type = Trim(text.substr(0, semicolon));
    const auto slash = type.find('/');
    // Refuses "text", "/json" and "text/". The slash is not a token character, so a second one, as
    // in "a/b/c", fails the check of the subtype.
    if (type.empty() || slash == 0 || slash == std::string_view::npos || slash + 1 == type.size() ||
        !HttpHeaders::IsToken(type.substr(0, slash)) || !HttpHeaders::IsToken(type.substr(slash + 1))) {
        return std::nullopt;
    }
    MediaTypeHeaderValue value{std::string(type), std::nullopt};
    auto rest = semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
    // Walks the parameters and keeps charset alone; others, and pieces without an equals sign, are
    // skipped. From text/html; charset="utf-8"; q=1 come the type text/html and the charset utf-8
    // without its quotes. If charset appears twice, the later one wins.
    while (!rest.empty()) {
        const auto next = rest.find(';');
        const auto parameter = Trim(rest.substr(0, next));
        const auto equals = parameter.find('=');
        if (equals != std::string_view::npos &&
            AsciiText::EqualsIgnoreCase(Trim(parameter.substr(0, equals)), "charset")) {
            auto charset = Trim(parameter.substr(equals + 1));
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one, which would make the length below wrap around.
            if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"') {
                charset = charset.substr(1, charset.size() - 2);
            }
            value.CharSet = std::string(charset);
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return value;
}

std::string MediaTypeHeaderValue::ToString() const {
    if (!CharSet) {
        return MediaType;
    }
    // A charset that is not a token (empty, or with quotes or blanks) goes in quotes, so that the reader, which
    // takes one pair of quotes off, gets it back as it was.
    return HttpHeaders::IsToken(*CharSet) ? MediaType + "; charset=" + *CharSet
                                          : MediaType + "; charset=\"" + *CharSet + "\"";
}

// The tag keeps its quotes: W/"abc" gives IsWeak true and the Tag "abc" with both quotes, ready to
// be compared or sent back as it stands. An empty tag of two quotes is accepted, while unquoted
// text or a quote in the middle gives nullopt.
std::optional<EntityTagHeaderValue> EntityTagHeaderValue::TryParse(std::string_view text) {
    text = Trim(text);
    EntityTagHeaderValue value;
    if (text.size() >= 2 && (text.substr(0, 2) == "W/" || text.substr(0, 2) == "w/")) {
        value.IsWeak = true;
        text.remove_prefix(2);
    }
    if (text.size() < 2 || text.front() != '"' || text.back() != '"' ||
        text.substr(1, text.size() - 2).find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    value.Tag = std::string(text);
    return value;
}

bool HttpHeaders::IsToken(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    // Where char is signed, bytes from 128 up are negative, and the cast keeps them from indexing
    // outside the table.
    return std::all_of(name.begin(), name.end(), [](char c) { return TokenCharacters[static_cast<unsigned char>(c)]; });
}

bool HttpHeaders::Allows(HttpHeaderKind kind, std::string_view name) {
    switch (kind) {
    case HttpHeaderKind::Content:
        return InList(ContentNames, name);
    case HttpHeaderKind::Request:
        return !InList(ContentNames, name) && !InList(ResponseOnlyNames, name);
    case HttpHeaderKind::Response:
        return !InList(ContentNames, name) && !InList(RequestOnlyNames, name);
    }
    // Reached only when kind holds a value outside the enumerators.
    return false;
}

HttpHeaders::Entry* HttpHeaders::Find(std::string_view name) {
    for (auto& entry : entries_) {
        if (AsciiText::EqualsIgnoreCase(entry.first, name)) {
            return &entry;
        }
    }
    return nullptr;
}

const HttpHeaders::Entry* HttpHeaders::Find(std::string_view name) const {
    // The cast only serves to share the search, since the other overload modifies nothing.
    return const_cast<HttpHeaders*>(this)->Find(name);
}

// The spelling of the first addition is kept: adding "accept" after "Accept" puts the value under
// the existing entry.
void HttpHeaders::Append(std::string_view name, std::string_view value) {
    if (auto* entry = Find(name)) {
        entry->second.emplace_back(value);
    } else {
        entries_.emplace_back(std::string(name), std::vector<std::string>{std::string(value)});
    }
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    // The name is checked before it is looked up, so malformed text is reported as a format error
    // and not as a misplaced header.
    if (!IsToken(name)) {
        throw FormatException("The header name '" + std::string(name) + "' has an invalid format.");
    }
    if (!Allows(kind_, name)) {
        throw InvalidOperationException("Misused header name, '" + std::string(name) +
                                        "'. Make sure request headers are used with HttpRequestMessage, response "
                                        "headers with HttpResponseMessage, and content headers with HttpContent "
                                        "objects.");
    }
    // A line break inside a value would let it start a header of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw FormatException("New-line characters are not allowed in header values.");
    }
    Append(name, Trim(value));
}

void HttpHeaders::Add(std::string_view name, const std::vector<std::string>& values) {
    // Values are added one at a time, so if one throws, those before it stay in the collection.
    for (const auto& value : values) {
        Add(name, value);
    }
}

bool HttpHeaders::TryAddWithoutValidation(std::string_view name, std::string_view value) {
    if (!IsToken(name) || !Allows(kind_, name)) {
        return false;
    }
    // The value is stored as given, with any blanks around it, whereas Add trims it.
    Append(name, value);
    return true;
}

bool HttpHeaders::Remove(std::string_view name) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& entry) { return AsciiText::EqualsIgnoreCase(entry.first, name); });
    if (it == entries_.end()) {
        return false;
    }
    // Takes out the name together with all its values; a single value cannot be removed by itself.
    entries_.erase(it);
    return true;
}

bool HttpHeaders::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

// The pointer leads into the collection itself, so it should not be kept across a later addition
// or removal.
const std::vector<std::string>* HttpHeaders::TryGetValues(std::string_view name) const {
    const auto* entry = Find(name);
    return entry ? &entry->second : nullptr;
}

// A missing header gives nullopt, which differs from a header whose value is empty. The values "a"
// and "b" with the separator ", " give "a, b".
std::optional<std::string> HttpHeaders::GetJoined(std::string_view name, std::string_view separator) const {
    const auto* values = TryGetValues(name);
    if (!values) {
        return std::nullopt;
    }
    std::string joined;
    for (std::size_t i = 0; i < values->size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += (*values)[i];
    }
    return joined;
}

void HttpRequestHeaders::SetAuthorization(std::string_view scheme, std::string_view parameter) {
    // Add appends to an existing entry, so without the removal the old credentials would stay in
    // front of the new ones.
    Remove("Authorization");
    Add("Authorization", std::string(scheme) + " " + std::string(parameter));
}

void HttpRequestHeaders::AddAccept(std::string_view mediaType) {
    Add("Accept", mediaType);
}

std::optional<EntityTagHeaderValue> HttpResponseHeaders::ETag() const {
    const auto* values = TryGetValues("ETag");
    if (!values || values->empty()) {
        return std::nullopt;
    }
    return EntityTagHeaderValue::TryParse(values->front());
}

std::optional<MediaTypeHeaderValue> HttpContentHeaders::ContentType() const {
    const auto* values = TryGetValues("Content-Type");
    if (!values || values->empty()) {
        return std::nullopt;
    }
    return MediaTypeHeaderValue::TryParse(values->front());
}

void HttpContentHeaders::SetContentType(const MediaTypeHeaderValue& value) {
    Remove("Content-Type");
    Add("Content-Type", value.ToString());
}

std::optional<std::int64_t> HttpContentHeaders::ContentLength() const {
    const auto* values = TryGetValues("Content-Length");
    if (!values || values->empty()) {
        return std::nullopt;
    }
    const auto& text = values->front();
    std::int64_t length = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text has to be a number that fits 64 bits: "12abc" stops early, "-5" parses but is
    // negative, and empty or too large input sets the error code. Each of them gives nullopt, the
    // same answer as for a missing header.
    if (ec != std::errc{} || end != text.data() + text.size() || length < 0) {
        return std::nullopt;
    }
    return length;
}

void HttpContentHeaders::SetContentLength(std::int64_t length) {
    // ContentLength reads the first value, so an old length left in place would hide the new one.
    Remove("Content-Length");
    Add("Content-Length", std::to_string(length));
}

} // namespace Corvella::Http
