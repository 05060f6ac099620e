/*
 * Runs a two-step tutorial around one unrevealed word: step 0 sets everything up and step 1 takes
 * it down, with TutorialActionDoneHandler moving from one to the other. Step 0 first fills the
 * word, its tile indices and the tile targets, because the text, the hand path and the letter
 * lifts read them afterwards. The hand and the board lift come later through CallAfter, and
 * HideTutorial cancels them by raising their counters before it restores the sorting. An exception
 * thrown in either step goes to KillTutorialOnException instead of the caller.
 */
#include "wordgame/tutorials/SagaWordTutorialStrategy.h"

#include "wordgame/tutorials/DelayedTutorialEnd.h"
#include "wordgame/tutorials/WheelWordPath.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

SagaWordTutorialStrategy::SagaWordTutorialStrategy(std::shared_ptr<Story::IWordGameLockalTutorialView> view,
                                                   std::shared_ptr<ILevelTutorialScene> scene,
                                                   std::shared_ptr<IMessenger> messenger)
    : tutorialPopupLocal_(std::move(view)), scene_(std::move(scene)), messenger_(std::move(messenger)) {
    inGameTutorialName = Story::TutorialNamesEnum::SagaFirstWord;
}

SagaWordTutorialStrategy::~SagaWordTutorialStrategy() {
    ++showHandTween_;
    ++delayedBoardSortingTween_;
    // The messenger is shared and can outlive this object, so the registration made in
    // StartTutorial is dropped here.
    Unregister();
}

void SagaWordTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    if (!isTutorialCompleted_) {
        NextStep(0);
    }
    if (messenger_) {
        // A repeated start drops the earlier registration first, so this object is not registered
        // twice.
        Unregister();
        MessengerExtensions::Register<SelectedLettersMessage>(*messenger_, *this);
    }
}

