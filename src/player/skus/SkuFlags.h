#pragma once

// What kind of quantity a SKU holds. Only Countable, Timer, Unique, Booster, PreGameBooster and BundleOnly
// change behaviour; the others travel as data.

#include "framework/core/FlagOperators.h"

#include <cstdint>

namespace Corvella::Tillora {

enum class SkuFlags : std::uint16_t {
    None = 0,
    // The amount is a count.
    Countable = 1,
    // The amount is a duration in minutes.
    Timer = 2,
    // Every entry is a distinct value: a bundle keeps one entry per distinct amount instead of adding them.
    Unique = 4,
    HasPayload = 8,
    Currency = 256,
    Booster = 512,
    PreGameBooster = 1024,
    Bonus = 2048,
    // Travels only inside bundles: never serialized on its own, and the inventory keeps no balance of it.
    BundleOnly = 4096,
    Special = 8192,
};
CORVELLA_FLAG_OPERATORS(SkuFlags)

} // namespace Corvella::Tillora
