#pragma once

// The application's SKU ids. 40 is not assigned; None and Max (the bound of the ids) are not in the catalog.

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

enum class SkuId : std::uint16_t {
    None = 0,
    Coins = 1,
    Moves = 2,
    Lives = 3,
    RefillLives = 4,
    LivesUnlimited = 5,
    Hammer = 6,
    BombH = 7,
    BombV = 8,
    Hose = 9,
    Fireworks = 10,
    Goose = 11,
    Ant = 12,
    Pecker = 13,
    Shovel = 14,
    RevealLevel = 15,
    DoubleHourlyBonus = 16,
    MagicWand = 17,
    PreGameMagicWand = 18,
    Tile = 19,
    WheelOfFortune = 20,
    Piggy = 21,
    PreGameFireworks = 22,
    PreGameFireworksUnlimited = 23,
    AntUnlimited = 24,
    PeckerUnlimited = 25,
    PreGameMagicWandUnlimited = 26,
    Gae = 27,
    Hats = 28,
    Trail = 29,
    GaeMultiplier = 30,
    ExclusiveItem = 31,
    BramwellPass = 32,
    SeasonalQuest = 33,
    StampCard = 34,
    StampCardFree = 35,
    DesignPoint = 36,
    NoAds = 37,
    DailyWordHammer = 38,
    WeeklyBonusLetter = 39,
    NoInterstitials = 41,
    InGamePecker = 42,
    Bomb = 43,
    DailyChase = 44,
    CollectionMilestoneItem = 45,
    CollectionWildCard = 46,
    Beetle = 47,
    Brilliance = 48,
    Max = 49,
};

// The member name ("Coins"), or the id in decimal for a value without a name.
std::string ToString(SkuId sku);
// The name as a reward line reads it: `ToString` in lower case ("coins", "hammer").
std::string ToLowerCaseString(SkuId sku);
// The member name; empty for a value without a name.
std::string_view GetName(SkuId sku) noexcept;

} // namespace Corvella::Tillora
