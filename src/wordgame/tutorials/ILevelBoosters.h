#pragma once

// The level's boosters as its tutorials use them: a booster used through its logic object (not free), the
// hint controller's use notice, and the pre-game boosters started in this level that have not ended yet with
// the notice of each one's end. The game implements it over the level's hint controller and pre-game booster
// controller. Main thread only.

#include "player/skus/SkuId.h"

#include "framework/core/Event.h"

#include <cstdint>

namespace Corvella::Tillora {

class ILevelBoosters {
public:
    virtual ~ILevelBoosters() = default;
    // Uses the booster (IsFree false); false when the level has no logic object for it.
    virtual bool UseBooster(SkuId sku) = 0;
    // A booster was used: its SKU, and whether the use unlocks the boosters again.
    virtual Event<SkuId, bool>& HintUsed() = 0;
    // Pre-game boosters started at this level's start that have not ended (a level continued from a save
    // starts none).
    virtual std::int32_t ActivePregameBoostersCount() const = 0;
    virtual Event<SkuId>& PregameBoosterUsed() = 0;
};

} // namespace Corvella::Tillora
