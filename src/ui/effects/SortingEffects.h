#pragma once

// Effects that change where a world object is drawn in the sorting order: set a sorting order for good, or
// raise it (and, for a skeleton's mesh, move it to another sorting layer) for a while and put it back. The
// target is the sprite when set, else the skeleton's mesh renderer, else (SetOrderEffectAndTurn only) the
// plain mesh. They act after `Delay` (a delayed call on unscaled time) or at once without one; destroying the
// component drops a pending change or turn-back (a raised order then stays).

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <string>

namespace Corvella::Effects {

class SetOrderEffect : public BaseEffect {
public:
    SetOrderEffect() = default;
    SetOrderEffect(const SetOrderEffect&) = default;

    Engine::ObjectPtr<Engine::SpriteRenderer> spriteRenderer;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeletalRenderer;
    std::int32_t orderIndex = 0;

    Engine::SkeletonAnimationComponent* SkeletalRenderer() const { return skeletalRenderer.Get(); }
    void SetSkeletalRenderer(Engine::SkeletonAnimationComponent* skeleton) { skeletalRenderer.Reset(skeleton); }
    Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }
    std::int32_t OrderIndex() const noexcept { return orderIndex; }
    void SetOrderIndex(std::int32_t order) noexcept { orderIndex = order; }

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();

    RunTime<Engine::Tween> tweenDelay_;
};

// Raises the target to `orderIndex`, and after `delayBeforeTurnBack` seconds (at once for 0 or less) puts
// back the order it had.
class SetOrderEffectAndTurn : public BaseEffect {
public:
    SetOrderEffectAndTurn() = default;
    SetOrderEffectAndTurn(const SetOrderEffectAndTurn&) = default;

    Engine::ObjectPtr<Engine::SpriteRenderer> spriteRenderer;
    Engine::ObjectPtr<Engine::MeshRenderer> meshRenderer;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeletalRenderer;
    std::int32_t orderIndex = 0;
    float delayBeforeTurnBack = 0;

    Engine::SkeletonAnimationComponent* SkeletalRenderer() const { return skeletalRenderer.Get(); }
    void SetSkeletalRenderer(Engine::SkeletonAnimationComponent* skeleton) { skeletalRenderer.Reset(skeleton); }
    Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }
    std::int32_t OrderIndex() const noexcept { return orderIndex; }
    void SetOrderIndex(std::int32_t order) noexcept { orderIndex = order; }

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();
    void TurnBack();

    RunTime<Engine::Tween> tweenDelay_;
    std::int32_t startOrder_ = 0;
};

// Raises the target to `orderIndex` and, for a skeleton's mesh, moves it to the sorting layer
// `sortingLayerName` (a sprite keeps its layer); after `delayBeforeTurnBack` seconds both come back.
class SetLayerEffectAndTurn : public BaseEffect {
public:
    SetLayerEffectAndTurn() = default;
    SetLayerEffectAndTurn(const SetLayerEffectAndTurn&) = default;

    Engine::ObjectPtr<Engine::SpriteRenderer> spriteRenderer;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeletalRenderer;
    std::int32_t orderIndex = 0;
    std::string sortingLayerName;
    float delayBeforeTurnBack = 0;

    const std::string& CurrentLayer() const noexcept { return sortingLayerName; }
    void SetCurrentLayer(std::string layer) { sortingLayerName = std::move(layer); }

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();
    void TurnBack();

    RunTime<Engine::Tween> tweenDelay_;
    std::int32_t startOrder_ = 0;
    std::string startSortingLayerName_;
};

} // namespace Corvella::Effects
