#pragma once

#include "wordgame/tutorials/AIGBusterTutorialStrategy.h"

namespace Corvella::Tillora {

// "MagicWand": step 1 shows the second text; step 2 ends it.
class BusterMagicWandTutorialStrategy final : public AIGBusterTutorialStrategy {
public:
    explicit BusterMagicWandTutorialStrategy(BusterTutorialServices services);

protected:
    void NextBoosterStep(std::int32_t newStep) override;
    std::string StrategyTypeName() const override { return "BusterMagicWandTutorialStrategy"; }
};

} // namespace Corvella::Tillora
