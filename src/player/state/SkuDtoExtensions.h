#pragma once

// Small operations over the player's inventory that screens and the profile share: whether the player holds
// enough of a SKU for an action (boosters and hints ask before they are used), the name-keyed form in which
// the profile saves the inventory (its "inventory" member) and its reading back, and a random default hint
// reward for views that must show some reward when none was configured.
//
// Saved form: one member per SKU the inventory holds, named as the SKU ("Coins", "Hammer"; a value without a
// name in decimal), its 64-bit amount as the value, in ascending SKU id order.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/core/Random.h"
#include "framework/json/JsonText.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class PlayerInventory;

struct SkuDtoExtensions {
    // Coins 20, Bomb 1, Hammer 1, Fireworks 1, in this order.
    static const std::vector<SkuItem>& DefaultHints();

    // The balance of the SKU is at least the amount; an infinite balance is always enough.
    static bool HasSkuForAction(const PlayerInventory& inventory, SkuId sku, std::int64_t amount);
    static bool HasSkuForAction(const PlayerInventory& inventory, SkuItem skuItem);

    // The saved form of the inventory's items.
    static Json::JsonValue Save(const PlayerInventory& inventory);
    // Reads the saved form into the bundle: for every SKU below Max, a member named as it sets its amount
    // (replacing an earlier one). Other members, and members whose value is not a 64-bit integer (a damaged
    // save), are passed over; SKUs without a member keep their amounts. A value that is not an object reads
    // as no members.
    static void Load(SkuBundle& bundle, const Json::JsonValue& json);

    // One of DefaultHints, chosen uniformly.
    static SkuItem GetRandomDefaultHint(IRandom& random);
    // A default hint of another SKU than exceptSku (any of them when exceptSku is None or Max, or when every
    // hint has that SKU); uniform over the ones allowed.
    static SkuItem GetRandomSkuExcept(IRandom& random, SkuId exceptSku);
    // Replaces an item whose SKU is None or Max by GetRandomSkuExcept(exceptSku); leaves any other as it is.
    static void SetRandomDefaultHint(SkuItem& setTo, SkuId exceptSku, IRandom& random);
};

} // namespace Corvella::Tillora
