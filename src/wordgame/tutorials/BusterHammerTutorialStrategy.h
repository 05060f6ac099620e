#pragma once

#include "wordgame/tutorials/AIGBusterTutorialStrategy.h"

namespace Corvella::Tillora {

// "Hammer": step 1 (the hammer picked) lifts and highlights the board with the second text; step 2 (a cell hit)
// ends it.
class BusterHammerTutorialStrategy final : public AIGBusterTutorialStrategy {
public:
    explicit BusterHammerTutorialStrategy(BusterTutorialServices services);

protected:
    void NextBoosterStep(std::int32_t newStep) override;
    float FirstStepTextOffset() const override { return parrotTextYOffset; }
    std::string StrategyTypeName() const override { return "BusterHammerTutorialStrategy"; }
};

} // namespace Corvella::Tillora
