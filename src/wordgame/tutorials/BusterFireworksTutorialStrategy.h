/*
 * Narrows the shared booster tutorial to a single step, with NextBoosterStep deciding when it ends
 * and StrategyTypeName giving the class's name as text.
 */
#pragma once

#include "wordgame/tutorials/AIGBusterTutorialStrategy.h"

namespace Corvella::Tillora {

// "Fireworks": step 1 (the booster used) ends it.
class BusterFireworksTutorialStrategy final : public AIGBusterTutorialStrategy {
public:
    explicit BusterFireworksTutorialStrategy(BusterTutorialServices services);

protected:
    void NextBoosterStep(std::int32_t newStep) override;
    std::string StrategyTypeName() const override { return "BusterFireworksTutorialStrategy"; }
};

} // namespace Corvella::Tillora
