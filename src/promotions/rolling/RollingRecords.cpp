/*
 * Turns the ids of a store purchase into its payload text and back, and instantiates the JSON code
 * of the saved states that the header declares extern. Parse accepts what Format writes.
 */
#include "promotions/rolling/RollingRecords.h"

#include "framework/json/JsonCodec.h"

#include <charconv>

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingPuzzleCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingPuzzleFeatureState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingShopCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingShopFeatureState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingInappsChallengeStateDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::Rolling::RollingInappsChallengeFeatureState);

namespace Corvella::Tillora::Rolling {

namespace {

// std::from_chars skips no leading blanks, and Parse refuses a piece with anything left over, so
// both ends are cut.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string RollingPayload::Format(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const std::int32_t id : ids) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(id);
    }
    return text;
}

std::optional<std::vector<std::int32_t>> RollingPayload::Parse(std::string_view text, std::size_t count) {
    std::vector<std::int32_t> ids;
    while (ids.size() < count) {
        const auto comma = text.find(',');
        // Without a comma the length is npos and substr takes the rest. For ", 7,, 3" and a count
        // of 2 the empty pieces are passed over and 7 and 3 are kept.
        const std::string_view piece = Trimmed(text.substr(0, comma));
        if (!piece.empty()) {
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The end check refuses "7x", where from_chars stops after the 7; the error covers
            // non-numbers and values outside 32 bits, such as 3000000000.
            if (error != std::errc() || end != piece.data() + piece.size()) {
                return std::nullopt;
            }
            ids.push_back(value);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (ids.size() < count) {
        return std::nullopt;
    }
    return ids;
}

} // namespace Corvella::Tillora::Rolling
