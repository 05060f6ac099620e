/*
 * Gives the shared booster strategy the fireworks tutorial's name and SKU, and finishes on step 1;
 * any other step number is ignored.
 */
#include "wordgame/tutorials/BusterFireworksTutorialStrategy.h"

namespace Corvella::Tillora {

BusterFireworksTutorialStrategy::BusterFireworksTutorialStrategy(BusterTutorialServices services)
    : AIGBusterTutorialStrategy(Story::TutorialNamesEnum::Fireworks, SkuId::Fireworks, std::move(services)) {}

void BusterFireworksTutorialStrategy::NextBoosterStep(std::int32_t newStep) {
    if (newStep == 1) {
        FinishTutorial();
    }
}

} // namespace Corvella::Tillora
