/*
 * Checks balances, converts an inventory to and from JSON, and draws random hint rewards. Save and
 * Load agree only through ToString, which names the members on both sides, so changing a SKU's
 * name cuts off amounts saved under the old one. The random methods build on each other and all
 * draw from DefaultHints.
 */
#include "player/state/SkuDtoExtensions.h"

#include "player/state/PlayerInventory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::uint16_t Id(SkuId sku) noexcept {
    return static_cast<std::uint16_t>(sku);
}

bool IsNoSku(SkuId sku) noexcept {
    return sku == SkuId::None || sku == SkuId::Max;
}

} // namespace

const std::vector<SkuItem>& SkuDtoExtensions::DefaultHints() {
    static const std::vector<SkuItem> hints{
        SkuItem(Id(SkuId::Coins), 20),
        SkuItem(Id(SkuId::Bomb), 1),
        SkuItem(Id(SkuId::Hammer), 1),
        SkuItem(Id(SkuId::Fireworks), 1),
    };
    return hints;
}

bool SkuDtoExtensions::HasSkuForAction(const PlayerInventory& inventory, SkuId sku, std::int64_t amount) {
    const std::int64_t balance = inventory.GetSkuAmount(sku);
    return balance == SkuItem::InfiniteAmount || balance >= amount;
}

bool SkuDtoExtensions::HasSkuForAction(const PlayerInventory& inventory, SkuItem skuItem) {
    return HasSkuForAction(inventory, static_cast<SkuId>(skuItem.Sku), skuItem.Amount);
}

Json::JsonValue SkuDtoExtensions::Save(const PlayerInventory& inventory) {
    std::vector<SkuItem> items = inventory.SkuItems();
    // Sorting is stable, so if a SKU occurred twice its last entry in inventory order would still
    // be the one that stays in the object.
    std::stable_sort(items.begin(), items.end(), [](const SkuItem& a, const SkuItem& b) { return a.Sku < b.Sku; });
    Json::JsonValue saved = Json::JsonValue::object();
    for (const SkuItem& item : items) {
        saved[ToString(static_cast<SkuId>(item.Sku))] = item.Amount;
    }
    return saved;
}

void SkuDtoExtensions::Load(SkuBundle& bundle, const Json::JsonValue& json) {
    if (!json.is_object()) {
        return;
    }
    for (std::uint16_t sku = 0; sku < Id(SkuId::Max); ++sku) {
        const auto member = json.find(ToString(static_cast<SkuId>(sku)));
        if (member == json.end()) {
            continue;
        }
        // The JSON library reports unsigned numbers as integers too, hence the double test. Its
        // parser stores 20 as unsigned and -1 as signed, so ordinary amounts take the second
        // branch, where values above the signed 64-bit maximum are skipped instead of wrapping
        // negative.
        if (member->is_number_integer() && !member->is_number_unsigned()) {
            bundle.SetSkuAmount(sku, member->get<std::int64_t>());
        } else if (member->is_number_unsigned() &&
                   member->get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            bundle.SetSkuAmount(sku, static_cast<std::int64_t>(member->get<std::uint64_t>()));
        }
    }
}

SkuItem SkuDtoExtensions::GetRandomDefaultHint(IRandom& random) {
    const auto& hints = DefaultHints();
    return hints[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(hints.size())))];
}

// With Coins excluded, each other hint has 1/4 from the first draw plus 1/4 times 1/3 from the
// second, together 1/3. The random source is therefore used once or twice, which matters to seeded
// sequences.
SkuItem SkuDtoExtensions::GetRandomSkuExcept(IRandom& random, SkuId exceptSku) {
    const SkuItem drawn = GetRandomDefaultHint(random);
    if (IsNoSku(exceptSku) || drawn.Sku != Id(exceptSku)) {
        return drawn;
    }
    // Drawing again until the SKU differs gives each other hint the same chance; drawing once among them
    // does too, and cannot go on for ever with a poor random source.
    std::vector<SkuItem> others;
    for (const SkuItem& hint : DefaultHints()) {
        if (hint.Sku != Id(exceptSku)) {
            others.push_back(hint);
        }
    }
    if (others.empty()) {
        return drawn;
    }
    return others[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(others.size())))];
}

void SkuDtoExtensions::SetRandomDefaultHint(SkuItem& setTo, SkuId exceptSku, IRandom& random) {
    if (IsNoSku(static_cast<SkuId>(setTo.Sku))) {
        // The amount is replaced along with the SKU.
        setTo = GetRandomSkuExcept(random, exceptSku);
    }
}

} // namespace Corvella::Tillora
