/*
 * Moves a renderer within the drawing order, for good or until a turn-back. Play runs the base
 * play and hands Do to ActAfterDelay; in the two turning effects Do also stores what the renderer
 * had and goes on to TurnBack, directly or through a second delayed call. Do and TurnBack look the
 * renderer up afresh through TargetOf. One tween handle serves both waits, since within one play
 * the second starts only after the first has fired.
 */
#include "ui/effects/SortingEffects.h"

#include "platform/engine/Debug.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

namespace {

constexpr const char* NoTarget = "Skeletal or Sprite Renderer not setted!";

// The sprite when set, else the skeleton's mesh renderer, else `mesh`.
Engine::Renderer* TargetOf(const Engine::ObjectPtr<Engine::SpriteRenderer>& sprite,
                           const Engine::ObjectPtr<Engine::SkeletonAnimationComponent>& skeleton,
                           Engine::MeshRenderer* mesh = nullptr) {
    if (Engine::SpriteRenderer* s = sprite.Get()) {
        return s;
    }
    // A skeleton without a mesh renderer falls through to `mesh`, which is null unless the caller
    // passed one.
    if (Engine::SkeletonAnimationComponent* k = skeleton.Get()) {
        if (Engine::MeshRenderer* renderer = k->Renderer()) {
            return renderer;
        }
    }
    return mesh;
}

// Acts after the effect's delay through a delayed call it keeps, or at once.
template <typename T> void ActAfterDelay(T& effect, RunTime<Engine::Tween>& pending, void (T::*act)()) {
    // The handle is kept so that OnDestroy can kill the call before it fires. With a delay of 0 or
    // less `act` runs before Play returns and `pending` is left as it was.
    if (effect.Delay() > 0) {
        pending = Support::CallLater(effect, effect.Delay(), [act](T& e) { (e.*act)(); });
        return;
    }
    (effect.*act)();
}

} // namespace

// --- SetOrderEffect ---------------------------------------------------------------------------------------

void SetOrderEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, spriteRenderer, skeletalRenderer);
}

void SetOrderEffect::Play() {
    BaseEffect::Play();
    ActAfterDelay(*this, tweenDelay_, &SetOrderEffect::Do);
}

// Reads the renderer and `orderIndex` when it runs, not when Play is called, so a SetOrderIndex
// made during the delay counts.
void SetOrderEffect::Do() {
    Engine::Renderer* target = TargetOf(spriteRenderer, skeletalRenderer);
    if (target == nullptr) {
        Engine::Debug::LogWarning(NoTarget, this);
        return;
    }
    target->SetSortingOrder(orderIndex);
}

void SetOrderEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

// --- SetOrderEffectAndTurn --------------------------------------------------------------------------------

void SetOrderEffectAndTurn::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, spriteRenderer, meshRenderer, skeletalRenderer);
}

void SetOrderEffectAndTurn::Play() {
    BaseEffect::Play();
    ActAfterDelay(*this, tweenDelay_, &SetOrderEffectAndTurn::Do);
}

void SetOrderEffectAndTurn::Do() {
    if (Engine::Renderer* target = TargetOf(spriteRenderer, skeletalRenderer, meshRenderer.Get())) {
        // Read before the write below, because TurnBack restores from this field. With an order of
        // 3, `orderIndex` 50, a delay of 0.5 and a turn-back delay of 2, the renderer stands at 50
        // from 0.5 to 2.5 seconds after Play.
        startOrder_ = target->SortingOrder();
        target->SetSortingOrder(orderIndex);
    } else {
        Engine::Debug::Log(NoTarget, this);
    }
    if (delayBeforeTurnBack > 0) {
        tweenDelay_ = Support::CallLater(*this, delayBeforeTurnBack, [](SetOrderEffectAndTurn& e) { e.TurnBack(); });
        return;
    }
    TurnBack();
}

void SetOrderEffectAndTurn::TurnBack() {
    if (Engine::Renderer* target = TargetOf(spriteRenderer, skeletalRenderer, meshRenderer.Get())) {
        target->SetSortingOrder(startOrder_);
    } else {
        Engine::Debug::Log(NoTarget, this);
    }
}

void SetOrderEffectAndTurn::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

// --- SetLayerEffectAndTurn --------------------------------------------------------------------------------

void SetLayerEffectAndTurn::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, spriteRenderer, skeletalRenderer);
}

void SetLayerEffectAndTurn::Play() {
    BaseEffect::Play();
    ActAfterDelay(*this, tweenDelay_, &SetLayerEffectAndTurn::Do);
}

void SetLayerEffectAndTurn::Do() {
    if (Engine::Renderer* target = TargetOf(spriteRenderer, skeletalRenderer)) {
        startOrder_ = target->SortingOrder();
        startSortingLayerName_ = target->SortingLayerName();
        target->SetSortingOrder(orderIndex);
        // TargetOf prefers the sprite, so without one the target is the skeleton's mesh renderer,
        // and just that one changes layer.
        if (!spriteRenderer) {
            target->SetSortingLayerName(sortingLayerName);
        }
    } else {
        Engine::Debug::Log(NoTarget, this);
    }
    if (delayBeforeTurnBack > 0) {
        tweenDelay_ = Support::CallLater(*this, delayBeforeTurnBack, [](SetLayerEffectAndTurn& e) { e.TurnBack(); });
        return;
    }
    TurnBack();
}

void SetLayerEffectAndTurn::TurnBack() {
    if (Engine::Renderer* target = TargetOf(spriteRenderer, skeletalRenderer)) {
        target->SetSortingOrder(startOrder_);
        // Done for a sprite too: Do stored its layer name but left the layer alone, so this
        // normally writes the name it already has.
        target->SetSortingLayerName(startSortingLayerName_);
    } else {
        Engine::Debug::Log(NoTarget, this);
    }
}

void SetLayerEffectAndTurn::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
