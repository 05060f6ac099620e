/*
 * Compiles the JSON mapping for the bonus word, booster, brilliance point and bubble gift records,
 * and converts congratulation types to names and back. Both conversions read one table, so a name
 * survives the round trip.
 */
#include "features/config/schema/InLevelConfigs.h"

#include "framework/json/JsonCodec.h"

#include <array>

// The JSON mapping of the records of InLevelConfigs.h, compiled once for every reader and writer of them: the first
// records here, the others in InLevelConfigsRewards.cpp and InLevelConfigsEvents.cpp (side by side, each a third of the
// work).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordProgressBar);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BonusWordsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BoostersPurchasingConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoosterDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoostersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InGameBoostersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PregameBoostersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PregameBoostersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BrilliancePointsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BrilliancePointsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BubbleGiftConfig);

namespace Corvella::Tillora {

namespace {

// A name's position is its enum number, for example "Great" at 6, so a new or moved enum value
// needs the same change here. The views point at string literals and stay valid for the whole run.
constexpr std::array<std::string_view, 7> ExcellentWordTypeNames{"None",      "Brilliant",   "Smart", "Skillful",
                                                                 "Excellent", "Outstanding", "Great"};

} // namespace

std::string_view ExcellentWordTypeName(ExcellentWordType type) {
    // A negative value becomes a huge unsigned index, so the single upper bound check catches it
    // too: both -1 and 7 give "None".
    const auto index = static_cast<std::size_t>(type);
    return index < ExcellentWordTypeNames.size() ? ExcellentWordTypeNames[index] : ExcellentWordTypeNames[0];
}

ExcellentWordType ExcellentWordTypeFromName(std::string_view name) {
    // Starts at 1 because "None" gives the same result as an unknown or empty name, the fallback
    // after the loop.
    for (std::size_t index = 1; index < ExcellentWordTypeNames.size(); ++index) {
        if (name == ExcellentWordTypeNames[index]) {
            return static_cast<ExcellentWordType>(index);
        }
    }
    return ExcellentWordType::None;
}

} // namespace Corvella::Tillora
