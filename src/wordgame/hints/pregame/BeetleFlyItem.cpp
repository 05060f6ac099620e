/*
 * Moves a beetle from cell to cell while coins appear along its way, then flies it out and resets
 * it for another run. MoveBeetleAndRevealCoins schedules the coins and the walk together, and the
 * end of the walk calls FlyOutItem. Once landed, the item goes inactive and raises endFly_.
 * Delayed calls and the walk are tracked in tweens_, so that destroying the item stops them.
 */
#include "wordgame/hints/pregame/BeetleFlyItem.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Lexiweave {

// The running tweens and the endFly_ handlers are left out on purpose of the copy: a clone starts
// idle and without the listeners of its source.
BeetleFlyItem::BeetleFlyItem(const BeetleFlyItem& other)
    : Engine::Behaviour(other), FXIn(other.FXIn), FXOut(other.FXOut), _beetleAnimator(other._beetleAnimator),
      _trail(other._trail), _root(other._root), _moveDuration(other._moveDuration),
      _coinRevealDuration(other._coinRevealDuration), _speedModifier(other._speedModifier),
      fxInDuration_(other.fxInDuration_), fxOutDuration_(other.fxOutDuration_) {}

// The copied references still point at the source's objects. Remapping turns them to the clone's
// own; without it a clone would animate the beetle it was made from.
void BeetleFlyItem::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    FXIn.Reset(map.Remap(FXIn.Get()));
    FXOut.Reset(map.Remap(FXOut.Get()));
    _beetleAnimator.Reset(map.Remap(_beetleAnimator.Get()));
    _trail.Reset(map.Remap(_trail.Get()));
    _root.Reset(map.Remap(_root.Get()));
}

void BeetleFlyItem::OnDestroy() {
    // The callbacks capture this, so none may fire after the item is gone.
    for (Engine::Tween& tween : tweens_) {
        tween.Kill();
    }
    tweens_.clear();
}

void BeetleFlyItem::Track(Engine::Tween tween) {
    // Finished tweens are removed on each addition, which keeps the list short when the item is
    // used many times.
    std::erase_if(tweens_, [](const Engine::Tween& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
}

void BeetleFlyItem::SetFlip(bool flip) {
    Engine::Transform* root = _root.Get();
    if (!root) {
        return;
    }
    const Engine::Vector3 scale = root->LocalScale();
    // Mirroring negates a positive x scale, so (1, 1, 1) becomes (-1, 1, 1); a call with flip
    // false brings back (1, 1, 1).
    if (flip && scale.x > 0) {
        root->SetLocalScale({-scale.x, scale.y, scale.z});
    } else {
        root->SetLocalScale({1, 1, 1});
    }
}

void BeetleFlyItem::SetTrailVisible(bool visible) {
    if (Engine::GameObject* trail = _trail.Get()) {
        trail->SetActive(visible);
    }
}

void BeetleFlyItem::PlayClip(const std::string& clip) {
    if (Engine::AnimatorComponent* animator = _beetleAnimator.Get()) {
        animator->GetAnimator().Play(clip);
    }
}

void BeetleFlyItem::SetSpeedModifier(float speedModifier) {
    _speedModifier = speedModifier;
    if (Engine::AnimatorComponent* animator = _beetleAnimator.Get()) {
        animator->GetAnimator().SetSpeed(speedModifier);
    }
    // Zero or a negative modifier leaves the arc durations as set up, while the animator receives
    // the value unchanged.
    const float divisor = speedModifier > 0 ? speedModifier : 1.0f;
    // The durations as set up, remembered on the first run, are what every run divides.
    if (Effects::MoveByArcEffect* in = FXIn.Get()) {
        if (!fxInDuration_) {
            fxInDuration_ = in->Duration();
        }
        // A set-up duration of 0.6 s becomes 0.3 s at modifier 2 and, on a later call with 3, 0.2
        // s; dividing the current value would give 0.1 s.
        in->SetDuration(*fxInDuration_ / divisor);
    }
    if (Effects::MoveByArcEffect* out = FXOut.Get()) {
        if (!fxOutDuration_) {
            fxOutDuration_ = out->Duration();
        }
        out->SetDuration(*fxOutDuration_ / divisor);
    }
}

void BeetleFlyItem::MoveBeetleAndRevealCoins(Engine::Transform& startCell, Engine::Transform& endCell,
                                             const std::vector<Engine::Transform*>& coinTransforms) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    const float distance = Engine::Vector3::Distance(startCell.Position(), endCell.Position());
    // _moveDuration is seconds per unit of distance: 5 units at 0.2 take 1 s. startCell serves
    // just this measure; the walk begins wherever the item stands, so the caller places it first.
    const float walk = distance * _moveDuration;
    if (!coinTransforms.empty()) {
        // Spreads the coins over the walk. With 4 coins and a 2 s walk the slot is 0.5 s plus
        // MoveDelay, so the third coin starts after two slots. A null coin is skipped but keeps
        // its slot.
        const float perCoin = walk / static_cast<float>(coinTransforms.size()) + MoveDelay;
        for (std::size_t i = 0; i < coinTransforms.size(); ++i) {
            if (!coinTransforms[i]) {
                continue;
            }
            // Held through an ObjectPtr and looked up again when the delay ends, since the coin
            // may be destroyed during the walk.
            Engine::ObjectPtr<Engine::Transform> coin(coinTransforms[i]);
            Track(tweens.DelayedCall(
                static_cast<float>(i) * perCoin,
                [this, coin] {
                    if (Engine::Transform* shown = coin.Get()) {
                        Widgets::AnimationsUtils::PlayScalarShow(*shown, _coinRevealDuration, 1.0f, CoinRevealDelay);
                    }
                },
                false));
        }
    }
    Track(Engine::TransformTweens::MoveTo(*GetTransform(), endCell.Position(), walk)
              .SetEase(Engine::Ease::InOutQuad)
              .SetDelay(MoveDelay)
              .OnComplete([this] { FlyOutItem(0.0f); }));
}

void BeetleFlyItem::FlyOutItem(float delay) {
    SetTrailVisible(true);
    if (Engine::EngineTweens::IsInstalled()) {
        // Uses the same delay as the arc below, so the clip and the flight start together.
        Track(Engine::EngineTweens::Manager().DelayedCall(
            delay, [this] { PlayClip("out"); }, false));
    }
    Effects::MoveByArcEffect* out = FXOut.Get();
    // Puts the item back to its resting state, keeping its local z. The event is raised last, so
    // handlers find the item already reset and inactive.
    auto landed = [this] {
        SetTrailVisible(false);
        Engine::Transform* transform = GetTransform();
        transform->SetLocalPosition({0, 0, transform->LocalPosition().z});
        SetFlip(false);
        GetGameObject()->SetActive(false);
        endFly_.Raise();
    };
    // Without an out effect the item finishes at once, so that listeners of endFly_ are still
    // told.
    if (!out) {
        landed();
        return;
    }
    out->SetDelay(delay);
    out->SetOnCompleteAction(landed);
    out->Play();
}

} // namespace Corvella::Lexiweave
