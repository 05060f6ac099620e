/*
 * Converts the claimed stages between the saved state, the older JSON record and the run-time
 * record, and the purchase payload to and from text. The JSON readers check each type before they
 * take a value, so malformed input falls back to defaults or leaves the record alone. Payload
 * parsing is stricter and refuses the whole text when either number is bad.
 */
#include "promotions/MultiplePromotionRecords.h"

#include <charconv>
#include <limits>

namespace Corvella::Tillora {

namespace {

// A JSON integer within 32 bits, or none.
std::optional<std::int32_t> Int32Member(const Json::JsonValue& node, const char* key) {
    if (!node.is_object()) {
        return std::nullopt;
    }
    const auto found = node.find(key);
    if (found == node.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The unsigned case comes first because a value above the signed 64-bit range would turn
    // negative in the read below and could pass its check. 3000000000 gives none here instead of
    // wrapping.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end is compared
    // too: "12x" gives none. A number outside 32 bits reports an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

MultiPromotionOfferSaveData MultiPromotionOfferSaveData::LoadJson(const Json::JsonValue& node) {
    MultiPromotionOfferSaveData offer;
    offer.OfferId = Int32Member(node, "offer_id").value_or(0);
    offer.CompletedStageCount = Int32Member(node, "stage_count").value_or(0);
    if (node.is_object()) {
        const auto flag = node.find("is_offer_claimed");
        offer.IsOfferClaimed = flag != node.end() && flag->is_boolean() && flag->get<bool>();
    }
    return offer;
}

// With duplicate ids the first entry wins. The pointer goes into the vector and is invalid once
// entries are added or cleared.
MultiPromotionOfferSaveData* MultiPromotionSaveData::Find(std::int32_t offerId) {
    for (auto& offer : MultiPromotionOffers) {
        if (offer.OfferId == offerId) {
            return &offer;
        }
    }
    return nullptr;
}

const MultiPromotionOfferSaveData* MultiPromotionSaveData::Find(std::int32_t offerId) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<MultiPromotionSaveData*>(this)->Find(offerId);
}

void MultiPromotionSaveData::LoadJson(const Json::JsonValue& node) {
    if (const auto id = Int32Member(node, "promotion_id")) {
        PromotionId = *id;
    }
    if (!node.is_object()) {
        return;
    }
    const auto offers = node.find("promotion_offers");
    if (offers == node.end() || !offers->is_array()) {
        return;
    }
    // Cleared only once an array is certain, so an empty array empties the list while a missing
    // one keeps it. An element that is no object still adds an entry, with id 0.
    MultiPromotionOffers.clear();
    for (const auto& element : *offers) {
        MultiPromotionOffers.push_back(MultiPromotionOfferSaveData::LoadJson(element));
    }
}

MultiPromotionSaveData MultiPromotionSaveData::FromState(const MultiplePromotionFeatureState& state) {
    MultiPromotionSaveData record;
    record.PromotionId = state.pid;
    if (state.o) {
        for (const auto& offer : *state.o) {
            // Filled by position: id, stage count and claimed flag must keep the same order in
            // both structs, here and in ToState.
            record.MultiPromotionOffers.push_back({offer.id, offer.sc, offer.c});
        }
    }
    return record;
}

MultiplePromotionFeatureState MultiPromotionSaveData::ToState() const {
    MultiplePromotionFeatureState state;
    state.pid = PromotionId;
    // The list is created even without offers, so a state loaded with no list is written back with
    // an empty one.
    state.o.emplace();
    for (const auto& offer : MultiPromotionOffers) {
        state.o->push_back({offer.OfferId, offer.CompletedStageCount, offer.IsOfferClaimed});
    }
    return state;
}

std::string MultiplePromotionPayload::ToText() const {
    return std::to_string(PromotionId) + ", " + std::to_string(OfferId);
}

std::optional<MultiplePromotionPayload> MultiplePromotionPayload::Parse(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    // Split at the first comma: "12, 7" gives 12 and 7, while "1,2,3" fails because "2,3" is not a
    // number.
    const auto promotion = ParseInt32(text.substr(0, comma));
    const auto offer = ParseInt32(text.substr(comma + 1));
    if (!promotion || !offer) {
        return std::nullopt;
    }
    return MultiplePromotionPayload{*promotion, *offer};
}

} // namespace Corvella::Tillora
