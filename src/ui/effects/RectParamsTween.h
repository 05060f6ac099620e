#pragma once

// Tweens a UI rectangle between two recorded layouts (a position and a size each): it jumps to one and
// animates to the other over the duration, on game time, after the delay (a delayed call). `CurrentFlow`
// ToStart jumps to the start layout and animates to the end one; ToEnd the other way round.

#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

#include <cstdint>

namespace Corvella::Effects {

class RectParamsTween : public TweenBaseEffect {
public:
    enum class Flow : std::int32_t { ToEnd = 0, ToStart = 1 };

    RectParamsTween() = default;
    RectParamsTween(const RectParamsTween&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> getRect;
    Engine::ObjectPtr<Engine::UI::RectTransform> setRect;
    Engine::Vector2 start_pos{1, 1};
    Engine::Vector2 end_pos{1, 1};
    Engine::Vector2 start_size_delta{0, 0};
    Engine::Vector2 end_size_delta{0, 0};
    Flow CurrentFlow = Flow::ToEnd;

    Engine::UI::RectTransform* TargetRectTransform() const { return setRect.Get(); }
    void SetTargetRectTransform(Engine::UI::RectTransform* rect) { setRect.Reset(rect); }

    using BaseEffect::Play;
    void Play() override;
    void Animate();
    void KillAndClear();

    // Design-time commands: record the start layout from `getRect` and the end layout from `setRect`, or put
    // `getRect` on either.
    void GetStartParams();
    void SetStartParams();
    void GetEndParams();
    void SetEndParams();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PutAt(Engine::Vector2 position, Engine::Vector2 size);
    void AnimateTo(Engine::Vector2 position, Engine::Vector2 size);

    RunTime<Engine::Tween> delayTween_;
    RunTime<Engine::Tween> positionTween_;
    RunTime<Engine::Tween> sizeTween_;
};

} // namespace Corvella::Effects
