#pragma once

// The fade of one overlay part of a location: the first renderer set of its skeleton, sprite or mesh goes to
// alpha 0 (faded) or 1, at once or over FADE_TIME. An animated mesh fade writes the alpha of the shared
// material's colour property (every renderer sharing it fades together, no copy per renderer) and keeps
// that colour's red, green and blue; an immediate one writes the renderer's own material. An animated
// skeleton fade rebuilds its mesh every frame (every 3rd in degraded mode) and, for a non-looping
// animation, only every 5000th frame once it has ended.

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace Corvella::Tillora {

class Fadable : public Engine::Behaviour {
public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float FADED = 0.0f;
    static constexpr float UNFADED = 1.0f;
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* COLOR_TINT = "_ColorTint";
    static constexpr const char* TINT = "_Tint";
    static constexpr const char* MYLTIPLY_COLOR = "_MyltiplyColor";
    // Rebuild intervals of a skeleton during and after an animated fade.
    static constexpr std::int32_t FADE_REBUILD_INTERVAL = 0;
    static constexpr std::int32_t DEGRADED_FADE_REBUILD_INTERVAL = 3;
    static constexpr std::int32_t RESTING_REBUILD_INTERVAL = 5000;

    Fadable() = default;
    Fadable(const Fadable& other);

    Engine::ObjectPtr<Engine::SpriteRenderer> spriteRenderer;
    Engine::ObjectPtr<Engine::Renderer> meshRenderer;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeleton;

    // `fade` true: to alpha 0, false: to 1; `elapsed`: animated over FADE_TIME (`fadeDuration` is not used).
    void Fade(bool fade, bool elapsed, Engine::Ease easing = Engine::Ease::InOutSine, float fadeDuration = FADE_TIME);
    void Init() {}
    void Reset() {}
    // The mesh material's colour property chosen for the last animated fade.
    const std::string& ColorVar() const noexcept { return colorVar_; }
    // The first of "_Color", "_ColorTint", "_Tint", "_MyltiplyColor" the material has ("" when none).
    static std::string GetColorVar(const Engine::Material* material);
    const Engine::Tween& FadeTween() const noexcept { return fadeTween_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::string colorVar_;
    Engine::Tween fadeTween_;
};

} // namespace Corvella::Tillora
