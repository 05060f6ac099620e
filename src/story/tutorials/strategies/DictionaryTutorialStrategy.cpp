/*
 * Shows the popup over a revealed word in step 0 and tidies up in step 1. The cells found when the
 * popup callback runs stay in wordSortingChangableList, so step 1 turns off the highlights of the
 * same cells that step 0 turned on. TutorialActionDoneHandler moves from one step to the other by
 * counting tutorialStep_ up.
 */
#include "story/tutorials/strategies/DictionaryTutorialStrategy.h"

namespace Corvella::Story {

DictionaryTutorialStrategy::DictionaryTutorialStrategy(std::shared_ptr<IWordGameTutorialLevel> level)
    : level_(std::move(level)) {
    inGameTutorialName = TutorialNamesEnum::Dictionary;
}

void DictionaryTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void DictionaryTutorialStrategy::TutorialActionDoneHandler() {
    // From step 0 the first action gives 1 and closes the tutorial; a further one gives 2, which
    // NextStep ignores.
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void DictionaryTutorialStrategy::OnTutorialPopupShowing() {
    ITutorialOverlay* popup = tutorialPopup_;
    if (!popup) {
        return;
    }
    popup->ShowHand(false, {});
    popup->SetTutorialInfo(false, false, false);
    popup->TurnOnActionBlocker(true);
    popup->SetTutorialTextInfo(tutorialsTextList_.empty() ? std::string() : tutorialsTextList_.front(),
                               _parrotTextYOffset, TutorialTextAnchor::None);
    popup->HideArrow();
    popup->ShowNextButton(false);
}

void DictionaryTutorialStrategy::NextStep(std::int32_t newStep) {
    if (newStep == 0) {
        std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
        ShowTutorialPopup(
            [weak](ITutorialOverlay* popup) {
                // The callback holds only a weak reference, so a strategy that is gone by the time
                // the popup arrives is left alone.
                auto self = std::static_pointer_cast<DictionaryTutorialStrategy>(weak.lock());
                if (!self) {
                    return;
                }
                // The list has to be filled before the lifting loop and SetHighlights, which both
                // read it.
                self->FindWord();
                if (popup) {
                    popup->HideArrow();
                }
                for (const TutorialLetterTarget& cell : self->wordSortingChangableList) {
                    // A cell without a sorting name is not lifted but stays in the list, so
                    // SetHighlights still reaches it.
                    if (cell.sortingName.empty()) {
                        self->Log().LogError("UISortingChangeble not setted, cannot get it name for tutorial");
                        continue;
                    }
                    self->LiftObject(cell.sortingName);
                }
                self->SetHighlights(true);
            },
            false);
    } else if (newStep == 1) {
        HideTutorialPopup();
        RestoreSorting();
        SetHighlights(false);
        // Shown and read: the player has watched it (a tutorial that could not show stays required).
        if (services_.SetTutorialWatched) {
            services_.SetTutorialWatched(InGameTutorialName(), true);
        }
        EndTutorialImmediateAndDelayed();
    }
}

void DictionaryTutorialStrategy::FindWord() {
    // Clearing first means that a search without a result leaves an empty list, and the lifting
    // and highlighting then do nothing.
    wordSortingChangableList.clear();
    std::optional<std::vector<TutorialLetterTarget>> cells;
    if (level_) {
        cells = level_->RandomRevealedWordCells();
    }
    if (!cells) {
        Log().LogWarning("Words not founded on grid!");
        return;
    }
    wordSortingChangableList = std::move(*cells);
}

void DictionaryTutorialStrategy::SetHighlights(bool isOn) {
    for (const TutorialLetterTarget& cell : wordSortingChangableList) {
        if (cell.setHighlight) {
            cell.setHighlight(isOn);
        }
    }
}

} // namespace Corvella::Story
