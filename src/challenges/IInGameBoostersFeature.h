#pragma once

// The in-game boosters campaign as the level screen and its boosters see it: which in-level boosters are
// unlocked at a level (the first unlock grants the booster's first-reveal amount), the campaign entry of an
// unlocked booster and whether the player can buy one use of it on the spot with coins.

#include "features/config/schema/InGameBoosterType.h"
#include "player/skus/SkuId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

// One booster of the campaign.
class InGameBooster {
public:
    InGameBooster() = default;
    InGameBooster(InGameBoosterType boosterType, std::int32_t minLevel, std::int32_t maxLevel,
                  std::int32_t firstRevealAmount, std::int32_t buyPrice, bool isTutorialRequired)
        : boosterType_(boosterType), minLevel_(minLevel), maxLevel_(maxLevel), firstRevealAmount_(firstRevealAmount),
          buyPrice_(buyPrice), isTutorialRequired_(isTutorialRequired) {}

    InGameBoosterType BoosterType() const noexcept { return boosterType_; }
    std::int32_t MinLevel() const noexcept { return minLevel_; }
    std::int32_t MaxLevel() const noexcept { return maxLevel_; }
    std::int32_t FirstRevealAmount() const noexcept { return firstRevealAmount_; }
    // Coins for one use bought on the spot; 0: not sold.
    std::int32_t InstantBuyPrice() const noexcept { return buyPrice_; }
    bool IsInstantBuyBooster() const noexcept { return buyPrice_ > 0; }
    bool IsTutorialRequired() const noexcept { return isTutorialRequired_; }
    // The level range holds the level (both ends included).
    bool HoldsLevel(std::int32_t level) const noexcept { return level >= minLevel_ && level <= maxLevel_; }

private:
    InGameBoosterType boosterType_ = InGameBoosterType::Hammer;
    std::int32_t minLevel_ = 0;
    std::int32_t maxLevel_ = 0;
    std::int32_t firstRevealAmount_ = 0;
    std::int32_t buyPrice_ = 0;
    bool isTutorialRequired_ = false;
};

struct InGameBoostersCampaign {
    // In campaign order.
    std::vector<InGameBooster> boosters;
};

struct InGameBoosterTypes {
    // The campaign type of an in-level booster SKU (hammer, fireworks, magic wand, in-game pecker, bomb); false
    // for any other SKU.
    static bool TryFromSku(SkuId sku, InGameBoosterType& type);
};

class IInGameBoostersFeature {
public:
    virtual ~IInGameBoostersFeature() = default;
    // The running campaign; false without one.
    virtual bool TryGetCampaign(std::shared_ptr<const InGameBoostersCampaign>& campaign) const = 0;
    // The booster is unlocked at this level (see the implementation for the rule); the first unlock records
    // it and grants its first-reveal amount.
    virtual bool TryActivateBooster(SkuId sku, std::int32_t currentLevel) = 0;
    // The campaign entry of an unlocked booster.
    virtual bool TryGetActiveBooster(SkuId sku, InGameBooster& booster) const = 0;
    // The unlocked booster is sold on the spot and the player's coins reach its price (nothing is charged).
    virtual bool TryInstantBuyBooster(SkuId sku) const = 0;
};

} // namespace Corvella::Tillora
