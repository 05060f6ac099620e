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

protected:
    // Shapes `tween` by the choice of `EaseOrCurve`: the ease kind with the overshoot, looping GetLoops() times
    // with `loopType`; or the curve, without loops. Unscaled with `ignoreUpdate` in both cases.
    Engine::Tween& ShapeByEaseOrCurve(Engine::Tween& tween) const {
        if (EaseOrCurve) {
            tween.SetEase(EaseType, overshot).SetLoops(GetLoops(), loopType);
        } else {
            tween.SetEase(curve);
        }
        return tween.SetUpdate(ignoreUpdate);
    }
};

} // namespace Corvella::Effects
