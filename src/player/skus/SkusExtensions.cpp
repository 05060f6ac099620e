/*
 * Holds the application's SKU table and derives from it both the id names and the catalog.
 * CreateCatalog feeds the rows to a builder and can make the result the shared catalog. The flag
 * tests do not read the table: they look the id up in the shared catalog at the time of the call,
 * so their answers depend on that catalog having been set first. The name functions work from a
 * compile-time array and need no catalog.
 */
#include "player/skus/SkusExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace Corvella::Tillora {

namespace {

// One table row. The texts are views of string literals, which lets the whole table be a
// compile-time constant.
struct SkuRow {
    SkuId id;
    std::string_view name;
    SkuFlags flags;
    std::string_view altName; // empty: none
};

// These combinations give the table rows their behaviour. Both pre-game combinations include
// Booster too, so such a SKU passes IsBooster as well as IsPreGameBooster.
constexpr SkuFlags CountableCurrency = SkuFlags::Countable | SkuFlags::Currency;
constexpr SkuFlags CountableBonusBundleOnly = SkuFlags::Countable | SkuFlags::Bonus | SkuFlags::BundleOnly;
constexpr SkuFlags TimerBonusBundleOnly = SkuFlags::Timer | SkuFlags::Bonus | SkuFlags::BundleOnly;
constexpr SkuFlags CountableBooster = SkuFlags::Countable | SkuFlags::Booster;
constexpr SkuFlags CountablePreGame = SkuFlags::Countable | SkuFlags::Booster | SkuFlags::PreGameBooster;
constexpr SkuFlags TimerPreGame = SkuFlags::Timer | SkuFlags::Booster | SkuFlags::PreGameBooster;
constexpr SkuFlags CountableBonus = SkuFlags::Countable | SkuFlags::Bonus;
constexpr SkuFlags TimerBonus = SkuFlags::Timer | SkuFlags::Bonus;
constexpr SkuFlags UniqueBonusBundleOnly = SkuFlags::Unique | SkuFlags::Bonus | SkuFlags::BundleOnly;
constexpr SkuFlags CountableBonusSpecial = SkuFlags::Countable | SkuFlags::Bonus | SkuFlags::Special;

// The application's SKUs: id, name, flags and the alternative name used by older configurations.
constexpr std::array<SkuRow, 47> SkuTable{{
    {SkuId::Coins, "Coins", CountableCurrency, ""},
    {SkuId::Moves, "Moves", CountableBonusBundleOnly, ""},
    {SkuId::Lives, "Lives", CountableBonusBundleOnly, ""},
    {SkuId::RefillLives, "RefillLives", CountableBonusBundleOnly, ""},
    {SkuId::LivesUnlimited, "LivesUnlimited", TimerBonusBundleOnly, "unlimitedLivesMinutes"},
    {SkuId::Hammer, "Hammer", CountableBooster, "boostersHammer"},
    {SkuId::BombH, "BombH", CountableBooster, "boostersDynamiteH"},
    {SkuId::BombV, "BombV", CountableBooster, "boostersDynamiteV"},
    {SkuId::Hose, "Hose", CountableBooster, "boostersHose"},
    {SkuId::Fireworks, "Fireworks", CountableBooster, "boostersFireworks"},
    {SkuId::Goose, "Goose", CountableBooster, "boostersGoose"},
    {SkuId::Ant, "Ant", CountablePreGame, "boostersAnt"},
    {SkuId::Pecker, "Pecker", CountablePreGame, "boostersPecker"},
    {SkuId::Shovel, "Shovel", CountableCurrency, ""},
    {SkuId::RevealLevel, "RevealLevel", CountableBooster, ""},
    {SkuId::DoubleHourlyBonus, "DoubleHourlyBonus", CountableBonus, "doubleHourlyBonusMinutes"},
    {SkuId::MagicWand, "MagicWand", CountableBooster, ""},
    {SkuId::PreGameMagicWand, "PreGameMagicWand", CountablePreGame, ""},
    {SkuId::Tile, "Tile", UniqueBonusBundleOnly, ""},
    {SkuId::WheelOfFortune, "WheelOfFortune", UniqueBonusBundleOnly, ""},
    {SkuId::Piggy, "Piggy", CountableBonus, ""},
    {SkuId::PreGameFireworks, "PreGameFireworks", CountablePreGame, ""},
    {SkuId::PreGameFireworksUnlimited, "PreGameFireworksUnlimited", TimerPreGame, "boostersFireworksUnlimited"},
    {SkuId::AntUnlimited, "AntUnlimited", TimerPreGame, "boostersAntUnlimited"},
    {SkuId::PeckerUnlimited, "PeckerUnlimited", TimerPreGame, "boostersPeckerUnlimited"},
    {SkuId::PreGameMagicWandUnlimited, "PreGameMagicWandUnlimited", TimerPreGame, ""},
    {SkuId::Gae, "Gae", CountableCurrency, ""},
    {SkuId::Hats, "Hats", CountableCurrency, ""},
    {SkuId::Trail, "Trail", CountableCurrency, ""},
    {SkuId::GaeMultiplier, "GaeMultiplier", TimerPreGame, ""},
    {SkuId::ExclusiveItem, "ExclusiveItem", UniqueBonusBundleOnly, ""},
    {SkuId::BramwellPass, "BramwellPass", CountableCurrency, ""},
    {SkuId::SeasonalQuest, "SeasonalQuest", CountableCurrency, ""},
    {SkuId::StampCard, "StampCard", CountableBonusSpecial, ""},
    {SkuId::StampCardFree, "StampCardFree", CountableBonusSpecial, ""},
    {SkuId::DesignPoint, "DesignPoint", CountableCurrency, ""},
    {SkuId::NoAds, "NoAds", TimerBonus, "NoAdsDays"},
    {SkuId::DailyWordHammer, "DailyWordHammer", CountableBooster, ""},
    {SkuId::WeeklyBonusLetter, "WeeklyBonusLetter", UniqueBonusBundleOnly, ""},
    {SkuId::NoInterstitials, "NoInterstitials", TimerBonus, ""},
    {SkuId::InGamePecker, "InGamePecker", CountableBooster, ""},
    {SkuId::Bomb, "Bomb", CountableBooster, ""},
    {SkuId::DailyChase, "DailyChase", SkuFlags::Countable, ""},
    {SkuId::CollectionMilestoneItem, "CollectionMilestoneItem", SkuFlags::Countable, ""},
    {SkuId::CollectionWildCard, "CollectionWildCard", SkuFlags::Countable, ""},
    {SkuId::Beetle, "Beetle", CountablePreGame, ""},
    {SkuId::Brilliance, "Brilliance", CountableBonus, ""},
}};

// Names by id: the table's names plus the two ids outside the catalog.
constexpr std::array<std::string_view, static_cast<std::size_t>(SkuId::Max) + 1> SkuNames = [] {
    // The array is indexed by id and has 50 slots, 0 to 49. An id without a row, such as 40, keeps
    // an empty view, which GetName returns as "no name". A new id must stay below Max to have a
    // slot here without clashing with the "Max" entry.
    std::array<std::string_view, static_cast<std::size_t>(SkuId::Max) + 1> names{};
    names[static_cast<std::size_t>(SkuId::None)] = "None";
    names[static_cast<std::size_t>(SkuId::Max)] = "Max";
    for (const SkuRow& row : SkuTable) {
        names[static_cast<std::size_t>(row.id)] = row.name;
    }
    return names;
}();

// Gives null both when no shared catalog is set and when FindItem finds nothing, so callers need a
// single null test. The pointer does not own the entry.
const SkuCatalogItem* SharedEntry(SkuId sku) {
    const std::shared_ptr<SkuCatalog> catalog = SkuCatalog::Default();
    return catalog ? catalog->FindItem(static_cast<std::uint16_t>(sku)) : nullptr;
}

bool SharedHas(SkuId sku, SkuFlags flags) {
    const SkuCatalogItem* entry = SharedEntry(sku);
    return entry != nullptr && HasFlag(entry->Flags(), flags);
}

} // namespace

