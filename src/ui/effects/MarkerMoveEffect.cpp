/*
 * Places an object on marker transforms and tweens it from where it stands to the end marker.
 * MoveAfterDelay leads to Move, directly or through a delayed call, and Move builds the tween. The
 * pending call and the move are held separately, so KillAndClear can stop either stage.
 */
#include "ui/effects/MarkerMoveEffect.h"

#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

using Engine::Transform;

void MarkerMoveEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, MoveToRect, FromRect, RectToMove);
}

void MarkerMoveEffect::SetMoveToPosition(Engine::Vector3 world) {
    if (Transform* to = MoveToRect.Get()) {
        to->SetPosition(world);
    }
}

void MarkerMoveEffect::SetMoveFromPosition(Engine::Vector3 world) {
    if (Transform* from = FromRect.Get()) {
        from->SetPosition(world);
    }
}

void MarkerMoveEffect::PutOnStart() {
    Transform* moved = RectToMove.Get();
    Transform* from = FromRect.Get();
    if (moved == nullptr || from == nullptr) {
        return;
    }
    if (WorldOrLockal) {
        moved->SetPosition(from->Position());
    } else {
        moved->SetLocalPosition(from->LocalPosition());
    }
}

void MarkerMoveEffect::PutOnTarget() {
    Transform* moved = RectToMove.Get();
    Transform* to = MoveToRect.Get();
    if (moved == nullptr || to == nullptr) {
        return;
    }
    if (WorldOrLockal) {
        moved->SetPosition(to->Position());
    } else {
        moved->SetLocalPosition(to->LocalPosition());
    }
}

void MarkerMoveEffect::MoveAfterDelay() {
    if (delay <= 0) {
        Move();
        return;
    }
    // Playing again during the wait replaces the pending start, so two of them cannot both call
    // Move.
    TweenerExtensions::KillAndClear(tweenDelay_);
    tweenDelay_ = Support::CallLater(*this, Delay(), [](MarkerMoveEffect& effect) { effect.Move(); });
}

void MarkerMoveEffect::Move() {
    // Killed ahead of the checks, so an earlier move stops even when a marker is missing.
    TweenerExtensions::KillAndClear(tweenMove_);
    Transform* moved = RectToMove.Get();
    Transform* to = MoveToRect.Get();
    if (moved == nullptr || to == nullptr) {
        return;
    }
    if (duration <= 0) {
        moved->SetPosition(to->Position());
        return;
    }
    // The end position is read once, here: moving the marker during the delay still counts, moving
    // it during the flight does not.
    tweenMove_ = WorldOrLockal ? Engine::TransformTweens::MoveTo(*moved, to->Position(), Duration())
                               : Engine::TransformTweens::LocalMoveTo(*moved, to->LocalPosition(), Duration());
    ShapeByEaseOrCurve(tweenMove_);
}

void MarkerMoveEffect::KillAndClear() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenMove_);
}

void MarkerMoveEffect::OnDestroy() {
    KillAndClear();
}

} // namespace Corvella::Effects
