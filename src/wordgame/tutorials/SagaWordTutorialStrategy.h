#pragma once

// "SagaFirstWord": after the letter wheel's saga introduction the player is asked to swipe one hidden word of
// the level ("Swipe the word" and the word in colour); 2 s later a hand traces the word's tiles on the wheel,
// the board (after 0.3 s) and those tiles are lifted above the dimming and the board takes no touch; the first
// played word ends it. The text box hides while letters are dragged and comes back with its animation. A
// second start after the end does nothing. A failure inside a step winds the tutorial down and always frees
// the board.

#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "framework/app/IMessenger.h"
#include "framework/core/ICompletionAware.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialOverlay.h"
#include "wordgame/screen/SelectedLettersMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class SagaWordTutorialStrategy final : public Story::AInGameTutorialStrategy,
                                       public ICompletionAware,
                                       public IRecipient<SelectedLettersMessage> {
public:
    static constexpr std::int32_t WheelSorting = 10;
    static constexpr std::int32_t BoardSorting = 1;
    static constexpr float BoardLiftDelay = 0.3f;
    static constexpr const char* TextKey = "SagaWordTutorial.FirstStep";
    static constexpr const char* DefaultText = "Swipe the word";
    static constexpr const char* NoSortingError = "UISortingChangeble not setted, cannot get it name for tutorial";

    SagaWordTutorialStrategy(std::shared_ptr<Story::IWordGameLockalTutorialView> view,
                             std::shared_ptr<ILevelTutorialScene> scene, std::shared_ptr<IMessenger> messenger);
    ~SagaWordTutorialStrategy() override;

    // Scene setting: seconds before the hand shows.
    float startDelay = 2.0f;

    void StartTutorial() override;
    void EndTutorial() override;
    void HideTutorialPopup() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    // ICompletionAware: drops the messenger registration.
    void SetCompleted() override;
    void Receive(SelectedLettersMessage& message) override;

    // The wheel tiles that spell the taught word, in order (indices into the scene's wheel tiles).
    const std::vector<std::size_t>& WordSortingChangableList() const noexcept { return wordSortingChangableList_; }
    const std::string& WordToIntroduce() const noexcept { return wordToIntroduce_; }
    bool IsTutorialCompleted() const noexcept { return isTutorialCompleted_; }

protected:
    std::string StrategyTypeName() const override { return "SagaWordTutorialStrategy"; }

private:
    void FindWordOnWheel();
    void ShowHandWithDelay(float delay);
    void ShowHand();
    void SetBoardOnTopWithDelay(float delay);
    void SetBoardSortingOnTop();
    void LiftWheelLetters();
    void HideTutorial();
    void KillTutorialOnException();
    void Unregister();
    std::string LiftLayer() const;

    std::shared_ptr<Story::IWordGameLockalTutorialView> tutorialPopupLocal_;
    std::shared_ptr<ILevelTutorialScene> scene_;
    std::shared_ptr<IMessenger> messenger_;
    std::vector<std::size_t> wordSortingChangableList_;
    std::vector<TutorialTarget> wheelTiles_;
    std::vector<std::string> pathScratch_;
    std::string wordToIntroduce_;
    bool isTutorialCompleted_ = false;
    // A pending delayed call runs only while its generation is still the current one.
    std::uint64_t showHandTween_ = 0;
    std::uint64_t delayedBoardSortingTween_ = 0;
};

} // namespace Corvella::Tillora
