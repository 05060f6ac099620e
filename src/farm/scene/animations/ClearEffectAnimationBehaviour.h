#pragma once

// A task animation made of visual effects: the flow effect plays the composition, the flip effect mirrors
// it when asked, and the move, fade and stop effects are fitted to the task's duration (the move ends and
// the stop falls due at the duration less the move's own delay; the fade lasts the whole duration). The
// points effect carries the composition from the start point to the end point. Which effect finally
// switches the object off is the template's choice; switching off gives the animation back.

#include "farm/scene/animations/BaseAnimation.h"
#include "platform/tween/Tween.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/MarkerMoveEffect.h"
#include "ui/effects/RunTime.h"

namespace Corvella::Tillora {

class ClearEffectAnimationBehaviour : public BaseAnimation {
public:
    ClearEffectAnimationBehaviour() = default;
    ClearEffectAnimationBehaviour(const ClearEffectAnimationBehaviour&) = default;

    Engine::ObjectPtr<Effects::BaseEffect> _flowEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _flippEffect;
    Engine::ObjectPtr<Effects::MarkerMoveEffect> _movePoints;
    Engine::ObjectPtr<Effects::BaseEffect> _moveEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _fadeEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _stopEffect;

    void Play() override;
    void Play(bool flipp) override;
    void Stop() override;
    void SetPoints(Engine::Vector3 start, Engine::Vector3 end) override;
    void SetDuration(float duration) override;
    void PlayDelayed(float delay);
    // The editor's preview duration.
    void FakeDuration() { SetDuration(55); }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Effects::RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Tillora
