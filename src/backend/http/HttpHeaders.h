#pragma once

// Message headers: names compare ignoring case and keep their first spelling and their order; each name
// holds its values in order. Three collections exist, one per place a header may appear: request headers,
// response headers and content headers. Each refuses the names that belong to another (Add throws,
// TryAddWithoutValidation answers false).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Http {

// A media type with its parameters: "application/json; charset=utf-8".
struct MediaTypeHeaderValue {
    std::string MediaType;
    std::optional<std::string> CharSet;

    static std::optional<MediaTypeHeaderValue> TryParse(std::string_view text);
    std::string ToString() const;
};

// An entity tag as it travels: Tag keeps its double quotes; IsWeak for the "W/" mark.
struct EntityTagHeaderValue {
    std::string Tag;
    bool IsWeak = false;

    // Null when the text is not a quoted tag (optionally after "W/").
    static std::optional<EntityTagHeaderValue> TryParse(std::string_view text);
    std::string ToString() const { return (IsWeak ? "W/" : "") + Tag; }
};

enum class HttpHeaderKind : std::int32_t { Request = 0, Response = 1, Content = 2 };

class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::vector<std::string>>;

    explicit HttpHeaders(HttpHeaderKind kind) : kind_(kind) {}
    virtual ~HttpHeaders() = default;

    // Adds a value; InvalidOperationException for a name of another collection, FormatException for a name
    // that is not a header token or a value with line breaks.
    void Add(std::string_view name, std::string_view value);
    void Add(std::string_view name, const std::vector<std::string>& values);
    // Adds without checking the value; false for a name of another collection or not a token.
    bool TryAddWithoutValidation(std::string_view name, std::string_view value);
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    // The values of the name, or null.
    const std::vector<std::string>* TryGetValues(std::string_view name) const;
    // The values joined by `separator`, or null when absent.
    std::optional<std::string> GetJoined(std::string_view name, std::string_view separator = ", ") const;
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    bool Empty() const noexcept { return entries_.empty(); }
    HttpHeaderKind Kind() const noexcept { return kind_; }

    // Whether the name may appear in a collection of the kind.
    static bool Allows(HttpHeaderKind kind, std::string_view name);
    static bool IsToken(std::string_view name);

private:
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    void Append(std::string_view name, std::string_view value);

    HttpHeaderKind kind_;
    std::vector<Entry> entries_;
};

class HttpRequestHeaders final : public HttpHeaders {
public:
    HttpRequestHeaders() : HttpHeaders(HttpHeaderKind::Request) {}
    // Sets "Authorization" to scheme + " " + parameter.
    void SetAuthorization(std::string_view scheme, std::string_view parameter);
    void AddAccept(std::string_view mediaType);
    void AddIfNoneMatch(const EntityTagHeaderValue& tag) { Add("If-None-Match", tag.ToString()); }
};

class HttpResponseHeaders final : public HttpHeaders {
public:
    HttpResponseHeaders() : HttpHeaders(HttpHeaderKind::Response) {}
    // The parsed "ETag", or null when absent or malformed.
    std::optional<EntityTagHeaderValue> ETag() const;
};

class HttpContentHeaders final : public HttpHeaders {
public:
    HttpContentHeaders() : HttpHeaders(HttpHeaderKind::Content) {}
    std::optional<MediaTypeHeaderValue> ContentType() const;
    void SetContentType(const MediaTypeHeaderValue& value);
    std::optional<std::int64_t> ContentLength() const;
    void SetContentLength(std::int64_t length);
};

} // namespace Corvella::Http
