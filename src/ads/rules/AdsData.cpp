/*
 * Turns a configured trigger moment into the rewarded and interstitial placement names that an ads
 * window keeps. The constructor looks both up once through PlacementsOf and copies them into its
 * own strings.
 */
#include "ads/rules/AdsData.h"

#include <array>

namespace Corvella::Tillora {

namespace {

// Indexed by the number of the AdsTriggerTypes value, so the rows must keep the order of that
// enum; the blank rows hold the places of moments without names.
constexpr std::array<AdsTriggerPlacements, 17> TriggerPlacementTable{{
    {"DailyBonus", "DailyBonusClose"},
    {"HourlyBonus", "HourlyBonus"},
    {"StoreClose", "StoreClose"},
    {"PersonalOffer", "PersonalOfferClose"},
    {"ThreePartedPromotion", "ThreePartedPromotionClose"},
    {"WelcomeBackGift", "WelcomeBackGiftClose"},
    {"PiggyBank", "PiggyBankClose"},
    {"OutOfBoosters", "OutOfBoostersClose"},
    {"", ""}, // RevealLevel
    {"DailyWordClose", "DailyWordClose"},
    {"", ""}, // DailyWordTimer
    {"PreLevelStarted", "PreLevelStarted"},
    {"TaskCompleted", "TaskCompleted"},
    {"LevelCompleted", "LevelCompleted"},
    {"GameUnpaused", "GameUnpaused"},
    {"LevelQuit", "LevelQuit"},
    {"LevelRetry", "LevelRetry"},
}};

} // namespace

AdsTriggerPlacements PlacementsOf(AdsTriggerTypes type) noexcept {
    // Signed and 64-bit, so a negative or too large value from the configuration meets the range
    // test below.
    const auto index = static_cast<std::int64_t>(type);
    if (index < 0 || index >= static_cast<std::int64_t>(TriggerPlacementTable.size())) {
        return {};
    }
    return TriggerPlacementTable[static_cast<std::size_t>(index)];
}

AdsData::AdsData(const AdsDto& record) : type_(record.at), frequency_(record.fr), segment_(record.s) {
    const AdsTriggerPlacements names = PlacementsOf(record.tp);
    rewardedPlacement_ = std::string(names.RewardedVideo);
    interstitialPlacement_ = std::string(names.Interstitial);
}

} // namespace Corvella::Tillora
