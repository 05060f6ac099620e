#pragma once

// The shaping settings of the effects that animate a value with the tween library.

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class TweenBaseEffect : public BaseEffect {
public:
    TweenBaseEffect() = default;
    TweenBaseEffect(const TweenBaseEffect&) = default;

    // true: shape by `EaseType`; false: by `curve` (each effect says which of the two it honours).
    bool EaseOrCurve = false;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    Engine::Ease EaseType = Engine::Ease::Linear;
    Engine::AnimationCurve curve;
    // Overshoot (amplitude) of the ease, where an effect passes it.
    float overshot = 0.2f;

    Engine::LoopType LoopType() const noexcept { return loopType; }
};

} // namespace Corvella::Effects
