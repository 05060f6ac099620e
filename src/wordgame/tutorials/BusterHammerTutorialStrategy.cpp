/*
 * Runs the hammer tutorial in two steps, moving the focus from the booster to the board and then
 * finishing.
 */
#include "wordgame/tutorials/BusterHammerTutorialStrategy.h"

namespace Corvella::Tillora {

BusterHammerTutorialStrategy::BusterHammerTutorialStrategy(BusterTutorialServices services)
    : AIGBusterTutorialStrategy(Story::TutorialNamesEnum::Hammer, SkuId::Hammer, std::move(services)) {}

void BusterHammerTutorialStrategy::NextBoosterStep(std::int32_t newStep) {
    if (newStep == 1) {
        ShowTheBuster(false);
        LiftBoardCells();
        if (busterServices_.Scene) {
            busterServices_.Scene->SetBoardCellsHighlight(true);
        }
        ShowSecondText();
    } else if (newStep == 2) {
        // Step 1 switched the highlight on, so it is switched off here before the tutorial
        // finishes.
        if (busterServices_.Scene) {
            busterServices_.Scene->SetBoardCellsHighlight(false);
        }
        FinishTutorial();
    }
}

} // namespace Corvella::Tillora
