#pragma once

#include "framework/core/FlagOperators.h"

#include <cstdint>

namespace Corvella::Store {

// How a purchase reached its consumer. The purchase manager sets only Deferred.
enum class PurchaseFlags : std::int32_t {
    None = 0,
    // Delivered from the purchases whose payment the store deferred (or whose answer an interruption lost).
    Deferred = 1,
    Restored = 2,
};
CORVELLA_FLAG_OPERATORS(PurchaseFlags)

} // namespace Corvella::Store
