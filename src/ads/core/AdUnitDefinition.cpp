#include "ads/core/AdUnitDefinition.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Ads {
namespace {

bool IsUnitIdWhite(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimUnitId(std::string_view text) noexcept {
    while (!text.empty() && IsUnitIdWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsUnitIdWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string AdUnitDefinition::ToString() const {
    if (!tag_ || tag_->empty()) {
        return adUnitId_;
    }
    return adUnitId_ + " (" + *tag_ + ")";
}

std::vector<AdUnitDefinition> AdUnitDefinition::FromCsv(std::string_view text) {
    std::vector<AdUnitDefinition> units;
    if (text.empty()) {
        return units;
    }
    std::int32_t segment = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view field =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::string_view id = TrimUnitId(field);
        if (id.empty()) {
            throw InvalidDataException("Invalid ad unit id: " + std::string(field));
        }
        units.emplace_back(std::string(id), segment);
        if (comma == std::string_view::npos) {
            return units;
        }
        start = comma + 1;
        ++segment;
    }
}

std::optional<std::string> AdUnitDefinition::GetSegmentTag(std::int32_t segment) {
    if (segment == 0) {
        return std::string(DefaultTag);
    }
    if (segment >= 1 && segment <= 26) {
        return std::string(1, static_cast<char>(64 + segment));
    }
    return std::nullopt;
}

} // namespace Corvella::Ads
