/*
 * Shows the island word's tutorial text and lifts that word's cells above the dimming, then undoes
 * both at the first action. Step 0 sets up the view and starts HighLightIslandWord, which
 * reschedules itself until the board has cells. Any other step ends the tutorial, and the run_
 * counter stops a check that is still waiting.
 */
#include "wordgame/tutorials/IslandWordTutorialStrategy.h"

namespace Corvella::Tillora {

IslandWordTutorialStrategy::IslandWordTutorialStrategy(std::shared_ptr<Story::IWordGameLockalTutorialView> view,
                                                       std::shared_ptr<ILevelTutorialScene> scene)
    : tutorialView_(std::move(view)), scene_(std::move(scene)) {
    inGameTutorialName = Story::TutorialNamesEnum::IslandWord;
}

void IslandWordTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void IslandWordTutorialStrategy::TutorialActionDoneHandler() {
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void IslandWordTutorialStrategy::NextStep(std::int32_t newStep) {
    if (newStep == 0) {
        if (tutorialView_) {
            Story::IWordGameLockalTutorialView& view = *tutorialView_;
            view.ShowView();
            view.TurnOnActionBlocker(true);
            view.HideArrow();
            view.SetTutorialInfo(false, false, false);
            // Only the first configured text key is used; without one DefaultText is shown as it
            // is, and with one it serves as the fallback.
            const std::string key = tutorialsTextList_.empty() ? std::string() : tutorialsTextList_.front();
            view.SetTutorialTextInfo(key.empty() ? DefaultText : Localized(key, DefaultText), parrotTextYOffset,
                                     Story::TutorialTextAnchor::None);
            view.TurnOnScreenTriggerButton(true);
            view.PlayTextAppearAnimation();
        }
        waitedChecks_ = 0;
        HighLightIslandWord(++run_);
        return;
    }
    if (tutorialView_) {
        tutorialView_->HideOverlay(true);
    }
    EndTutorial();
    // Moving run_ on makes a waiting check stale, so it cannot lift cells again after the sorting
    // is restored. If the start made it 1, the end makes it 2 and a callback carrying 1 returns at
    // once.
    ++run_;
    RestoreBoardSorting();
}

void IslandWordTutorialStrategy::HighLightIslandWord(std::uint64_t run) {
    if (run != run_ || !scene_) {
        return;
    }
    if (scene_->BoardCells().empty()) {
        // The first look costs no wait, so an empty board is looked at up to 31 times with 30
        // waits between. Without CallAfter there is only that first look.
        if (waitedChecks_ >= GiveUpChecks || !services_.CallAfter) {
            return;
        }
        ++waitedChecks_;
        const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
        services_.CallAfter(CheckSeconds, [weak, run] {
            if (const auto self = std::static_pointer_cast<IslandWordTutorialStrategy>(weak.lock())) {
                self->HighLightIslandWord(run);
            }
        });
        return;
    }
    if (!services_.Sorting || uiSortingData_.empty()) {
        return;
    }
    for (const TutorialTarget& cell : scene_->IslandWordCells()) {
        // A cell without a sorting name has no override to change, so it stays under the dimming.
        if (!cell.SortingName.empty()) {
            services_.Sorting->SetLayer(uiSortingData_.front().sortingLayerName, BoardSorting, cell.SortingName);
        }
    }
}

void IslandWordTutorialStrategy::RestoreBoardSorting() {
    if (services_.Sorting) {
        services_.Sorting->Restore();
    }
}

} // namespace Corvella::Tillora
