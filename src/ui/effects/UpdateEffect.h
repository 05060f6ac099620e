#pragma once

// Replays another effect on every fixed time step of the engine for Duration() seconds, and once more at
// the end. An UpdateEffect set to replay itself does nothing at all (not even the base completion).

#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

namespace Corvella::Effects {

class UpdateEffect : public BaseEffect {
public:
    UpdateEffect() = default;
    UpdateEffect(const UpdateEffect&) = default;

    Engine::ObjectPtr<BaseEffect> updateEffect;

    using BaseEffect::Play;
    void Play() override;

    const Engine::Tween& TweenDo() const noexcept { return tweenDo_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Replay();

    float progress_ = 0;
    RunTime<Engine::Tween> tweenDo_;
};

} // namespace Corvella::Effects
