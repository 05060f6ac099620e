/*
 * Runs the words tutorial as numbered steps: StartTutorial shows step 0, TutorialActionDoneHandler
 * moves the counter on, and both go through NextStep, which answers an exception in a step by
 * closing the tutorial. FindWordOnWheel picks the word and its wheel letters; that list feeds both
 * the hand's path and the lifting of the letters, so it has to be filled before either. Delayed
 * calls and the letter subscription hold weak references, so they work only while a shared_ptr
 * owns the object. Both ways of ending meet in FinishTutorial, which cancels pending calls and
 * marks the tutorial completed.
 */
#include "story/tutorials/strategies/WordGameIntroTutorialStrategy.h"

#include "framework/globalization/Culture.h"
#include "framework/globalization/Unicode.h"

#include <exception>

namespace Corvella::Story {

namespace {

std::string Lower(const std::string& text) {
    return Globalization::Culture::Invariant()->ToLower(text);
}

} // namespace

WordGameIntroTutorialStrategy::WordGameIntroTutorialStrategy(std::shared_ptr<IWordGameTutorialLevel> level)
    : level_(std::move(level)) {
    inGameTutorialName = TutorialNamesEnum::WordsLevel;
}

WordGameIntroTutorialStrategy::~WordGameIntroTutorialStrategy() = default;

void WordGameIntroTutorialStrategy::StartTutorial() {
    AInGameTutorialStrategy::StartTutorial();
    // After completion a new start shows no step, but it still subscribes to the letter selection
    // below.
    if (!_isTutorialCompleted) {
        NextStep(0);
    }
    // Dropping the former subscription first keeps a repeated start from leaving two handlers on
    // the level.
    selectedLetters_.Dispose();
    if (level_) {
        std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
        selectedLetters_ = level_->SubscribeSelectedLetters([weak](bool isActive) {
            if (auto self = std::static_pointer_cast<WordGameIntroTutorialStrategy>(weak.lock())) {
                self->OnSelectedLetters(isActive);
            }
        });
    }
}

void WordGameIntroTutorialStrategy::TutorialActionDoneHandler() {
    // With the counter at 0, the first finished word runs step 1, the second step 2 and the third
    // step 3.
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void WordGameIntroTutorialStrategy::NextStep(std::int32_t newStep) {
    try {
        RunStep(newStep);
    } catch (const std::exception& error) {
        Log().LogError("The words tutorial failed at step {Step}: {Error}", newStep, std::string(error.what()));
        // A step that failed halfway may already have blocked the board, so the tutorial is closed
        // rather than left standing.
        KillTutorialOnException();
    }
}

void WordGameIntroTutorialStrategy::RunStep(std::int32_t step) {
    switch (step) {
    case 0:
        FindWordOnWheel();
        tutorialPopupLockal = level_ ? level_->TutorialView() : nullptr;
        tutorialPopup_ = tutorialPopupLockal;
        if (tutorialPopupLockal) {
            tutorialPopupLockal->ShowView();
        }
        // This sets an intro text that the first-step text below replaces at once; the hand itself
        // waits for startDelay.
        ShowHandWithDelay(startDelay);
        if (tutorialPopupLockal) {
            tutorialPopupLockal->SetTutorialTextInfo(Localized(FirstStepKey, FirstStepFallback) + " <color=#ED00E9>" +
                                                         _wordToIntroduce + "</color>",
                                                     _infoTopMargin, TutorialTextAnchor::None);
            tutorialPopupLockal->BlockBoard(true);
            tutorialPopupLockal->PlayTextAppearAnimation();
        }
        SetBoardOnTopWithDelay(0.3f);
        ShowActiveWordCells(true);
        return;
    case 1:
        if (level_ && level_->WordsCount() > 2) {
            FindWordOnWheel();
            if (tutorialPopupLockal) {
                tutorialPopupLockal->ShowHand(false, {});
                tutorialPopupLockal->HideArrow();
                tutorialPopupLockal->SetTutorialTextInfo(Localized(ThirdStepKey, ThirdStepFallback), _infoTopMargin,
                                                         TutorialTextAnchor::None);
                tutorialPopupLockal->BlockBoard(false);
            }
            // Moving the number on voids a 0.3 s lift still pending from step 0; the board is
            // lifted right here instead.
            ++_delayedBoarSortingTween;
            SetBoardSortingOnTop();
            ShowActiveWordCells(true);
        } else {
            HideTutorial();
        }
        return;
    case 3:
        HideTutorial();
        return;
    // Step 2 has no case of its own, so the text and the lifting of step 1 stay until step 3
    // closes the tutorial.
    default:
        return;
    }
}

void WordGameIntroTutorialStrategy::FindWordOnWheel() {
    // Cleared before the early returns, so without a level or without words left there are no
    // letters to point at, while _wordToIntroduce keeps its former value.
    wordSortingChangableList.clear();
    if (!level_) {
        return;
    }
    const std::vector<std::string> words = level_->UnrevealedWords();
    if (words.empty()) {
        return;
    }
    _wordToIntroduce = words.front();
    const std::vector<TutorialLetterTarget> wheel = level_->WheelLetters();
    // Each wheel tile serves one letter of the word. For BOOK on a wheel of O, K, B, O the letters
    // take tiles 2, 0, 3 and 1; without these marks both O's would point at tile 0.
    std::vector<bool> taken(wheel.size(), false);
    for (char32_t codePoint : Globalization::Unicode::ToCodePoints(_wordToIntroduce)) {
        const std::string wordLetter = Lower(Globalization::Unicode::ToUtf8(codePoint));
        for (std::size_t i = 0; i < wheel.size(); ++i) {
            // Both sides are lowercased, and the test is whether the word's letter contains the
            // tile's. A letter with no free tile is skipped, so the list can be shorter than the
            // word.
            if (!taken[i] && wordLetter.find(Lower(wheel[i].letter)) != std::string::npos) {
                taken[i] = true;
                wordSortingChangableList.push_back(wheel[i]);
                break;
            }
        }
    }
}

void WordGameIntroTutorialStrategy::ShowHandWithDelay(float delay) {
    if (!tutorialPopupLockal) {
        return;
    }
    tutorialPopupLockal->TurnOnActionBlocker(true);
    tutorialPopupLockal->HideArrow();
    tutorialPopupLockal->SetTutorialInfo(true, false, false);
    const std::string intro = tutorialsTextList_.empty() ? std::string() : tutorialsTextList_.front();
    tutorialPopupLockal->SetTutorialTextInfo(Localized(intro, IntroFallback), _parrotTextYOffset,
                                             TutorialTextAnchor::None);
    tutorialPopupLockal->ShowHand(false, {});
    // The callback compares this number with the current one. If it was requested as 1 and a new
    // request or FinishTutorial has since moved the number to 2, the hand is not shown.
    const std::uint64_t request = ++_showHandTween;
    tutorialPopupLockal->ShowNextButton(false);
    if (!services_.CallAfter) {
        return;
    }
    std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    services_.CallAfter(delay, [weak, request] {
        auto self = std::static_pointer_cast<WordGameIntroTutorialStrategy>(weak.lock());
        if (self && self->_showHandTween == request) {
            self->ShowHand();
        }
    });
}

// Reads the letters when the delay ends, not when it was requested, so the path follows what
// FindWordOnWheel found last.
void WordGameIntroTutorialStrategy::ShowHand() {
    if (!tutorialPopupLockal) {
        return;
    }
    std::vector<Engine::Vector3> positions;
    positions.reserve(wordSortingChangableList.size());
    for (const TutorialLetterTarget& letter : wordSortingChangableList) {
        positions.push_back(letter.position);
    }
    tutorialPopupLockal->ShowHand(true, positions);
}

void WordGameIntroTutorialStrategy::SetBoardOnTopWithDelay(float delay) {
    const std::uint64_t request = ++_delayedBoarSortingTween;
    if (!services_.CallAfter) {
        return;
    }
    std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    services_.CallAfter(delay, [weak, request] {
        auto self = std::static_pointer_cast<WordGameIntroTutorialStrategy>(weak.lock());
        // Besides holding the current number, the call needs the tutorial to be active still, or
        // the board would be lifted after its end.
        if (self && self->_delayedBoarSortingTween == request && self->isTutorialActive_) {
            self->SetBoardSortingOnTop();
        }
    });
}

std::string WordGameIntroTutorialStrategy::SortingLayer() const {
    return uiSortingData_.empty() ? std::string() : uiSortingData_.front().sortingLayerName;
}

// The layer comes from the first uiSortingData_ entry; without one, or without a Sorting service,
// nothing is lifted. Wheel letters get order 10 and board cells order 1 within that same layer.
void WordGameIntroTutorialStrategy::LiftTo(std::int32_t order, const std::string& objectName) {
    if (services_.Sorting && !uiSortingData_.empty()) {
        services_.Sorting->SetLayer(SortingLayer(), order, objectName);
    }
}

void WordGameIntroTutorialStrategy::SetBoardSortingOnTop() {
    if (!level_) {
        return;
    }
    for (const TutorialLetterTarget& cell : level_->BoardCells()) {
        if (!cell.sortingName.empty()) {
            LiftTo(_boardSorting, cell.sortingName);
        }
    }
}

void WordGameIntroTutorialStrategy::ShowActiveWordCells(bool show) {
    // Restoring does not read the letter list, so it does not depend on which word is current.
    if (!show) {
        RestoreSorting();
        return;
    }
    for (const TutorialLetterTarget& letter : wordSortingChangableList) {
        if (letter.sortingName.empty()) {
            Log().LogError("UISortingChangeble not setted, cannot get it name for tutorial");
            continue;
        }
        LiftTo(_wheelSorting, letter.sortingName);
    }
}

void WordGameIntroTutorialStrategy::HideLocalPopup() {
    if (tutorialPopupLockal) {
        tutorialPopupLockal->ShowHand(false, {});
        tutorialPopupLockal->HideArrow();
        tutorialPopupLockal->HideOverlay(false);
    }
    // Only the inherited pointer is cleared. tutorialPopupLockal stays set because HideTutorial
    // and KillTutorialOnException still unblock the board through it afterwards.
    tutorialPopup_ = nullptr;
}

void WordGameIntroTutorialStrategy::HideTutorial() {
    HideLocalPopup();
    ShowActiveWordCells(false);
    if (tutorialPopupLockal) {
        tutorialPopupLockal->BlockBoard(false);
    }
    FinishTutorial();
}

void WordGameIntroTutorialStrategy::FinishTutorial() {
    // Voids the hand and board calls still waiting, so neither acts on a finished tutorial.
    ++_showHandTween;
    ++_delayedBoarSortingTween;
    _isTutorialCompleted = true;
    selectedLetters_.Dispose();
    EndTutorialImmediateAndDelayed();
}

void WordGameIntroTutorialStrategy::KillTutorialOnException() {
    try {
        HideLocalPopup();
        RestoreSorting();
        FinishTutorial();
    } catch (const std::exception& error) {
        Log().LogError("The words tutorial could not close: {Error}", std::string(error.what()));
    }
    // Stands outside the try so that the board is unblocked even when closing threw a
    // std::exception.
    if (tutorialPopupLockal) {
        tutorialPopupLockal->BlockBoard(false);
    }
}

void WordGameIntroTutorialStrategy::OnSelectedLetters(bool isActive) {
    // Selection events that come before step 0 has found a popup, or while the tutorial is not
    // active, are ignored.
    if (!tutorialPopupLockal || !isTutorialActive_) {
        return;
    }
    tutorialPopupLockal->ChangeTextBlockStatus(!isActive);
    if (!isActive) {
        tutorialPopupLockal->PlayTextAppearAnimation();
    }
}

// Only stops listening to the selection; the popup, the sorting and _isTutorialCompleted are left
// as they are.
void WordGameIntroTutorialStrategy::SetCompleted() {
    selectedLetters_.Dispose();
}

} // namespace Corvella::Story
