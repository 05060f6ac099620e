#pragma once

// The saved states of the rolling puzzle, the rolling shop and the rolling in-app challenge (each under its
// feature's tag in the player's feature store), and the payload texts of their store purchases.
//
// A payload names a campaign and an offer ("7, 3"), or a campaign, a slot and an offer ("4, 2, 9"): decimal ids
// joined by ", ". The reading splits at ",", drops the empty pieces and reads the first `count` pieces as
// integers (blanks around them allowed); anything else names nothing.

#include "features/framework/FeatureRecords.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora::Rolling {

struct RollingPuzzleCampaignState : Features::FeatureCampaignState {
    // Shows counted by the trigger filter, the last show in Unix seconds (0: never), the current offer's id.
    std::int32_t ic = 0;
    std::int64_t ltt = 0;
    std::int32_t fao = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingPuzzleCampaignState, Features::FeatureCampaignState, ic, ltt, fao)

struct RollingPuzzleFeatureState {
    // The active campaign; none without one.
    std::optional<RollingPuzzleCampaignState> c;
    // The campaigns whose popup has been shown at least once.
    std::optional<std::vector<std::int32_t>> cps;
};
CORVELLA_JSON_FIELDS(RollingPuzzleFeatureState, c, cps)

struct RollingShopCampaignState : Features::FeatureCampaignState {
    // Per slot in configuration order, the current offer's id (0: the slot has none).
    std::optional<std::vector<std::int32_t>> cao;
};
CORVELLA_JSON_DERIVED_FIELDS(RollingShopCampaignState, Features::FeatureCampaignState, cao)

struct RollingShopFeatureState {
    std::optional<RollingShopCampaignState> c;
};
CORVELLA_JSON_FIELDS(RollingShopFeatureState, c)

struct RollingInappsChallengeStateDto {
    std::int32_t cid = 0;
    // The progress of each sub-challenge, in order.
    std::optional<std::vector<std::int32_t>> pr;
    // The start message was shown; the closing message (reward or time-up) was shown.
    bool cs = false;
    bool rs = false;
};
CORVELLA_JSON_FIELDS(RollingInappsChallengeStateDto, cid, pr, cs, rs)

struct RollingInappsChallengeFeatureState {
    // One entry per running campaign, in the order they joined.
    std::optional<std::vector<RollingInappsChallengeStateDto>> rics;
};
CORVELLA_JSON_FIELDS(RollingInappsChallengeFeatureState, rics)

struct RollingPayload {
    // "<a>, <b>" or "<a>, <b>, <c>".
    static std::string Format(const std::vector<std::int32_t>& ids);
    // The first `count` non-empty pieces as integers; none when there are fewer or one is not an integer.
    static std::optional<std::vector<std::int32_t>> Parse(std::string_view text, std::size_t count);
};

} // namespace Corvella::Tillora::Rolling

CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingPuzzleCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingPuzzleFeatureState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingShopCampaignState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingShopFeatureState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingInappsChallengeStateDto);
CORVELLA_JSON_EXTERN(Corvella::Tillora::Rolling::RollingInappsChallengeFeatureState);
