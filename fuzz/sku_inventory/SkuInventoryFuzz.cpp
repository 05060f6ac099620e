// The inventory member of the profile's save ({"Coins": 120, "Hammer": 3, ...}) read into a bundle that
// already holds some SKUs, as the profile reads it. Reading never fails, whatever the value; SKUs the value
// does not name keep their amounts; reading the same value again changes nothing. What the reading gave is
// then put into a player's inventory, whose saved form reads back as the inventory holds it.

#include "FuzzSupport.h"

#include "tests/player/state/PlayerTestSupport.h"

#include "player/state/SkuDtoExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

constexpr std::uint16_t Sku(SkuId sku) {
    return static_cast<std::uint16_t>(sku);
}

SkuBundle Filled() {
    SkuBundle bundle;
    bundle.SetSkuAmount(Sku(SkuId::Coins), 7);
    bundle.SetSkuAmount(Sku(SkuId::Bomb), 2);
    bundle.SetSkuAmount(Sku(SkuId::Hammer), -1);
    return bundle;
}

std::map<std::uint16_t, std::int64_t> Amounts(const SkuBundle& bundle) {
    std::map<std::uint16_t, std::int64_t> amounts;
    for (std::uint16_t sku = 0; sku < Sku(SkuId::Max); ++sku) {
        if (bundle.Contains(sku)) {
            amounts[sku] = bundle.GetSkuAmount(sku);
        }
    }
    return amounts;
}

void CheckRead(const Json::JsonValue& value) {
    const SkuBundle before = Filled();
    SkuBundle once = Filled();
    SkuDtoExtensions::Load(once, value);
    for (std::uint16_t sku = 0; sku < Sku(SkuId::Max); ++sku) {
        const bool named = value.is_object() && value.contains(ToString(static_cast<SkuId>(sku)));
        if (!named) {
            Fuzz::Check(once.GetSkuAmount(sku) == before.GetSkuAmount(sku) &&
                            once.Contains(sku) == before.Contains(sku),
                        "a SKU the saved form does not name changed");
        }
    }
    SkuBundle twice = once;
    SkuDtoExtensions::Load(twice, value);
    Fuzz::Check(Amounts(twice) == Amounts(once), "reading the same saved form twice changed the inventory");
}

void CheckSaved(const Json::JsonValue& value) {
    static const auto clock = std::make_shared<ManualClock>(Testing::TestNow());
    const auto player = Testing::MakeTestPlayer(clock);
    SkuBundle read;
    SkuDtoExtensions::Load(read, value);
    for (const auto& [sku, amount] : Amounts(read)) {
        try {
            Testing::SetBalance(*player, static_cast<SkuId>(sku), amount);
        } catch (const Exception& error) {
            Fuzz::Refused(error);
        }
    }
    const std::vector<SkuItem> held = player->Inventory().SkuItems();
    std::map<std::uint16_t, int> entries;
    for (const SkuItem& item : held) {
        ++entries[item.Sku];
    }
    SkuBundle again;
    SkuDtoExtensions::Load(again, SkuDtoExtensions::Save(player->Inventory()));
    for (const SkuItem& item : held) {
        if (entries[item.Sku] == 1 && item.Sku < Sku(SkuId::Max)) {
            Fuzz::Check(again.GetSkuAmount(item.Sku) == item.Amount, "the saved inventory reads back otherwise");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json::JsonValue value;
    try {
        value = Json::JsonText::Parse(Fuzz::AsText(data, size));
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Testing::AppCatalog();
    CheckRead(value);
    CheckSaved(value);
    return 0;
}
