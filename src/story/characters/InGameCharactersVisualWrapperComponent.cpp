/*
 * Turns word events into animations on one figure: a handler draws a name from a set and plays it,
 * and a reaction also schedules a timer that draws a new idle. Event and timer callbacks hold weak
 * pointers, so a shared pointer must own the component for them to reach it. Start must run before
 * reactions, because draws give empty names until the sets' working copies are filled.
 */
#include "story/characters/InGameCharactersVisualWrapperComponent.h"

#include "story/characters/InGameCharactersController.h"

#include <chrono>

namespace Corvella::Story {

InGameCharactersVisualWrapperComponent::InGameCharactersVisualWrapperComponent(
    std::shared_ptr<IInGameCharacterFigure> figure, std::shared_ptr<IRandom> random, ITimerQueue& timers)
    : figure_(std::move(figure)), random_(std::move(random)), timers_(timers) {}

InGameCharactersVisualWrapperComponent::~InGameCharactersVisualWrapperComponent() {
    // The weak pointers have expired by now, so no callback can enter the object during its
    // destruction.
    OnDestroy();
}

void InGameCharactersVisualWrapperComponent::OnEnable() {
    std::weak_ptr<InGameCharactersVisualWrapperComponent> weak = weak_from_this();
    validSubscription_ = InGameCharactersController::ValidWordEnteredVisualReactionEvent().Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->ValidWordEnteredHandler();
        }
    });
    nonValidSubscription_ = InGameCharactersController::NonValidWordEnteredVisualReactionEvent().Subscribe([weak] {
        if (auto self = weak.lock()) {
            self->NonValidWordEnteredHandler();
        }
    });
}

void InGameCharactersVisualWrapperComponent::OnDisable() {
    validSubscription_.Dispose();
    nonValidSubscription_.Dispose();
}

void InGameCharactersVisualWrapperComponent::Start() {
    Idles.Init();
    Happy.Init();
    Sad.Init();
    Surprised.Init();
    PlayEmotionsOnce(Idles);
}

void InGameCharactersVisualWrapperComponent::OnDestroy() {
    // The flag is not cleared again, so later handler calls still draw a name but play nothing.
    isDestroying_ = true;
    changeBackToIdleTween_.Cancel();
    OnDisable();
}

void InGameCharactersVisualWrapperComponent::ValidWordEnteredHandler() {
    PlayEmotionsOnce(Happy);
}

void InGameCharactersVisualWrapperComponent::NonValidWordEnteredHandler() {
    PlayEmotionsOnce(Sad);
}

void InGameCharactersVisualWrapperComponent::ValidWordEnteredForPiggyHandler() {
    PlayEmotionsOnce(Surprised);
}

void InGameCharactersVisualWrapperComponent::SetToNextIdle() {
    PlayEmotionsOnce(Idles);
}

void InGameCharactersVisualWrapperComponent::PlayEmotionsOnce(EmotionsVariants& emotions) {
    // The draw comes before the readiness checks, so random_ must not be null even when there is
    // no figure.
    const std::string name = emotions.Emotion(*random_);
    PlayEmotions(name, emotions.looped_);
    if (isDestroying_ || !figure_ || !figure_->IsReadyToAnimate()) {
        return;
    }
    const std::optional<float> duration = figure_->AnimationDuration(name);
    // A name the skeleton lacks schedules nothing and leaves an earlier return pending. Idles need
    // no return.
    if (!duration || &emotions == &Idles) {
        return;
    }
    // Without this, the timer of an earlier reaction would cut the new one short.
    changeBackToIdleTween_.Cancel();
    std::weak_ptr<InGameCharactersVisualWrapperComponent> weak = weak_from_this();
    // A reaction of 2 seconds gives 2 * 1.3 = 2.6 seconds before the next idle.
    const std::chrono::duration<float> delay(*duration * _changeIdleTimeMultiplier);
    changeBackToIdleTween_ = timers_.Schedule(std::chrono::duration_cast<std::chrono::nanoseconds>(delay), [weak] {
        if (auto self = weak.lock()) {
            self->SetToNextIdle();
        }
    });
}

void InGameCharactersVisualWrapperComponent::PlayEmotions(const std::string& name, bool looped) {
    // The duration lookup serves here only as a test that the skeleton has the animation.
    if (isDestroying_ || !figure_ || !figure_->IsReadyToAnimate() || !figure_->AnimationDuration(name)) {
        return;
    }
    figure_->PlayAnimation(name, looped);
}

} // namespace Corvella::Story
