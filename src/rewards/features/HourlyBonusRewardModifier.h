#pragma once

// The hourly bonus's reward modifier over the player's inventory: a reward with coins takes one DoubleHourlyBonus
// and gets its coins once more (doubled). A reward without coins takes none.

#include "features/framework/IFeatureRewardModifier.h"
#include "player/record/IPlayerInventory.h"

#include <functional>

namespace Corvella::Tillora {

class HourlyBonusRewardModifier final : public Features::IFeatureRewardModifier {
public:
    // The player's inventory at each call (null: nothing changes).
    explicit HourlyBonusRewardModifier(std::function<IPlayerInventory*()> inventory)
        : inventory_(std::move(inventory)) {}

    // InvalidOperationException for a read-only reward.
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) override;

private:
    std::function<IPlayerInventory*()> inventory_;
};

} // namespace Corvella::Tillora
