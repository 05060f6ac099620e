/*
 * Drives the re-choice tutorial as a step machine over the popup and the farm. Each finished
 * action raises tutorialStep_, and NextStep sets the text, blocker, next button and arrow for that
 * number. Camera gestures go off in step 0 and come back in SetCompleted, while forced re-choice
 * is on only between steps 4 and 5.
 */
#include "story/tutorials/strategies/RechoiceTutorialStrategy.h"

namespace Corvella::Story {

namespace {

constexpr float TextBoxY = -890.0f;
constexpr float RechoiceTextBoxY = -550.0f;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty pattern matches at every position, so the loop below would never finish.
    if (what.empty()) {
        return;
    }
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "ba" into "baa" and continues at 3.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

RechoiceTutorialStrategy::RechoiceTutorialStrategy(std::shared_ptr<IRechoiceTutorialFarm> farm)
    : farm_(std::move(farm)) {
    inGameTutorialName = TutorialNamesEnum::Rechoices;
}

void RechoiceTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void RechoiceTutorialStrategy::TutorialActionDoneHandler() {
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

std::string RechoiceTutorialStrategy::Text(std::size_t index) const {
    // An index past the end of the list gives an empty text instead of an out-of-range read.
    std::string text = index < tutorialsTextList_.size() ? tutorialsTextList_[index] : std::string();
    ReplaceAll(text, userNameToReplace, farm_ ? farm_->UserName() : std::string());
    return text;
}

void RechoiceTutorialStrategy::ShowText(std::size_t index, float boxY) {
    if (tutorialPopup_) {
        tutorialPopup_->SetTutorialTextInfo(Text(index), boxY, TutorialTextAnchor::None);
    }
}

void RechoiceTutorialStrategy::OnTutorialPopupShowing() {
    ITutorialOverlay* popup = tutorialPopup_;
    if (!popup) {
        return;
    }
    popup->TurnOnActionBlocker(true);
    popup->HideArrow();
    popup->SetTutorialTextInfo(Text(0), TextBoxY, TutorialTextAnchor::None);
    popup->ShowNextButton(true);
    popup->ShowHand(false, {});
    if (farm_ && !taskName.empty()) {
        std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
        farm_->RollCameraToSpot(taskName, [weak] {
            // The roll can finish after the strategy or its popup is gone, so both are looked up
            // again here.
            auto self = std::static_pointer_cast<RechoiceTutorialStrategy>(weak.lock());
            if (self && self->tutorialPopup_) {
                self->tutorialPopup_->ShowNextButton(true);
            }
        });
    }
}

void RechoiceTutorialStrategy::NextStep(std::int32_t newStep) {
    ITutorialOverlay* popup = tutorialPopup_;
    switch (newStep) {
    case 0:
        ShowTutorialPopup(nullptr, false);
        if (farm_) {
            farm_->SetCameraGestures(false);
        }
        return;
    case 1:
    case 2:
    case 3:
        ShowText(static_cast<std::size_t>(newStep), TextBoxY);
        return;
    // The player has to act on the farm now: the action blocker and the next button go, and the
    // tutorial waits for the next action notice.
    case 4:
        ShowText(4, TextBoxY);
        if (popup) {
            popup->SetTutorialInfo(false, true, false);
            popup->ShowNextButton(false);
            popup->TurnOnActionBlocker(false);
            popup->ShowArrow(0.0f, 0.0f, 0.0f, Direction::Down, 3.0f);
        }
        if (farm_) {
            farm_->SetForceEnableRechoice(true);
        }
        return;
    // The arrow and the forced re-choice of step 4 are taken back here; the blocker stays off and
    // the next button stays hidden, so an action notice from elsewhere must lead on to step 6.
    case 5:
        if (popup) {
            popup->HideArrow();
            popup->ChangeTextBlockStatus(true);
        }
        ShowText(5, RechoiceTextBoxY);
        if (popup) {
            popup->TurnOnActionBlocker(false);
            popup->ShowNextButton(false);
        }
        if (farm_) {
            farm_->SetForceEnableRechoice(false);
        }
        return;
    case 6:
        if (popup) {
            popup->SetTutorialInfo(false, false, false);
            popup->ShowNextButton(true);
            popup->TurnOnActionBlocker(true);
        }
        ShowText(6, TextBoxY);
        return;
    case 7:
        ShowText(7, TextBoxY);
        return;
    case 8:
        if (popup) {
            popup->TurnOnActionBlocker(false);
            popup->ShowNextButton(false);
            popup->ChangeTextBlockStatus(false);
        }
        if (farm_) {
            // If this notifies the tutorial again, tutorialStep_ goes from 8 to 9, and NextStep(9)
            // falls through to the default case without effect.
            farm_->CompleteRechoice();
            farm_->SetForceEnableRechoice(false);
        }
        SetCompleted();
        return;
    default:
        return;
    }
}

void RechoiceTutorialStrategy::SetCompleted() {
    HideTutorialPopup();
    if (farm_) {
        // Gives back the gestures that step 0 switched off; without this the camera would stay
        // locked after the tutorial.
        farm_->SetCameraGestures(true);
    }
    EndTutorial();
}

} // namespace Corvella::Story
