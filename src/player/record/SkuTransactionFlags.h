#pragma once

// What kind of transaction an inventory change belongs to. The inventory only carries the flags into its
// events; its behaviour is the same for all of them.

#include "framework/core/FlagOperators.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class SkuTransactionFlags : std::int32_t {
    None = 0,
    // Pays out a purchase.
    Purchase = 1,
    // Pays out a rewarded video.
    Rv = 2,
    // Comes from a cheat or test panel.
    Cheat = 16,
    Silent = 32,
};
CORVELLA_FLAG_OPERATORS(SkuTransactionFlags)

} // namespace Corvella::Tillora
