/*
 * Turns a comma-separated list of ids into unit definitions, numbering the fields from 0 so that
 * GetSegmentTag can derive each tag from its position.
 */
#include "ads/core/AdUnitDefinition.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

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
        // The last field has no comma and runs to the end. For "abc, def" the comma is at 3, so
        // the next field starts at 4 and is trimmed to "def". A trailing comma leaves an empty
        // last field, which throws.
        const std::string_view field =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::string_view id = AsciiText::Trim(field);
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
        // ASCII letters start at 65, so segment 1 gives 'A' and segment 26 gives 90, 'Z'.
        return std::string(1, static_cast<char>(64 + segment));
    }
    return std::nullopt;
}

} // namespace Corvella::Ads