std::string_view GetName(SkuId sku) noexcept {
    // An SkuId can be cast from any 16-bit number, so the index is checked first. Id 60 is beyond
    // the array and id 40 hits an empty slot; both come back as an empty view.
    const auto index = static_cast<std::size_t>(sku);
    return index < SkuNames.size() ? SkuNames[index] : std::string_view();
}

// Hammer gives "Hammer", while 40 gives "40", so the result is never empty.
std::string ToString(SkuId sku) {
    const std::string_view name = GetName(sku);
    return name.empty() ? std::to_string(static_cast<std::uint16_t>(sku)) : std::string(name);
}

std::string ToLowerCaseString(SkuId sku) {
    std::string name = ToString(sku);
    // The characters go through unsigned char because std::tolower is undefined for negative
    // values other than EOF. "MagicWand" becomes "magicwand".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Registers the rows in table order. The default mark has to be put on the builder before Build,
// which produces the catalog.
std::shared_ptr<SkuCatalog> SkusExtensions::CreateCatalog(bool makeDefault) {
    SkuCatalogBuilder builder;
    for (const SkuRow& row : SkuTable) {
        // An empty alternative name means there is none, so the row goes through the overload
        // without one instead of registering an empty text as a name.
        if (row.altName.empty()) {
            Add(builder, row.id, row.flags);
        } else {
            Add(builder, row.id, row.flags, std::string(row.altName));
        }
    }
    if (makeDefault) {
        builder.MakeDefault();
    }
    return builder.Build();
}

// The catalog name comes from ToString, which keeps it equal to the name that GetName reports. An
// id without a name would be registered under its decimal number.
SkuCatalogBuilder& SkusExtensions::Add(SkuCatalogBuilder& builder, SkuId sku, SkuFlags flags) {
    return builder.Add(static_cast<std::uint16_t>(sku), ToString(sku), flags);
}

SkuCatalogBuilder& SkusExtensions::Add(SkuCatalogBuilder& builder, SkuId sku, SkuFlags flags, std::string altName) {
    // The builder takes the alternative name before the flags, the reverse of this method's own
    // parameter order.
    return builder.Add(static_cast<std::uint16_t>(sku), ToString(sku), std::move(altName), flags);
}

bool SkusExtensions::IsCountable(SkuId sku) {
    return SharedHas(sku, SkuFlags::Countable);
}
// The flags decide, not the names: DoubleHourlyBonus is registered as Countable, so it is no timer
// although its alternative name mentions minutes.
bool SkusExtensions::IsTimer(SkuId sku) {
    return SharedHas(sku, SkuFlags::Timer);
}
// With the table above this holds for Tile, WheelOfFortune, ExclusiveItem and WeeklyBonusLetter.
bool SkusExtensions::IsUnique(SkuId sku) {
    return SharedHas(sku, SkuFlags::Unique);
}
bool SkusExtensions::IsBooster(SkuId sku) {
    return SharedHas(sku, SkuFlags::Booster);
}
bool SkusExtensions::IsPreGameBooster(SkuId sku) {
    return SharedHas(sku, SkuFlags::PreGameBooster);
}

// Asks the catalog entry itself rather than testing a flag here, so the rule for what is
// serialized stays in one place.
bool SkusExtensions::IsSerializable(SkuId sku) {
    const SkuCatalogItem* entry = SharedEntry(sku);
    return entry != nullptr && entry->IsSerializable();
}

// In the table this matches the TimerPreGame rows, which include GaeMultiplier although its name
// does not end in Unlimited. NoAds is a timer but not a pre-game booster, so it does not match.
bool SkusExtensions::IsPreGameBoosterUnlimited(SkuId sku) {
    return SharedHas(sku, SkuFlags::Timer | SkuFlags::PreGameBooster);
}

} // namespace Corvella::Tillora
