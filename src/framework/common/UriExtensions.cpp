/*
 * Takes an address apart, extends its query and puts it together again. UriBuilder's constructor
 * makes the split, the AppendQuery overloads end in SetQuery, and ToString joins the parts.
 * Escaping happens only in the key and value overloads, before the "=" and "&" separators are
 * added.
 */
#include "framework/common/UriExtensions.h"

#include "framework/core/HexDigits.h"

#include "framework/core/Exceptions.h"

namespace Corvella {

UriBuilder::UriBuilder(std::string_view uri) {
    // The fragment is cut off first because a '?' behind the '#' belongs to it: "p#x?y" has no
    // query. The fragment keeps its '#', while the query loses its '?'.
    const auto hash = uri.find('#');
    if (hash != std::string_view::npos) {
        fragment_ = std::string(uri.substr(hash));
        uri = uri.substr(0, hash);
    }
    const auto question = uri.find('?');
    if (question != std::string_view::npos) {
        query_ = std::string(uri.substr(question + 1));
        uri = uri.substr(0, question);
    }
    base_ = std::string(uri);
}

void UriBuilder::SetQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    query_ = std::string(query);
}

std::string UriBuilder::ToString() const {
    std::string text = base_;
    // The '?' is written only for a non-empty query, so "p?" comes back as "p".
    if (!query_.empty()) {
        text += '?';
        text += query_;
    }
    text += fragment_;
    return text;
}

std::string UriExtensions::EscapeDataString(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative above 0x7F, which would make the digit index negative; as
        // unsigned, byte 0xC3 gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 0x0F];
        }
    }
    return escaped;
}

std::string UriExtensions::UnescapeDataString(std::string_view text) {
    return PercentDecode(text);
}

UriBuilder& UriExtensions::AppendQuery(UriBuilder& uriBuilder, std::string_view querySegment) {
    if (querySegment.empty()) {
        return uriBuilder;
    }
    const std::string& old = uriBuilder.Query();
    if (old.empty()) {
        uriBuilder.SetQuery(querySegment);
    } else {
        std::string query = old;
        query += '&';
        query += querySegment;
        uriBuilder.SetQuery(query);
    }
    return uriBuilder;
}

UriBuilder& UriExtensions::AppendQuery(UriBuilder& uriBuilder, std::string_view key, std::string_view value) {
    if (key.empty()) {
        throw ArgumentException("Value cannot be null or empty.", "key");
    }
    // An '=' or '&' inside the key or value is already "%3D" or "%26" here, so it can't act as a
    // separator.
    return AppendQuery(uriBuilder, EscapeDataString(key) + "=" + EscapeDataString(value));
}

// The parameter lands before the fragment: "p?a=1#f" with "b" and "2" gives "p?a=1&b=2#f".
std::string UriExtensions::AppendQuery(std::string_view uri, std::string_view key, std::string_view value) {
    UriBuilder builder(uri);
    AppendQuery(builder, key, value);
    return builder.ToString();
}

} // namespace Corvella
