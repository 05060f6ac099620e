#pragma once

// The name of a remote picture: a short display name (for messages and logs) and its URL.

#include <cstddef>
#include <optional>
#include <string>

namespace Corvella::Assets {

class ImageId {
public:
    ImageId() = default;
    ImageId(std::string id, std::optional<std::string> url) : id_(std::move(id)), url_(std::move(url)) {}

    const std::string& Id() const noexcept { return id_; }
    const std::optional<std::string>& Url() const noexcept { return url_; }
    // The URL (an empty one as it is); InvalidOperationException "Url is not set for <Id>" when absent.
    const std::string& GetUrl() const;

    // Both parts equal, ordinal and case-sensitive.
    friend bool operator==(const ImageId& a, const ImageId& b) = default;
    std::size_t GetHashCode() const noexcept;
    // "ImageId(<Id>)" without a URL (or with an empty one), else "ImageId(<Id>, <URL>)".
    std::string ToString() const;

private:
    std::string id_;
    std::optional<std::string> url_;
};

struct ImageIdHash {
    std::size_t operator()(const ImageId& id) const noexcept { return id.GetHashCode(); }
};

} // namespace Corvella::Assets
