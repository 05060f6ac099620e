#include "ui/effects/ScaleEffects.h"

#include "platform/engine/Debug.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <utility>

namespace Corvella::Effects {

namespace {} // namespace

// --- ScaleCurveEffect -------------------------------------------------------------------------------------

void ScaleCurveEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, transform, onComplete);
}

void ScaleCurveEffect::Play() {
    BaseEffect::Play();
    tweenDelay_ = Support::CallLater(*this, Delay(), [](ScaleCurveEffect& effect) { effect.Do(); });
}

void ScaleCurveEffect::Do() {
    Engine::Transform* target = transform.Get();
    if (target == nullptr) {
        Engine::Debug::LogWarning("GetTransform is Empty", this);
        return;
    }
    target->SetLocalScale(FromScale);
    if (Duration() > 0) {
        Engine::ObjectPtr<ScaleCurveEffect> self(this);
        tween_ = Engine::TransformTweens::ScaleTo(*target, ToScale, Duration());
        tween_.SetEase(curve).SetLoops(GetLoops()).OnComplete([self] {
            if (ScaleCurveEffect* effect = self.Get()) {
                Support::PlayFollowUp(effect->onComplete);
            }
        });
        return;
    }
    target->SetLocalScale(ToScale);
    Support::PlayFollowUp(onComplete);
}

void ScaleCurveEffect::InvertScales() {
    std::swap(FromScale, ToScale);
}

void ScaleCurveEffect::OnDisable() {
    if (tween_.IsActive()) {
        tween_.Pause();
    }
}

void ScaleCurveEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tween_);
    TweenerExtensions::KillAndClear(tweenDelay_);
}

// --- ScaleTweenEffect -------------------------------------------------------------------------------------

void ScaleTweenEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, transform, onStart, onComplete, onUpdate);
}

void ScaleTweenEffect::Setup(Engine::Transform* target, Engine::Vector3 fromScale, Engine::Vector3 toScale,
                             float seconds) {
    transform.Reset(target);
    FromScale = fromScale;
    ToScale = toScale;
    SetDuration(seconds);
    EaseType = Engine::Ease::OutQuart;
}

void ScaleTweenEffect::Play() {
    BaseEffect::Play();
    // The previous run ends first: a pending start runs now, a running scale jumps to its end.
    TweenerExtensions::KillAndClear(tweenDelay_, true);
    TweenerExtensions::KillAndClear(tween_, true);
    tweenDelay_ = Support::CallLater(*this, Delay(), [](ScaleTweenEffect& effect) { effect.Do(); });
}

void ScaleTweenEffect::Do() {
    Engine::Transform* target = transform.Get();
    if (target == nullptr) {
        return;
    }
    target->SetLocalScale(FromScale);
    if (Duration() <= 0) {
        target->SetLocalScale(ToScale);
        Support::PlayFollowUp(onComplete);
        return;
    }
    Engine::ObjectPtr<ScaleTweenEffect> self(this);
    tween_ = Engine::TransformTweens::ScaleTo(*target, ToScale, Duration());
    tween_.SetLoops(GetLoops(), loopType);
    if (useOvershot) {
        tween_.SetEase(EaseType, overshot);
    } else {
        tween_.SetEase(EaseType);
    }
    tween_
        .OnStart([self] {
            if (ScaleTweenEffect* effect = self.Get()) {
                Support::PlayFollowUp(effect->onStart);
            }
        })
        .OnUpdate([self] {
            if (ScaleTweenEffect* effect = self.Get()) {
                Support::PlayFollowUp(effect->onUpdate);
            }
        })
        .OnComplete([self] {
            if (ScaleTweenEffect* effect = self.Get()) {
                Support::PlayFollowUp(effect->onComplete);
            }
        });
}

void ScaleTweenEffect::OnDisable() {
    if (tween_.IsActive()) {
        tween_.Pause();
    }
}

void ScaleTweenEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tween_);
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
