/*
 * Passes a task's duration, path points and flip flag on to a set of optional effects, then starts
 * the flow effect. An unset effect is skipped. Stop only switches the object off; the base class's
 * OnDisable then hands the animation back. A delayed start is kept as a tween that is killed on
 * destruction.
 */
#include "farm/scene/animations/ClearEffectAnimationBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Tillora {

using Effects::BaseEffect;

void ClearEffectAnimationBehaviour::OnCloned(const Engine::CloneMap& map) {
    // Copied pointers still name the source's effects; remapping makes the clone drive its own.
    // The points effect has another pointer type, so it is handled after the loop.
    for (auto* effect : {&_flowEffect, &_flippEffect, &_moveEffect, &_fadeEffect, &_stopEffect}) {
        effect->Reset(map.Remap(effect->Get()));
    }
    _movePoints.Reset(map.Remap(_movePoints.Get()));
}

void ClearEffectAnimationBehaviour::SetDuration(float duration) {
    BaseEffect* move = _moveEffect.Get();
    // Without a move effect there is no delay to fit to, so the fade and stop effects keep their
    // own timing.
    if (move == nullptr) {
        return;
    }
    const float moveDelay = move->Delay();
    // With duration 5 and a move delay of 1, the move is given 4, the fade 5 and the stop a delay
    // of 4.
    move->SetDuration(duration - moveDelay);
    if (BaseEffect* fade = _fadeEffect.Get()) {
        fade->SetDuration(duration);
    }
    if (BaseEffect* stop = _stopEffect.Get()) {
        stop->SetDelay(duration - moveDelay);
    }
}

void ClearEffectAnimationBehaviour::SetPoints(Engine::Vector3 start, Engine::Vector3 end) {
    if (Effects::MarkerMoveEffect* points = _movePoints.Get()) {
        points->SetMoveFromPosition(start);
        points->SetMoveToPosition(end);
    }
}

void ClearEffectAnimationBehaviour::Play(bool flipp) {
    if (BaseEffect* flip = _flippEffect.Get()) {
        // The flip effect is played for false as well as true, and before the flow.
        flip->Play(flipp);
    }
    if (BaseEffect* flow = _flowEffect.Get()) {
        flow->Play();
    }
}

void ClearEffectAnimationBehaviour::Play() {
    if (BaseEffect* flow = _flowEffect.Get()) {
        flow->Play();
    }
}

void ClearEffectAnimationBehaviour::Stop() {
    if (Engine::GameObject* go = GetGameObject()) {
        go->SetActive(false);
    }
}

void ClearEffectAnimationBehaviour::PlayDelayed(float delay) {
    // Only the latest delay counts: a start still pending is killed first.
    Effects::TweenerExtensions::KillAndClear(tweenDelay_);
    const Engine::ObjectPtr<ClearEffectAnimationBehaviour> self(this);
    tweenDelay_ = BaseEffect::Tweens().DelayedCall(
        delay,
        [self] {
            if (self) {
                self->Play();
            }
        },
        false);
}

void ClearEffectAnimationBehaviour::OnDestroy() {
    Effects::TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Tillora
