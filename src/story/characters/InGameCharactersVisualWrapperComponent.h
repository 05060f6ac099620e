#pragma once

// The component on an in-level character figure: a random idle until a word is played, then a happy (valid
// word) or sad (wrong word) reaction, and back to a new random idle after 1.3 times the reaction's length.
// Delays run on the timer queue it is handed (the level's frame timers in the game). Main thread only.

#include "framework/core/Event.h"
#include "framework/core/Random.h"
#include "framework/core/TimerQueue.h"
#include "story/characters/EmotionsVariants.h"
#include "story/characters/IInGameCharacterFigure.h"
#include "story/data/CharacterInfo.h"

#include <memory>

namespace Corvella::Story {

class InGameCharactersVisualWrapperComponent
    : public std::enable_shared_from_this<InGameCharactersVisualWrapperComponent> {
public:
    static constexpr float _changeIdleTimeMultiplier = 1.3f;

    InGameCharactersVisualWrapperComponent(std::shared_ptr<IInGameCharacterFigure> figure,
                                           std::shared_ptr<IRandom> random, ITimerQueue& timers);
    ~InGameCharactersVisualWrapperComponent();
    InGameCharactersVisualWrapperComponent(const InGameCharactersVisualWrapperComponent&) = delete;
    InGameCharactersVisualWrapperComponent& operator=(const InGameCharactersVisualWrapperComponent&) = delete;

    EmotionsVariants Idles;
    EmotionsVariants Happy;
    EmotionsVariants Sad;
    EmotionsVariants Surprised;

    CharactersEnum CharacterType() const noexcept { return characterType_; }
    void SetCharacterType(CharactersEnum type) noexcept { characterType_ = type; }

    // Listens to the word reactions while enabled.
    void OnEnable();
    void OnDisable();
    // Fills the sets' working copies and starts idling.
    void Start();
    // The figure is going: nothing plays any more and the pending return to idle is dropped.
    void OnDestroy();

    void ValidWordEnteredHandler();
    void NonValidWordEnteredHandler();
    void ValidWordEnteredForPiggyHandler();
    void SetToNextIdle();

    // Plays one name of the set; a set other than the idles returns to idle after 1.3 times its length.
    void PlayEmotionsOnce(EmotionsVariants& emotions);
    void PlayEmotions(const std::string& name, bool looped);

    bool IsReturnToIdlePending() const { return changeBackToIdleTween_.IsPending(); }

private:
    std::shared_ptr<IInGameCharacterFigure> figure_;
    std::shared_ptr<IRandom> random_;
    ITimerQueue& timers_;
    CharactersEnum characterType_ = CharactersEnum::Bramwell;
    TimerHandle changeBackToIdleTween_;
    bool isDestroying_ = false;
    EventSubscription validSubscription_;
    EventSubscription nonValidSubscription_;
};

} // namespace Corvella::Story
