#pragma once

// Query strings on addresses. Keys and values are percent-encoded (RFC 3986 unreserved characters stay as
// they are) so that outside text cannot add parameters or break the address.

#include <string>
#include <string_view>

namespace Corvella {

// An address split into its part before the query, its query (without the "?") and its fragment.
class UriBuilder {
public:
    UriBuilder() = default;
    explicit UriBuilder(std::string_view uri);

    // The query without its leading "?" (empty when there is none).
    const std::string& Query() const noexcept { return query_; }
    // Sets the query; a leading "?" is dropped.
    void SetQuery(std::string_view query);

    // The whole address.
    std::string ToString() const;

private:
    std::string base_;
    std::string query_;
    std::string fragment_;
};

struct UriExtensions {
    // Appends the segment as it is to the builder's query ("a=1" + "b=2" gives "a=1&b=2"); an empty segment
    // changes nothing. Returns the same builder.
    static UriBuilder& AppendQuery(UriBuilder& uriBuilder, std::string_view querySegment);
    // Appends key "=" value, both percent-encoded. An empty key fails with an argument error naming "key".
    static UriBuilder& AppendQuery(UriBuilder& uriBuilder, std::string_view key, std::string_view value);
    // The same on the address; returns the resulting address.
    static std::string AppendQuery(std::string_view uri, std::string_view key, std::string_view value);

    // Percent-encodes every byte except the RFC 3986 unreserved characters A-Z a-z 0-9 - . _ ~.
    static std::string EscapeDataString(std::string_view text);
    // Turns every "%XX" (two hexadecimal digits) back into its byte; any other "%" stays as it is.
    static std::string UnescapeDataString(std::string_view text);
};

} // namespace Corvella
