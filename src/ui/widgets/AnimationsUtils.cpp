/*
 * Builds scale animations as sequences on the shared tween manager, with the animated transform as
 * each sequence's target. Steps are appended, so they play one after another, and the sequence
 * goes back to the caller. The reaction and idle animations take the scale found at the call as
 * the one to return to, while show and hide end at a fixed scale.
 */
#include "ui/widgets/AnimationsUtils.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"

namespace Corvella::Widgets {

using Engine::Ease;
using Engine::Sequence;
using Engine::TransformTweens;
using Engine::Vector3;

namespace {

Engine::TweenManager& Tweens() {
    return Engine::EngineTweens::Manager();
}

Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

Sequence NewSequence(Engine::Transform& target) {
    Sequence sequence = Tweens().CreateSequence();
    sequence.SetTarget(&target);
    return sequence;
}

// Call this after the last tween is appended, as the callback runs at its place in the order. An
// empty function adds no step.
void EndWith(Sequence& sequence, std::function<void()> onComplete) {
    if (onComplete) {
        sequence.AppendCallback(std::move(onComplete));
    }
}

} // namespace

Sequence AnimationsUtils::AnimateReaction(Engine::Transform& target, float time, float extremumScaleFactor) {
    const Vector3 scale = target.LocalScale();
    Sequence sequence = NewSequence(target);
    // With scale 1, factor 1.2 and time 1, this grows to 1.2 in 0.5 s and returns to 1 in 0.4 s,
    // 0.9 s in all.
    sequence.Append(
        TransformTweens::ScaleTo(Tweens(), target, scale * extremumScaleFactor, time * 0.5f).SetEase(Ease::InSine));
    sequence.Append(TransformTweens::ScaleTo(Tweens(), target, scale, time * 0.4f).SetEase(Ease::OutSine));
    return sequence;
}

Sequence AnimationsUtils::PlayReactionAnimation(Engine::Transform& mover, float time,
                                                std::function<void()> onComplete) {
    const Vector3 scale = mover.LocalScale();
    Sequence sequence = NewSequence(mover);
    // Dips by 15 percent: a scale of 2 goes to 1.7 and back. The shares 0.66 and 0.44 add up to
    // 1.1, so onComplete comes after 1.1 times `time`.
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, scale - scale * 0.15f, time * 0.66f));
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, scale, time * 0.44f));
    EndWith(sequence, std::move(onComplete));
    return sequence;
}

Sequence AnimationsUtils::PlayScalarShow(Engine::Transform& mover, float time, float finalScale, float startDelay,
                                         std::function<void()> onComplete) {
    Sequence sequence = NewSequence(mover);
    if (startDelay > 0) {
        sequence.AppendInterval(startDelay);
    }
    // Overshoots by 15 percent before settling: a final scale of 2 passes through 2.3. The start
    // is whatever scale the mover has then, so set it beforehand to grow from nothing.
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, Uniform(finalScale + 0.15f * finalScale), time * 0.66f));
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, Uniform(finalScale), time * 0.44f));
    EndWith(sequence, std::move(onComplete));
    return sequence;
}

Sequence AnimationsUtils::PlayScalarHide(Engine::Transform& mover, float time, float startDelay,
                                         std::function<void()> onComplete) {
    // Running tweens are killed before the scale is read, so they cannot compete with the hide.
    TransformTweens::Kill(Tweens(), mover);
    // The x scale stands for all three axes, which suits a uniformly scaled mover: 2 swells to
    // 2.2, then shrinks to 0.
    const float swell = 1.1f * mover.LocalScale().x;
    Sequence sequence = NewSequence(mover);
    if (startDelay > 0) {
        sequence.AppendInterval(startDelay);
    }
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, Uniform(swell), time * 0.44f));
    sequence.Append(TransformTweens::ScaleTo(Tweens(), mover, Uniform(0), time * 0.66f));
    EndWith(sequence, std::move(onComplete));
    return sequence;
}

Sequence AnimationsUtils::PlayIdleScaleAnimation(Engine::Transform& target, float scaleMultiplier, float duration) {
    // Killing first keeps repeated calls from stacking endless loops on one transform.
    TransformTweens::Kill(Tweens(), target);
    const Vector3 scale = target.LocalScale();
    Sequence sequence = NewSequence(target);
    sequence.Append(TransformTweens::ScaleTo(Tweens(), target, scale * scaleMultiplier, duration));
    sequence.Append(TransformTweens::ScaleTo(Tweens(), target, scale, duration));
    // A loop count of -1 repeats without end, so the animation runs until it is stopped from
    // outside; one pass lasts twice `duration`.
    sequence.SetLoops(-1, Engine::LoopType::Yoyo).SetEase(Ease::InOutSine);
    sequence.Play();
    return sequence;
}

} // namespace Corvella::Widgets
