#pragma once

// The SKU balances inside the player's transfer record: pairs of SKU id (its low 16 bits) and the amount as
// the inventory keeps it (timer SKUs: the expiry in whole seconds since 0001-01-01 UTC). The writer always
// writes pairs; a reader ignores a last value without its partner.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct PlayerInventoryDto {
    std::optional<std::vector<std::int64_t>> skus;
};
CORVELLA_JSON_FIELDS(PlayerInventoryDto, skus)

} // namespace Corvella::Tillora
