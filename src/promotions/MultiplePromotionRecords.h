#pragma once

// The multiple promotion's records besides its configuration: the saved state (JSON under the feature's tag in
// the player's feature states), the run-time record of the claimed stages, the older record that the player
// profile kept under "multiPromotionSaveData", and the payload text a store purchase of an offer carries.

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

struct MultiplePromotionFeatureState {
    // One offer of which at least one stage was claimed.
    struct OfferData {
        std::int32_t id = 0;
        // Stages claimed.
        std::int32_t sc = 0;
        // Every stage is claimed.
        bool c = false;
    };
    // The promotion whose stages the record holds; -1 when no stage was ever recorded.
    std::int32_t pid = -1;
    std::optional<std::vector<OfferData>> o;
};
CORVELLA_JSON_FIELDS(MultiplePromotionFeatureState::OfferData, id, sc, c)
CORVELLA_JSON_FIELDS(MultiplePromotionFeatureState, pid, o)

struct MultiPromotionOfferSaveData {
    std::int32_t OfferId = 0;
    std::int32_t CompletedStageCount = 0;
    bool IsOfferClaimed = false;

    // One element of the older record ("offer_id", "stage_count", "is_offer_claimed"); a missing or mistyped
    // number reads 0, a missing or mistyped flag false.
    static MultiPromotionOfferSaveData LoadJson(const Json::JsonValue& node);
    bool operator==(const MultiPromotionOfferSaveData&) const = default;
};

struct MultiPromotionSaveData {
    std::int32_t PromotionId = -1;
    std::vector<MultiPromotionOfferSaveData> MultiPromotionOffers;

    // The first entry of the offer, or null.
    MultiPromotionOfferSaveData* Find(std::int32_t offerId);
    const MultiPromotionOfferSaveData* Find(std::int32_t offerId) const;

    // Reads the older record ("promotion_id", "promotion_offers") over this one: the id only when present and a
    // number, the offers replaced only when "promotion_offers" is an array. Anything else is left as it was.
    void LoadJson(const Json::JsonValue& node);

    static MultiPromotionSaveData FromState(const MultiplePromotionFeatureState& state);
    MultiplePromotionFeatureState ToState() const;
    bool operator==(const MultiPromotionSaveData&) const = default;
};

// The payload of a store purchase of an offer: "<promotion id>, <offer id>". It is text so that a purchase the
// store delivers again after a restart, or after a deferral, still names its offer.
struct MultiplePromotionPayload {
    std::int32_t PromotionId = 0;
    std::int32_t OfferId = 0;

    std::string ToText() const;
    // None for anything but two decimal 32-bit numbers separated by a comma (blanks around them allowed).
    static std::optional<MultiplePromotionPayload> Parse(std::string_view text);
    bool operator==(const MultiplePromotionPayload&) const = default;
};

} // namespace Corvella::Tillora
