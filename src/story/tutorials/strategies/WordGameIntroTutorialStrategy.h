#pragma once

// The first level's words tutorial: the hand swipes the letters of the first unrevealed word on the wheel while
// the board and those letters are lifted above the dimming; after the first word the next one is named (on a
// level of more than 2 words), and the third word ends it (the first one on a level of at most 2 words). The
// level notifies the action 0.5 s after each valid word. It is also the completion of the game's intro story.
// Its steps show once per object. Main thread only.

#include "framework/core/ICompletionAware.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IWordGameTutorialLevel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Story {

class WordGameIntroTutorialStrategy final : public AInGameTutorialStrategy, public ICompletionAware {
public:
    static constexpr std::int32_t _wheelSorting = 10;
    static constexpr std::int32_t _boardSorting = 1;
    static constexpr float _infoTopMargin = 0.0f;
    static constexpr const char* FirstStepKey = "InGameTutorial.FirstStep";
    static constexpr const char* FirstStepFallback = "Swipe the word";
    static constexpr const char* ThirdStepKey = "InGameTutorial.ThirdStep";
    static constexpr const char* ThirdStepFallback = "Can you find the last word?";
    static constexpr const char* IntroFallback = "Drag your human finger to create all the words in the puzzle.";

    explicit WordGameIntroTutorialStrategy(std::shared_ptr<IWordGameTutorialLevel> level);
    ~WordGameIntroTutorialStrategy() override;

    float _parrotTextYOffset = 0.0f;
    float startDelay = 2.0f;

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    void SetCompleted() override;
    // The letter selection started (true) or ended (false).
    void OnSelectedLetters(bool isActive);

    const std::string& WordToIntroduce() const noexcept { return _wordToIntroduce; }
    // The wheel letters of the word to find, one per letter of the word, in word order.
    const std::vector<TutorialLetterTarget>& WordLetters() const noexcept { return wordSortingChangableList; }
    bool IsTutorialCompleted() const noexcept { return _isTutorialCompleted; }

private:
    void RunStep(std::int32_t step);
    void FindWordOnWheel();
    void ShowHandWithDelay(float delay);
    void ShowHand();
    void SetBoardOnTopWithDelay(float delay);
    void SetBoardSortingOnTop();
    void ShowActiveWordCells(bool show);
    void HideTutorial();
    void HideLocalPopup();
    void FinishTutorial();
    void KillTutorialOnException();
    void LiftTo(std::int32_t order, const std::string& objectName);
    std::string SortingLayer() const;

    std::shared_ptr<IWordGameTutorialLevel> level_;
    IWordGameLockalTutorialView* tutorialPopupLockal = nullptr;
    std::vector<TutorialLetterTarget> wordSortingChangableList;
    std::string _wordToIntroduce;
    bool _isTutorialCompleted = false;
    // Each pending delayed call runs only while its number is the current one (a new request or a cancel moves
    // it on).
    std::uint64_t _showHandTween = 0;
    std::uint64_t _delayedBoarSortingTween = 0;
    EventSubscription selectedLetters_;
};

} // namespace Corvella::Story
