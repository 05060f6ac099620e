#pragma once

// Counts the number on a label from a starting value by an added amount, the way balances roll in on the
// HUD and in reward popups. SetValues(old, added) shows the old value (at once, or `setDelay` seconds later);
// Play then counts over Duration() after Delay(), shaped by `flowCurve`. The shown value is
// `prefix` + (old + the amount so far rounded to the nearest whole number, halves to even), or that value in the
// owner's `valueText` when it gives one (a grouped number inside a longer line); values are whole 64-bit numbers
// (a count that ends shows old + added exactly). Interrupting or destroying
// the counter stops it where it is. Without a label it does nothing.

#include "platform/tween/AnimationCurve.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Effects {

class UITextCounterEffect : public BaseEffect {
public:
    UITextCounterEffect();
    UITextCounterEffect(const UITextCounterEffect&) = default;

    // Scene settings.
    std::string prefix;
    Engine::ObjectPtr<Engine::UI::TextLabel> labelText;
    float addValue = 100;
    std::int64_t oldValue = 0;
    Engine::AnimationCurve flowCurve;
    float setDelay = 0;
    // The text a shown value reads; without it `prefix` and the plain number.
    std::function<std::string(std::int64_t)> valueText;

    // Sets the starting value and the amount the next Play counts, and shows the starting value.
    void SetValues(std::int64_t oldValueToShow, std::int64_t addedValue);

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Interrupting() override;
    // The count's start: shows the old value and tweens the progress from 0 to 1.
    void Do();

    float SmoothScore() const noexcept { return smoothScore_; }
    float Progress() const noexcept { return progress_; }
    // A count is pending or running.
    bool IsCounting() const { return tweenDelay_.IsActive() || tweenProgress_.IsActive(); }
    // The whole number shown for an amount counted so far (halves go to the even neighbour).
    static std::int64_t Rounded(double amount);

protected:
    void OnDestroy() override { KillAll(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void KillAll();
    void Show(std::int64_t value);
    void Step();

    float smoothScore_ = 0;
    float progress_ = 0;
    // The added amount as given (`addValue` holds it as a float for the scene settings).
    std::int64_t added_ = 100;
    RunTime<Engine::Tween> tweenDelay_;
    RunTime<Engine::Tween> tweenProgress_;
    RunTime<Engine::Tween> tweenSetDelay_;
};

} // namespace Corvella::Effects
