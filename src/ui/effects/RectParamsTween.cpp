/*
 * Moves `getRect` between two stored layouts with a pair of tweens, one for the position and one
 * for the size. Play reaches Animate at once or through a delayed call; Animate kills what is
 * running, puts the rectangle on one layout and starts the tweens towards the other. `setRect`
 * only supplies the end layout when it is recorded.
 */
#include "ui/effects/RectParamsTween.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

using Engine::Vector2;
using Engine::UI::RectTransform;

void RectParamsTween::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, getRect, setRect);
}

void RectParamsTween::Play() {
    BaseEffect::Play();
    if (Delay() > 0) {
        delayTween_ = Support::CallLater(*this, Delay(), [](RectParamsTween& effect) { effect.Animate(); });
        return;
    }
    Animate();
}

void RectParamsTween::Animate() {
    // Old tweens must go before the jump, or they would keep writing over it. This also cancels a
    // start still waiting, so a direct call during the delay does not lead to a second run.
    KillAndClear();
    if (CurrentFlow == Flow::ToStart) {
        PutAt(start_pos, start_size_delta);
        AnimateTo(end_pos, end_size_delta);
    } else {
        PutAt(end_pos, end_size_delta);
        AnimateTo(start_pos, start_size_delta);
    }
}

void RectParamsTween::PutAt(Vector2 position, Vector2 size) {
    if (RectTransform* rect = getRect.Get()) {
        rect->SetPosition({position.x, position.y, 0});
        rect->SetSizeDelta(size);
    }
}

void RectParamsTween::AnimateTo(Vector2 position, Vector2 size) {
    RectTransform* rect = getRect.Get();
    if (rect == nullptr) {
        return;
    }
    positionTween_ = Engine::TransformTweens::LocalMoveTo(*rect, {position.x, position.y, 0}, Duration());
    positionTween_.SetEase(EaseType);
    // Both accessors look the rectangle up on each use: once it is gone, the getter yields a zero
    // size and the setter does nothing.
    Engine::ObjectPtr<RectTransform> weak = getRect;
    sizeTween_ = Tweens().To<Vector2>([weak] { return weak ? weak->SizeDelta() : Vector2{}; },
                                      [weak](const Vector2& value) {
                                          if (weak) {
                                              weak->SetSizeDelta(value);
                                          }
                                      },
                                      size, Duration());
    sizeTween_.SetEase(EaseType).SetTarget(rect);
}

void RectParamsTween::KillAndClear() {
    TweenerExtensions::KillAndClear(delayTween_);
    TweenerExtensions::KillAndClear(positionTween_);
    TweenerExtensions::KillAndClear(sizeTween_);
}

void RectParamsTween::GetStartParams() {
    if (RectTransform* rect = getRect.Get()) {
        start_pos = rect->Position().XY();
        start_size_delta = rect->SizeDelta();
    }
}

void RectParamsTween::SetStartParams() {
    PutAt(start_pos, start_size_delta);
}

void RectParamsTween::GetEndParams() {
    if (RectTransform* rect = setRect.Get()) {
        // Only x and y are recorded; PutAt and AnimateTo write z as 0.
        end_pos = rect->Position().XY();
        end_size_delta = rect->SizeDelta();
    }
}

void RectParamsTween::SetEndParams() {
    PutAt(end_pos, end_size_delta);
}

void RectParamsTween::OnDisable() {
    // Includes a start still waiting, so an object switched off during the delay is not animated
    // later.
    KillAndClear();
}

void RectParamsTween::OnDestroy() {
    KillAndClear();
}

} // namespace Corvella::Effects
