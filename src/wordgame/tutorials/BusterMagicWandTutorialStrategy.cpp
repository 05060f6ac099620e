/*
 * Runs the magic wand tutorial in two steps: the first replaces the shown booster with the second
 * text, leaving the board cells alone, and the second finishes.
 */
#include "wordgame/tutorials/BusterMagicWandTutorialStrategy.h"

namespace Corvella::Tillora {

BusterMagicWandTutorialStrategy::BusterMagicWandTutorialStrategy(BusterTutorialServices services)
    : AIGBusterTutorialStrategy(Story::TutorialNamesEnum::MagicWand, SkuId::MagicWand, std::move(services)) {}

void BusterMagicWandTutorialStrategy::NextBoosterStep(std::int32_t newStep) {
    if (newStep == 1) {
        ShowTheBuster(false);
        ShowSecondText();
    } else if (newStep == 2) {
        FinishTutorial();
    }
}

} // namespace Corvella::Tillora
