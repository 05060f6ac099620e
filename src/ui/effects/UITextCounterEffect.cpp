/*
 * Turns a tweened progress into the number on a label. Play waits on tweenDelay_, Do restarts
 * progress_ at 0 and tweens it to 1, and on each tween update Step works out the current number
 * and hands it to Show, which writes the text. SetValues supplies the start and the amount
 * beforehand and may show the start late through tweenSetDelay_. The three tween handles belong to
 * one count, so they are killed together before a new one begins.
 */
#include "ui/effects/UITextCounterEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <cmath>

namespace Corvella::Effects {

namespace {
// Used for the debug log texts; yields 0 when no engine is running, so they can be built without
// one.
double GameTime() {
    return Engine::EngineRuntime::Current() != nullptr ? Engine::Time::ScaledTime() : 0.0;
}
} // namespace

UITextCounterEffect::UITextCounterEffect() : flowCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

void UITextCounterEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, labelText);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t UITextCounterEffect::Rounded(double amount) {
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<std::int64_t>(std::nearbyint(amount));
}

// Includes a start value still waiting on setDelay, which would otherwise be written over a count
// already under way.
void UITextCounterEffect::KillAll() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenProgress_);
    TweenerExtensions::KillAndClear(tweenSetDelay_);
}

void UITextCounterEffect::Show(std::int64_t value) {
    Engine::UI::TextLabel* label = labelText.Get();
    if (label == nullptr) {
        return;
    }
    // valueText builds the whole text, so `prefix` is not added to its result.
    std::string text = valueText ? valueText(value) : prefix + std::to_string(value);
    if (isDebug) {
        Engine::Debug::LogError(ObjectName() + " + " + text + " + " + std::to_string(GameTime()), this);
    }
    label->SetText(std::move(text));
}

void UITextCounterEffect::SetValues(std::int64_t oldValueToShow, std::int64_t addedValue) {
    oldValue = oldValueToShow;
    // A float holds whole numbers exactly only up to 16777216, so 16777217 becomes 16777216 here;
    // added_ keeps the exact amount beside it.
    addValue = static_cast<float>(addedValue);
    added_ = addedValue;
    // The values are stored before this check, so they are kept even without a label.
    if (!labelText) {
        return;
    }
    if (isDebug) {
        Engine::Debug::LogError(" Delay 0 Set test in: " + std::to_string(oldValue) + " and addvalue: " +
                                    std::to_string(addedValue) + " in time " + std::to_string(GameTime()),
                                this);
    }
    // A repeated call restarts the wait. The delayed call reads oldValue when it fires, not when
    // it is scheduled.
    TweenerExtensions::KillAndClear(tweenSetDelay_);
    if (setDelay != 0) {
        tweenSetDelay_ = Support::CallLater(*this, setDelay, [](UITextCounterEffect& e) { e.Show(e.oldValue); });
    } else {
        Show(oldValue);
    }
}

void UITextCounterEffect::Play() {
    BaseEffect::Play();
    // The base part has already run, so an amount of zero still gets the base completion while the
    // label stays untouched.
    if (addValue == 0) {
        return;
    }
    // Replaces only a start that is still waiting; a count already running goes on until Do stops
    // it.
    TweenerExtensions::KillAndClear(tweenDelay_);
    tweenDelay_ = Support::CallLater(*this, Delay(), [](UITextCounterEffect& e) { e.Do(); });
}

void UITextCounterEffect::Do() {
    KillAll();
    progress_ = 0;
    smoothScore_ = 0;
    Show(oldValue);
    Engine::ObjectPtr<UITextCounterEffect> self(this);
    // The tween writes into progress_ itself, so it must be killed before this object goes away,
    // as OnDestroy does.
    tweenProgress_ = Tweens().To(progress_, 1.0f, Duration());
    tweenProgress_.SetEase(flowCurve).SetUpdate(ignoreUpdate).OnUpdate([self] {
        if (UITextCounterEffect* e = self.Get()) {
            e->Step();
        }
    });
}

void UITextCounterEffect::Step() {
    // added_ counts only while its float form equals addValue. After SetValues(0, 16777217) both
    // are 16777216, so the exact amount is used; an addValue of 2.9 set directly differs from
    // added_ and counts as 2.
    const float shape = flowCurve.Evaluate(progress_);
    // Counted in doubles from the exact amount; where the count ends it shows the exact sum.
    const std::int64_t added = static_cast<float>(added_) == addValue ? added_ : static_cast<std::int64_t>(addValue);
    smoothScore_ = addValue * shape;
    // The end is added in whole numbers because a double cannot hold every 64-bit value. A curve
    // that does not end at 1 takes the rounded path below even at the end.
    if (progress_ >= 1.0f && shape == 1.0f) {
        Show(oldValue + added);
        return;
    }
    // With oldValue 100, an added amount of 5 and a shape of 0.5, the share 2.5 rounds to 2 and
    // the label shows 102.
    Show(oldValue + Rounded(static_cast<double>(added) * static_cast<double>(shape)));
}

void UITextCounterEffect::Interrupting() {
    KillAll();
}

} // namespace Corvella::Effects
