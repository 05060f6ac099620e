#pragma once

// How a bubble gift opens before its time has run out: for coins, for a rewarded video or through the store.
// On its own so that the level's record of the gift does not read the whole configuration schema.

#include <cstdint>

namespace Corvella::Tillora {

enum class BubbleGiftOpenType : std::int32_t { SoftCurrency = 0, VideoReward = 1, HardCurrency = 2 };

} // namespace Corvella::Tillora
