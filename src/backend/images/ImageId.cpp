/*
 * Treats an absent URL and an empty one differently in GetUrl, which throws only for the absent
 * one, but alike in ToString.
 */
#include "backend/images/ImageId.h"

#include "framework/core/Exceptions.h"

#include <functional>

namespace Corvella::Assets {

const std::string& ImageId::GetUrl() const {
    if (!url_) {
        throw InvalidOperationException("Url is not set for " + id_);
    }
    return *url_;
}

std::size_t ImageId::GetHashCode() const noexcept {
    const std::size_t first = std::hash<std::string>{}(id_);
    const std::size_t second = url_ ? std::hash<std::string>{}(*url_) : 0;
    // Shifting the first hash makes the mix depend on order, so exchanging id and URL normally
    // changes the result.
    return first ^ (second + 0x9E3779B97F4A7C15ull + (first << 6) + (first >> 2));
}

std::string ImageId::ToString() const {
    if (!url_ || url_->empty()) {
        return "ImageId(" + id_ + ")";
    }
    return "ImageId(" + id_ + ", " + *url_ + ")";
}

} // namespace Corvella::Assets
