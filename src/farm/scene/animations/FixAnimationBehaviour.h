#pragma once

// A task animation of sprites that fade in when it plays and fade out before its end. With a duration d the
// fade-out starts `fadeOutTime` before d and the animation switches itself off at d (cutting a fade-out
// longer than `fadeOutTime` short). The sprites are the active ones on the object and below, collected when
// it wakes (again at play when none were found). Fades and the scheduled steps run on game time.

#include "farm/scene/animations/BaseAnimation.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "ui/effects/RunTime.h"

#include <optional>
#include <vector>

namespace Corvella::Tillora {

class FixAnimationBehaviour : public BaseAnimation {
public:
    FixAnimationBehaviour() = default;
    FixAnimationBehaviour(const FixAnimationBehaviour&) = default;

    // The sprites that fade; absent until collected (a template may set them).
    std::optional<std::vector<Engine::ObjectPtr<Engine::SpriteRenderer>>> _sprites;
    float _tweenDuration = 1.0f;
    float fadeOutTime = 0.3f;

    void Play() override;
    void Play(bool flipp) override;
    void Stop() override;
    void SetPoints(Engine::Vector3 start, Engine::Vector3 end) override;
    void SetDuration(float duration) override;
    void PlayDelayed(float delay);
    void FadeOut();

    // The tweens started and not yet killed.
    std::size_t RunningTweens() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void CollectSprites();
    void FadeAll(float alpha);
    void KillTweens();

    Effects::RunTime<std::vector<Engine::Tween>> tweens_;
    Effects::RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Tillora
