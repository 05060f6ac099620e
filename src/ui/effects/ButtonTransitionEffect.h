#pragma once

// Slides a button out of view towards a side and back: played forward it moves its anchored position to
// `hideOffcett` units along `direction`, backward to (0, 0). Each frame covers the fraction p of the
// remaining way, with p tweened from 0 to 1 over Duration() after Delay(), so the button starts slowly and
// lands exactly on the target. BTEContainer plays a row of them with a staggered start.

#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <vector>

namespace Corvella::Effects {

enum class Dirrections : std::int32_t { _left = 0, _right = 1, _up = 2, _down = 3 };

class ButtonTransitionEffect : public BaseEffect {
public:
    ButtonTransitionEffect() = default;
    ButtonTransitionEffect(const ButtonTransitionEffect&) = default;

    Dirrections direction = Dirrections::_left;
    float hideOffcett = 400;
    Engine::ObjectPtr<Engine::UI::RectTransform> rect;
    // The direction the plain Play uses.
    bool debugShow = false;

    void SetDirection(Dirrections value) noexcept { direction = value; }
    // Where a forward (hide) or backward (show) play ends.
    Engine::Vector2 Target(bool forward) const;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(bool forward) override;
    void Interrupting() override;

    bool Forward() const noexcept { return forward_; }
    const Engine::Tween& TweenDo() const noexcept { return tweenDo_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Step();

    float progress_ = 0;
    bool forward_ = false;
    RunTime<Engine::Tween> tweenDo_;
};

// Plays its buttons together: each gets the container's direction, Duration() / n of time and a start delay
// of `rowDelay` x (its index + 1); inactive members are skipped but still count in n.
class BTEContainer : public BaseEffect {
public:
    BTEContainer() = default;
    BTEContainer(const BTEContainer&) = default;

    Dirrections direction = Dirrections::_left;
    std::vector<Engine::ObjectPtr<ButtonTransitionEffect>> effects;
    float rowDelay = 0.03f;
    // The direction the plain Play uses.
    bool debugShowBool = false;

    // Fills `effects` with every button transition below the container, inactive ones included.
    void GetBTEList();

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(bool forward) override;
    void Interrupting() override;

protected:
    void OnDestroy() override { Interrupting(); }
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Effects
