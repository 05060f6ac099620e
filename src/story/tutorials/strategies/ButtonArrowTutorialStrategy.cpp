/*
 * Runs a tutorial that points an arrow at one button, in two steps. StartTutorial enters step 0,
 * which asks for the overlay and lifts the button; OnTutorialPopupShowing sets the overlay up; the
 * player's action leads to step 1, which cleans up and ends. The two classes at the end only
 * supply a name and an error text.
 */
#include "story/tutorials/strategies/ButtonArrowTutorialStrategy.h"

namespace Corvella::Story {

ButtonArrowTutorialStrategy::ButtonArrowTutorialStrategy(TutorialNamesEnum name, TutorialButtonTarget button,
                                                         std::string missingSortingError)
    : button_(std::move(button)), missingSortingError_(std::move(missingSortingError)) {
    inGameTutorialName = name;
}

void ButtonArrowTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void ButtonArrowTutorialStrategy::TutorialActionDoneHandler() {
    // Counted from 0, the first action gives step 1. A further one would give 2, for which
    // NextStep does nothing.
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void ButtonArrowTutorialStrategy::OnTutorialPopupShowing() {
    ITutorialOverlay* popup = tutorialPopup_;
    if (!popup) {
        return;
    }
    popup->TurnOnActionBlocker(true);
    // The arrow takes its x from the overlay's marker and only y and z from the button; without a
    // position callback both are 0.
    const Engine::Vector3 button = button_.position ? button_.position() : Engine::Vector3{};
    popup->ShowArrow(popup->RightButtonsPosX().x, button.y, button.z, Direction::Right, 1.0f);
    popup->SetTutorialInfo(false, false, false);
    popup->SetTutorialTextInfo(tutorialsTextList_.empty() ? std::string() : tutorialsTextList_.front(), 0.0f,
                               TutorialTextAnchor::None);
    popup->ShowHand(false, {});
    popup->ShowNextButton(false);
}

void ButtonArrowTutorialStrategy::NextStep(std::int32_t newStep) {
    if (newStep == 0) {
        // A missing shown callback counts as visible; only a callback that answers false ends the
        // tutorial here, before any overlay is requested.
        if (button_.shown && !button_.shown()) {
            Log().LogError("The {Tutorial} tutorial found no button to point at on the screen: it ends",
                           InGameTutorialName());
            EndTutorialImmediateAndDelayed();
            return;
        }
        // The callback may outlive the strategy, so it holds it weakly and does nothing once it is
        // gone.
        std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
        ShowTutorialPopup(
            [weak](ITutorialOverlay*) {
                auto self = std::static_pointer_cast<ButtonArrowTutorialStrategy>(weak.lock());
                if (!self) {
                    return;
                }
                // Without a sorting name only the lift is left out; the tutorial is not ended
                // here.
                if (self->button_.sortingName.empty()) {
                    self->Log().LogError("{Message}", self->missingSortingError_);
                    return;
                }
                self->LiftObject(self->button_.sortingName);
            },
            false);
    } else if (newStep == 1) {
        if (tutorialPopup_) {
            tutorialPopup_->HideArrow();
        }
        HideTutorialPopup();
        // The lifted button gets its sorting back before the tutorial is ended.
        RestoreSorting();
        EndTutorialImmediateAndDelayed();
    }
}

MovesTutorialStrategy::MovesTutorialStrategy(TutorialButtonTarget movesButton)
    : ButtonArrowTutorialStrategy(TutorialNamesEnum::Moves, std::move(movesButton),
                                  "UISortingChangeble not set on moves object") {}

ShuffleTutorialStrategy::ShuffleTutorialStrategy(TutorialButtonTarget shuffleButton)
    : ButtonArrowTutorialStrategy(TutorialNamesEnum::Shuffle, std::move(shuffleButton),
                                  "UISortingChangeble not set on shuffle object") {}

} // namespace Corvella::Story
