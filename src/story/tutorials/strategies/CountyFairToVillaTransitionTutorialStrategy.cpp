/*
 * Runs the whole transition inside StartTutorial: the images are loaded, then SetCompleted ends
 * the tutorial and hides a popup if there is one. EndTutorial releases the images, and the
 * destructor repeats that release for a strategy destroyed while they are loaded.
 */
#include "story/tutorials/strategies/CountyFairToVillaTransitionTutorialStrategy.h"

namespace Corvella::Story {

CountyFairToVillaTransitionTutorialStrategy::CountyFairToVillaTransitionTutorialStrategy(
    std::shared_ptr<ICountyFairTransitionImages> images)
    : images_(std::move(images)) {
    inGameTutorialName = TutorialNamesEnum::CountyFairComplete;
}

CountyFairToVillaTransitionTutorialStrategy::~CountyFairToVillaTransitionTutorialStrategy() {
    ReleaseImages();
}

void CountyFairToVillaTransitionTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    tutorialStep_ = 0;
    if (images_) {
        images_->Load(_bgImagePath, _paperSheetPath);
        loaded_ = true;
    }
    SetCompleted();
}

void CountyFairToVillaTransitionTutorialStrategy::ReleaseImages() {
    // loaded_ pairs each Load with at most one Release, so EndTutorial and the destructor can both
    // come through here.
    if (loaded_ && images_) {
        loaded_ = false;
        images_->Release();
    }
}

void CountyFairToVillaTransitionTutorialStrategy::EndTutorial() {
    AInGameTutorialStrategy::EndTutorial();
    ReleaseImages();
}

void CountyFairToVillaTransitionTutorialStrategy::SetCompleted() {
    EndTutorial();
    if (ITutorialOverlay* popup = tutorialPopup_) {
        popup->TurnOnScreenTriggerButton(false);
        HideTutorialPopup();
    }
}

} // namespace Corvella::Story