void SagaWordTutorialStrategy::TutorialActionDoneHandler() {
    // StartTutorial calls NextStep(0) without touching tutorialStep_. Counting from 0, the first
    // finished action gives 1 and hides the tutorial; a further one gives 2, which matches no
    // branch and is only logged.
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void SagaWordTutorialStrategy::NextStep(std::int32_t newStep) {
    Log().LogInformation("{0} going to step {1}", StrategyTypeName(), newStep);
    try {
        if (newStep == 0) {
            // Has to come first: without a scheduler ShowHand runs inside this step, and it needs
            // the tile path at once.
            FindWordOnWheel();
            if (tutorialPopupLocal_) {
                tutorialPopupLocal_->ShowView();
            }
            ShowHandWithDelay(startDelay);
            if (tutorialPopupLocal_) {
                tutorialPopupLocal_->SetTutorialTextInfo(Localized(TextKey, DefaultText) + " <color=#ED00E9>" +
                                                             wordToIntroduce_ + "</color>",
                                                         0.0f, Story::TutorialTextAnchor::None);
                tutorialPopupLocal_->BlockBoard(true);
                tutorialPopupLocal_->PlayTextAppearAnimation();
            }
            SetBoardOnTopWithDelay(BoardLiftDelay);
            LiftWheelLetters();
        } else if (newStep == 1) {
            HideTutorial();
        }
    } catch (...) {
        Log().LogError(std::current_exception(), "{0} failed at step {1}", StrategyTypeName(), newStep);
        KillTutorialOnException();
    }
}

void SagaWordTutorialStrategy::FindWordOnWheel() {
    // Clearing before the lookup means a failed one leaves no word or path of an earlier run: the
    // hand then gets an empty path and no wheel letter is lifted.
    wordSortingChangableList_.clear();
    wordToIntroduce_.clear();
    wheelTiles_.clear();
    std::vector<std::string> letters;
    if (!scene_ || !scene_->TryGetRandomUnrevealedWord(wordToIntroduce_, letters)) {
        return;
    }
    wheelTiles_ = scene_->WheelTiles();
    // The path holds indices into the tile texts but is used on wheelTiles_, so both scene calls
    // must list the same tiles in the same order.
    WheelWordPath::FindWordOnWheel(letters, scene_->WheelTileTexts(), wordSortingChangableList_, pathScratch_);
}

void SagaWordTutorialStrategy::ShowHandWithDelay(float delay) {
    if (!tutorialPopupLocal_) {
        return;
    }
    Story::IWordGameLockalTutorialView& view = *tutorialPopupLocal_;
    view.TurnOnActionBlocker(true);
    view.HideArrow();
    view.SetTutorialInfo(true, false, false);
    view.ShowHand(false, {});
    // Suppose this makes the counter 1. HideTutorial raises it to 2, so when the delay runs out
    // the callback compares 2 with 1 and leaves the hand alone.
    const std::uint64_t tween = ++showHandTween_;
    view.TurnOnScreenTriggerButton(false);
    if (!services_.CallAfter) {
        ShowHand();
        return;
    }
    // The callback holds a weak reference, so a pending delay does not keep the strategy alive.
    // Casting an empty pointer gives an empty pointer, which the test on self then catches.
    const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    services_.CallAfter(delay, [weak, tween] {
        const auto self = std::static_pointer_cast<SagaWordTutorialStrategy>(weak.lock());
        if (self && self->showHandTween_ == tween) {
            self->ShowHand();
        }
    });
}

void SagaWordTutorialStrategy::ShowHand() {
    if (!tutorialPopupLocal_) {
        return;
    }
    std::vector<Engine::Vector3> path;
    path.reserve(wordSortingChangableList_.size());
    for (const std::size_t tile : wordSortingChangableList_) {
        // Indices follow the letters of the word, not the wheel: a list of 2, 0, 1 sends the hand
        // from tile 2 to tile 0 to tile 1. An index past the end is left out.
        if (tile < wheelTiles_.size()) {
            path.push_back(wheelTiles_[tile].Position);
        }
    }
    tutorialPopupLocal_->ShowHand(true, path);
}

void SagaWordTutorialStrategy::SetBoardOnTopWithDelay(float delay) {
    const std::uint64_t tween = ++delayedBoardSortingTween_;
    if (!services_.CallAfter) {
        SetBoardSortingOnTop();
        return;
    }
    const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    services_.CallAfter(delay, [weak, tween] {
        const auto self = std::static_pointer_cast<SagaWordTutorialStrategy>(weak.lock());
        if (self && self->delayedBoardSortingTween_ == tween) {
            self->SetBoardSortingOnTop();
        }
    });
}

std::string SagaWordTutorialStrategy::LiftLayer() const {
    // The first sorting entry names the layer for the board and the wheel letters alike.
    return uiSortingData_.empty() ? std::string() : uiSortingData_.front().sortingLayerName;
}

void SagaWordTutorialStrategy::SetBoardSortingOnTop() {
    // This can run from a delayed call, so the active flag is checked again: cells lifted after
    // RestoreSorting would stay above the rest of the screen.
    if (!scene_ || !services_.Sorting || !isTutorialActive_) {
        return;
    }
    for (const TutorialTarget& cell : scene_->BoardCells()) {
        if (!cell.SortingName.empty()) {
            services_.Sorting->SetLayer(LiftLayer(), BoardSorting, cell.SortingName);
        }
    }
}

void SagaWordTutorialStrategy::LiftWheelLetters() {
    for (const std::size_t tile : wordSortingChangableList_) {
        // An index out of range throws here, and the catch in NextStep then winds the tutorial
        // down.
        const TutorialTarget& target = wheelTiles_.at(tile);
        // A letter without a sorting name is logged and skipped, and the other letters are still
        // lifted.
        if (target.SortingName.empty()) {
            Log().LogError(NoSortingError);
            continue;
        }
        if (services_.Sorting) {
            services_.Sorting->SetLayer(LiftLayer(), WheelSorting, target.SortingName);
        }
    }
}

void SagaWordTutorialStrategy::HideTutorial() {
    ++showHandTween_;
    ++delayedBoardSortingTween_;
    if (tutorialPopupLocal_) {
        tutorialPopupLocal_->ShowHand(false, {});
        tutorialPopupLocal_->HideArrow();
        tutorialPopupLocal_->HideOverlay(false);
    }
    // Both counters are raised by now, so a pending board lift cannot undo this restore.
    RestoreSorting();
    if (tutorialPopupLocal_) {
        tutorialPopupLocal_->BlockBoard(false);
    }
    EndTutorial();
}

void SagaWordTutorialStrategy::HideTutorialPopup() {
    if (tutorialPopupLocal_) {
        tutorialPopupLocal_->HideOverlay(false);
    }
}

void SagaWordTutorialStrategy::EndTutorial() {
    AInGameTutorialStrategy::EndTutorial();
    DelayedTutorialEnd::RaiseEndAgainLater(*this);
    // Makes later starts skip step 0. It is set after the base class has ended, so code run by
    // that ending still reads false from IsTutorialCompleted.
    isTutorialCompleted_ = true;
    Unregister();
}

void SagaWordTutorialStrategy::KillTutorialOnException() {
    ++showHandTween_;
    ++delayedBoardSortingTween_;
    // Winding down calls the view and the sorting again, and these may throw too. The inner catch
    // lets control reach the BlockBoard call below, which would otherwise be skipped and leave the
    // board without touch.
    try {
        if (tutorialPopupLocal_) {
            tutorialPopupLocal_->HideOverlay(false);
        }
        RestoreSorting();
        EndTutorial();
    } catch (...) {
        Log().LogError(std::current_exception(), "{0} could not end", StrategyTypeName());
    }
    if (tutorialPopupLocal_) {
        tutorialPopupLocal_->BlockBoard(false);
    }
}

void SagaWordTutorialStrategy::SetCompleted() {
    // Stops only the reaction to dragged letters; the popup, the lifted pieces and pending delayed
    // calls are left as they are.
    Unregister();
}

void SagaWordTutorialStrategy::Unregister() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

void SagaWordTutorialStrategy::Receive(SelectedLettersMessage& message) {
    if (!tutorialPopupLocal_) {
        return;
    }
    if (message.IsActive()) {
        tutorialPopupLocal_->ChangeTextBlockStatus(false);
    } else {
        tutorialPopupLocal_->ChangeTextBlockStatus(true);
        tutorialPopupLocal_->PlayTextAppearAnimation();
    }
}

} // namespace Corvella::Tillora
