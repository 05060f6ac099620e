#pragma once

// An absolute or relative address, kept as its text with the parts of an absolute one split out.

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Http {

class Uri {
public:
    Uri() = default;
    // Any text; absolute when it starts with a scheme followed by "://".
    explicit Uri(std::string text);

    bool IsAbsoluteUri() const noexcept { return absolute_; }
    const std::string& ToString() const noexcept { return text_; }
    bool IsEmpty() const noexcept { return text_.empty(); }

    // Parts of an absolute address (empty for a relative one).
    const std::string& Scheme() const noexcept { return scheme_; }
    const std::string& Host() const noexcept { return host_; }
    // The explicit port, or the scheme's default (80, 443), or -1.
    std::int32_t Port() const noexcept { return port_; }
    // The path ("/" when the address has none); for a relative address the text before the query.
    const std::string& AbsolutePath() const noexcept { return path_; }
    // The query with its leading "?" (empty when there is none).
    const std::string& Query() const noexcept { return query_; }

    // `relative` resolved against the absolute `baseUri`: an absolute one as it is, one starting with "/"
    // from the base's authority, a query alone on the base's path, anything else beside the base's last "/".
    static Uri Combine(const Uri& baseUri, const Uri& relative);

    // The address without the query parameters named `name` (for logs).
    static std::string WithoutQueryParameter(std::string_view uri, std::string_view name);

    friend bool operator==(const Uri& a, const Uri& b) noexcept { return a.text_ == b.text_; }

private:
    std::string text_;
    bool absolute_ = false;
    std::string scheme_;
    std::string authority_;
    std::string host_;
    std::int32_t port_ = -1;
    std::string path_;
    std::string query_;
};

} // namespace Corvella::Http
