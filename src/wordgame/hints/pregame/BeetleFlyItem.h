#pragma once

// One flying beetle of the beetle booster's panel: it flies in to a word's first cell (FXIn), walks along the
// word popping the reward coins on its cells in one after another, and flies out (FXOut) towards a screen
// side; then it hides itself and raises EndFly. `_root` is mirrored for flights to the right or down.
//
// A speed modifier divides the two flights' durations as set up on the beetle, so a pooled beetle flies at
// the speed of its current run however often it was reused.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class AnimatorComponent;
}

namespace Corvella::Effects {
class MoveByArcEffect;
}

namespace Corvella::Lexiweave {

class BeetleFlyItem : public Engine::Behaviour {
public:
    static constexpr float MoveDelay = 0.1f;
    static constexpr float CoinRevealDelay = 0.2f;

    BeetleFlyItem() = default;
    BeetleFlyItem(const BeetleFlyItem& other);

    Engine::ObjectPtr<Effects::MoveByArcEffect> FXIn;
    Engine::ObjectPtr<Effects::MoveByArcEffect> FXOut;
    Engine::ObjectPtr<Engine::AnimatorComponent> _beetleAnimator;
    Engine::ObjectPtr<Engine::GameObject> _trail;
    Engine::ObjectPtr<Engine::Transform> _root;
    // Seconds of walking per unit of world distance.
    float _moveDuration = 0.4f;
    float _coinRevealDuration = 0.44f;

    Event<>& EndFly() noexcept { return endFly_; }

    // True mirrors the root once (negates a positive x scale); false, or true on a mirrored root, resets it.
    void SetFlip(bool flip);
    // Walks from the start cell to the end cell, popping the coins in on the way (null entries are skipped but
    // keep their share of the time), then flies out.
    void MoveBeetleAndRevealCoins(Engine::Transform& startCell, Engine::Transform& endCell,
                                  const std::vector<Engine::Transform*>& coinTransforms);
    void FlyOutItem(float delay);
    void SetTrailVisible(bool visible);
    // Plays the animation state of that name when there is an animator.
    void PlayClip(const std::string& clip);
    void SetSpeedModifier(float speedModifier);
    float SpeedModifier() const noexcept { return _speedModifier; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Track(Engine::Tween tween);

    Event<> endFly_;
    float _speedModifier = 1.0f;
    std::optional<float> fxInDuration_;
    std::optional<float> fxOutDuration_;
    std::vector<Engine::Tween> tweens_;
};

} // namespace Corvella::Lexiweave
