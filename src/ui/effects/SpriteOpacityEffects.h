#pragma once

// Effects that fade world sprites: one sprite, or every sprite of a group (gathered below a root object while
// the scene is edited). Fades run on game time (unscaled with `ignoreUpdate`) after the delay; without a
// duration the end alpha is set at once. With the "use original" flag a fade starts from the sprite's
// current alpha, otherwise from the start value.

#include "platform/graphics/SpriteRenderer.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <vector>

namespace Corvella::Effects {

class SpriteOpacityTweenEffect : public BaseEffect {
public:
    SpriteOpacityTweenEffect() = default;
    SpriteOpacityTweenEffect(const SpriteOpacityTweenEffect&) = default;

    Engine::ObjectPtr<Engine::SpriteRenderer> renderer;
    float startValue = 0;
    bool useOriginalOpacity = true;
    float endValue = 0;

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> fadeTween_;
};

class SpriteOpacityTweenGroupEffect : public BaseEffect {
public:
    SpriteOpacityTweenGroupEffect() = default;
    SpriteOpacityTweenGroupEffect(const SpriteOpacityTweenGroupEffect&) = default;

    Engine::ObjectPtr<Engine::Transform> Root;
    std::vector<Engine::ObjectPtr<Engine::SpriteRenderer>> renderers;
    bool useOriginalValue = true;
    float StartValue = 0;
    float End = 0;

    bool IsRootPresent() const { return static_cast<bool>(Root); }
    // Fills `renderers`: every sprite below `Root` (inactive ones included) when it has children, then the
    // sprite of this effect's own object.
    void GetRenderersList();

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;

    std::size_t RunningFades() const;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Fade();
    void KillFades();

    RunTime<std::vector<Engine::Tween>> tweenGroup_;
    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
